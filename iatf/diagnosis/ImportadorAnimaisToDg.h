#pragma once

#include "core/ZeosQuery.h"
#include "platform/DateTime.h"

using TArrayAnimais = QVector<qint32>;

// Opens diagnosis round DG1..DG5 of an IATF lot: copies in the animals of the
// insemination round and of the previous diagnosis that the round lacks, moves
// the lot's rows not yet diagnosed to DataDg with their days since insemination,
// and queues the round. The opening is one unit: all of it or nothing.
class TImportadorAnimaisToDg
{
public:
    explicit TImportadorAnimaisToDg(int rodada);
    virtual ~TImportadorAnimaisToDg();
    TImportadorAnimaisToDg(const TImportadorAnimaisToDg &) = delete;
    TImportadorAnimaisToDg &operator=(const TImportadorAnimaisToDg &) = delete;

    qint32 IdLote = 0;
    TDateTime DataDg;

    void Executar();

    int Rodada() const { return m_rodada; }

protected:
    // Each copies the animals the round lacks with one statement.
    void ImportarIatf();
    void ImportarDgAnterior();
    void AtualizarDataDg();
    void RegistrarUploadPendente();

    TZeosQuery QueryConsulta;
    TZeosQuery QueryExecucao;

private:
    void executar(const QString &sql);
    int m_rodada;
};

class TImportadorAnimaisToDg1 : public TImportadorAnimaisToDg
{
public:
    TImportadorAnimaisToDg1() : TImportadorAnimaisToDg(1) {}
};
class TImportadorAnimaisToDg2 : public TImportadorAnimaisToDg
{
public:
    TImportadorAnimaisToDg2() : TImportadorAnimaisToDg(2) {}
};
class TImportadorAnimaisToDg3 : public TImportadorAnimaisToDg
{
public:
    TImportadorAnimaisToDg3() : TImportadorAnimaisToDg(3) {}
};
class TImportadorAnimaisToDg4 : public TImportadorAnimaisToDg
{
public:
    TImportadorAnimaisToDg4() : TImportadorAnimaisToDg(4) {}
};
class TImportadorAnimaisToDg5 : public TImportadorAnimaisToDg
{
public:
    TImportadorAnimaisToDg5() : TImportadorAnimaisToDg(5) {}
};
