#pragma once

#include "core/ZeosQuery.h"
#include "merged/TipoDgGenerico.h"

#include <QStringList>

// Writes the generic diagnosis of a merged lot back into the diagnosis round of each
// member lot that its rows stand for (by tipo_dg): an animal's round row is updated
// when it exists (by animal id, keeping its lot and the columns the generic diagnosis
// never fills) and inserted otherwise, and each member lot's round is queued. The
// whole export is one unit. The generic rows stay, so every export writes all of
// them again.
// A diagnosis already recorded in the member's round row is never blanked by a
// generic row still without one: that round row is left as it is. A generic row
// whose tipo_dg names no round is not written; SemRodada lists it after the run.
class TExportadorDgGenerico
{
public:
    explicit TExportadorDgGenerico(const TipoDgGenerico &tipo);
    virtual ~TExportadorDgGenerico();
    TExportadorDgGenerico(const TExportadorDgGenerico &) = delete;
    TExportadorDgGenerico &operator=(const TExportadorDgGenerico &) = delete;

    qint32 IdLoteMesclado = 0;
    // After Executar: the animal numbers (or ids) of the rows without a valid round.
    QStringList SemRodada;

    void Executar();

protected:
    // The merged lot's rows that stand for round n, with one UPDATE and one INSERT.
    void exportarDg(int n);

private:
    void registrarUploadPendente();
    void listarSemRodada();
    void executar(const QString &sql);
    // The generic rows of the merged lot's member lots (alias g); the condition on g follows.
    QString dosMembros(const QString &condicao) const;
    QString rodadasValidas() const;

    const TipoDgGenerico &m_tipo;
    TZeosQuery QueryConsulta;
    TZeosQuery QueryExecucao;
};
