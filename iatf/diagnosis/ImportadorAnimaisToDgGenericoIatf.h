#pragma once

#include "core/ZeosQuery.h"
#include "platform/DateTime.h"

// Gathers the animals of a merged lot's member lots into its generic diagnosis: each
// animal once, from the newest insemination or diagnosis round that holds it, with
// its previous diagnosis; then moves the members' generic rows not yet diagnosed to
// DataDg with their days since insemination and queues each member lot's round. The
// whole import is one unit: all of it or nothing. An animal already in the generic table (under
// any lot) is left as it is, so a repeated import only adds what is new.
class TImportadorAnimaisToDgGenericoIatf
{
public:
    TImportadorAnimaisToDgGenericoIatf();
    ~TImportadorAnimaisToDgGenericoIatf();
    TImportadorAnimaisToDgGenericoIatf(const TImportadorAnimaisToDgGenericoIatf &) = delete;
    TImportadorAnimaisToDgGenericoIatf &operator=(const TImportadorAnimaisToDgGenericoIatf &) = delete;

    qint32 IdLoteMesclado = 0;
    TDateTime DataDg;

    void Executar();

    static int IndiceOperacao(const QString &nomeOperacao);

    // The stages of one member lot, newest round first; each copies what the generic
    // table lacks with one statement.
    void ImportarIatf5(qint32 IdLote) { importarIatf(5, IdLote); }
    void ImportarDg4(qint32 IdLote) { importarDg(4, IdLote); }
    void ImportarIatf4(qint32 IdLote) { importarIatf(4, IdLote); }
    void ImportarDg3(qint32 IdLote) { importarDg(3, IdLote); }
    void ImportarIatf3(qint32 IdLote) { importarIatf(3, IdLote); }
    void ImportarDg2(qint32 IdLote) { importarDg(2, IdLote); }
    void ImportarIatf2(qint32 IdLote) { importarIatf(2, IdLote); }
    void ImportarDg1(qint32 IdLote) { importarDg(1, IdLote); }
    void ImportarIatf1(qint32 IdLote) { importarIatf(1, IdLote); }

private:
    void importarLote(qint32 IdLote);
    void importarIatf(int n, qint32 IdLote);
    void importarDg(int m, qint32 IdLote);
    // Queues the member lot's round when the stage brings at least one new animal;
    // run before the stage's copy.
    void registrarUploadPendente(const QString &origem, qint32 IdLote, const QString &tipoDg);
    void executar(const QString &sql);
    void passo(const QString &titulo);

    TZeosQuery QueryConsulta;
    TZeosQuery QueryExecucao;
};
