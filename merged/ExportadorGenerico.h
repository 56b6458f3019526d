#pragma once

#include "core/ZeosQuery.h"
#include "merged/TipoGenerico.h"

#include <QList>
#include <QStringList>

// The columns of a member round row the export writes: those every kind has, the
// kind's own, then the lot protocol's.
QList<ColunaEtapa> ColunasEtapa(const TipoGenerico &tipo);

// Copies the generic round of a merged lot into the rounds of its member lots: each
// generic row goes into its member round's table by its round column, updating the
// animal's round row when there is one (found by animal id, keeping its lot) and
// inserting it otherwise, and each member lot's round is queued. The whole export
// is one unit. The generic rows stay, so every export writes all of them again.
class TExportadorGenerico
{
public:
    explicit TExportadorGenerico(const TipoGenerico &tipo);
    virtual ~TExportadorGenerico();
    TExportadorGenerico(const TExportadorGenerico &) = delete;
    TExportadorGenerico &operator=(const TExportadorGenerico &) = delete;

    qint32 IdLoteMesclado = 0;

    void Executar();
    // The rows the last Executar left out, one line each, where the kind skips a
    // row naming no round of its own (else such a row stops the export).
    QStringList Ignorados;

    int IndiceOperacao(const QString &nomeOperacao) const;
    // The member round's table of a round name ("tb_iatf1" for "IATF1"), else empty.
    QString TabelaEtapa(const QString &tipo) const;

private:
    void verificarRodadas();
    void exportarRodada(int n);
    void registrarUploadPendente();
    void executar(const QString &sql);
    // The generic rows of the merged lot's member lots of one round.
    QString dosMembros(const QString &tipo) const;

    const TipoGenerico &m_tipo;
    TZeosQuery QueryConsulta;
    TZeosQuery QueryExecucao;
};
