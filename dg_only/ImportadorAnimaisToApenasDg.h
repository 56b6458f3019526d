#pragma once

#include "core/ZeosQuery.h"
#include "platform/DateTime.h"

// Opens diagnosis round DG2..DG4 of a diagnosis-only lot from the round before:
// copies in the animals the round lacks with their previous diagnosis, moves the
// lot's rows still without a diagnosis to DataDg with their gestation days, and
// queues the round. The opening is one unit: all of it or nothing.
class TImportadorAnimaisToApenasDg
{
public:
    // Raises for a round outside 2..4 before anything touches the database.
    explicit TImportadorAnimaisToApenasDg(int rodada);
    virtual ~TImportadorAnimaisToApenasDg();
    TImportadorAnimaisToApenasDg(const TImportadorAnimaisToApenasDg &) = delete;
    TImportadorAnimaisToApenasDg &operator=(const TImportadorAnimaisToApenasDg &) = delete;

    qint32 IdLote = 0;
    TDateTime DataDg;

    void Executar();

    int Rodada() const { return m_rodada; }
    // True when the round already holds the animal, in any lot.
    bool ExisteAnimal(qint32 IdAnimal);
    // Copies the animal's row of the previous round unless the round holds it.
    void ImportarAnimal(qint32 IdAnimal);
    void RegistrarUploadPendente();

protected:
    TZeosQuery QueryConsulta;
    TZeosQuery QueryExecucao;

private:
    void executar(const QString &sql);
    // The copy of the previous round's rows matching `condicao` (on its alias p).
    QString sqlCopia(const QString &condicao) const;
    int m_rodada;
};

class TImportadorAnimaisToApenasDg2 : public TImportadorAnimaisToApenasDg
{
public:
    TImportadorAnimaisToApenasDg2() : TImportadorAnimaisToApenasDg(2) {}
};
class TImportadorAnimaisToApenasDg3 : public TImportadorAnimaisToApenasDg
{
public:
    TImportadorAnimaisToApenasDg3() : TImportadorAnimaisToApenasDg(3) {}
};
class TImportadorAnimaisToApenasDg4 : public TImportadorAnimaisToApenasDg
{
public:
    TImportadorAnimaisToApenasDg4() : TImportadorAnimaisToApenasDg(4) {}
};
