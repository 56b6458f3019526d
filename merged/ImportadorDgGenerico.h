#pragma once

#include "core/ZeosQuery.h"
#include "merged/TipoDgGenerico.h"
#include "platform/DateTime.h"

// Gathers the animals of a merged lot's member lots into its generic diagnosis: each
// animal once, from the newest round or diagnosis stage that holds it, with its
// previous diagnosis; then moves the members' generic rows not yet diagnosed to
// DataDg with their days since the last insemination or transfer, and queues each
// member lot's round. The whole import is one unit: all of it or nothing. An animal
// already in the generic table (under any lot) is left as it is, so a repeated
// import only adds what is new and keeps every recorded diagnosis.
class TImportadorDgGenerico
{
public:
    explicit TImportadorDgGenerico(const TipoDgGenerico &tipo);
    virtual ~TImportadorDgGenerico();
    TImportadorDgGenerico(const TImportadorDgGenerico &) = delete;
    TImportadorDgGenerico &operator=(const TImportadorDgGenerico &) = delete;

    qint32 IdLoteMesclado = 0;
    TDateTime DataDg;

    void Executar();

protected:
    // The animals of round n (its diagnosis is DGn, the previous one DG(n-1)).
    void importarRodada(int n, qint32 IdLote);
    // The animals whose last stage was diagnosis m: diagnosed again in DG(m+1).
    void importarDg(int m, qint32 IdLote);

private:
    void importarLote(qint32 IdLote);
    void importar(const QString &origem, int rodada, bool etapaDg, qint32 IdLote);
    // Queues the member lot's round when the stage brings at least one new animal;
    // run before the stage's copy.
    void registrarUploadPendente(const QString &origem, qint32 IdLote, const QString &tipoDg);
    void executar(const QString &sql);
    void passo(const QString &titulo);
    QString naoImportado() const;

    const TipoDgGenerico &m_tipo;
    TZeosQuery QueryConsulta;
    TZeosQuery QueryExecucao;
};

// The opening as the operations windows of merged lots call it, for the kind's importer.
template <class Importador>
void ImportarDgGenerico(qint32 IdLoteMesclado, TDateTime DataDg)
{
    Importador importador;
    importador.IdLoteMesclado = IdLoteMesclado;
    importador.DataDg = DataDg;
    importador.Executar();
}
