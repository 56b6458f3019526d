#pragma once

#include "control/OperacoesLotesMesclados.h"

// "Selecionar Operações" of one merged TETF lot: the shared window over the TETF kind,
// reaching the generic TETF, the generic diagnosis and the TETF protocol window through
// kAberturaMescladoTetf.
class TfrmOperacoesLotesMescladosTetf : public TfrmOperacoesLotesMesclados
{
    Q_OBJECT
public:
    explicit TfrmOperacoesLotesMescladosTetf(QWidget *parent = nullptr);

    QPushButton *const btnTetfGenerico = btnGenerico;

    void btnTetfGenericoClick() { btnGenericoClick(); }
};
