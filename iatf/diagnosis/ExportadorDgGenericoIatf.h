#pragma once

#include "iatf/rounds/AcoesRodadaIatf.h"
#include "merged/ExportadorDgGenerico.h"
#include "iatf/diagnosis/ImportadorAnimaisToDgGenericoIatf.h"

// The export of the generic diagnosis of a merged IATF lot into tb_dg1..tb_dg5.
class TExportadorDgGenericoIatf : public TExportadorDgGenerico
{
public:
    TExportadorDgGenericoIatf() : TExportadorDgGenerico(kDgGenericoIatf) {}

    static int IndiceOperacao(const QString &nomeOperacao) { return NumeroOperacaoUpload(kFilaIatf, nomeOperacao); }

    void GravarDg1() { exportarDg(1); }
    void GravarDg2() { exportarDg(2); }
    void GravarDg3() { exportarDg(3); }
    void GravarDg4() { exportarDg(4); }
    void GravarDg5() { exportarDg(5); }
};
