#pragma once

#include "control/OperacoesLotesMesclados.h"

// "Selecionar Operações" of one merged IATF lot: the shared window over the IATF kind,
// reaching the generic IATF, the generic diagnosis and the IATF protocol window through
// kAberturaMescladoIatf.
class TfrmOperacoesLotesMescladosIatf : public TfrmOperacoesLotesMesclados
{
    Q_OBJECT
public:
    explicit TfrmOperacoesLotesMescladosIatf(QWidget *parent = nullptr);

    QPushButton *const btnIatfGenerico = btnGenerico;
    QGroupBox *const gbResumoIatf = gbResumoRodadas;
    DbGrid *const GridResumoIatf = GridResumoRodadas;

    void btnIatfGenericoClick() { btnGenericoClick(); }
};
