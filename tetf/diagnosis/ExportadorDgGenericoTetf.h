#pragma once

#include "merged/ExportadorDgGenerico.h"
#include "tetf/diagnosis/ImportadorAnimaisToDgGenericoTetf.h"
#include "tetf/rounds/AcoesRodadaTetf.h"

// The export of the generic diagnosis of a merged TETF lot into tb_tedg1..tb_tedg4.
class TExportadorDgGenericoTetf : public TExportadorDgGenerico
{
public:
    TExportadorDgGenericoTetf() : TExportadorDgGenerico(kDgGenericoTetf) {}

    static int IndiceOperacao(const QString &nomeOperacao) { return NumeroOperacaoUpload(kFilaTetf, nomeOperacao); }

    void ExportarDg1() { exportarDg(1); }
    void ExportarDg2() { exportarDg(2); }
    void ExportarDg3() { exportarDg(3); }
    void ExportarDg4() { exportarDg(4); }
};
