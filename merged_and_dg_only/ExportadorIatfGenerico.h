#pragma once

#include "core/ZeosQuery.h"

// Copies the generic IATF of a merged lot into the rounds of its member lots: each
// generic row goes into tb_iatf1..tb_iatf5 by its tipo_iatf, updating the animal's
// round row when there is one (found by animal id, keeping its lot) and inserting it
// otherwise, and each member lot's round is queued. The whole export is one unit;
// a row naming no known round stops it before anything is written. The generic rows
// stay, so every export writes all of them again.
class TExportadorIatfGenerico
{
public:
    TExportadorIatfGenerico();
    ~TExportadorIatfGenerico();
    TExportadorIatfGenerico(const TExportadorIatfGenerico &) = delete;
    TExportadorIatfGenerico &operator=(const TExportadorIatfGenerico &) = delete;

    qint32 IdLoteMesclado = 0;

    void Executar();

    static int IndiceOperacao(const QString &nomeOperacao);
    // "tb_iatf1".."tb_iatf5" for "IATF1".."IATF5", else empty.
    static QString TabelaEtapa(const QString &tipoIatf);

private:
    void exigirRodadasConhecidas();
    void exportarRodada(int n);
    void registrarUploadPendente();
    void executar(const QString &sql);
    // The generic rows of the merged lot's member lots of one round.
    QString dosMembros(const QString &tipoIatf) const;

    TZeosQuery QueryConsulta;
    TZeosQuery QueryExecucao;
};
