#pragma once

#include "control/OperacoesLotes.h"

// "Selecionar Operações" of one TETF lot: rounds TETF1..TETF4 and DG1..DG4, the
// summary in one grid with the bull-release date.
class TfrmOperacoesLotesTetf : public TfrmOperacoesLotes
{
    Q_OBJECT
public:
    explicit TfrmOperacoesLotesTetf(QWidget *parent = nullptr);

    QGroupBox *const gbResumoLote = gbResumos[0];
    DbGrid *const GridResumoLote = GridsResumo[0];
    QPushButton *const btnTetf1 = BotoesRodada[0];
    QPushButton *const btnTetf2 = BotoesRodada[1];
    QPushButton *const btnTetf3 = BotoesRodada[2];
    QPushButton *const btnTetf4 = BotoesRodada[3];
    QPushButton *const btnDg1 = BotoesDg[0];
    QPushButton *const btnDg2 = BotoesDg[1];
    QPushButton *const btnDg3 = BotoesDg[2];
    QPushButton *const btnDg4 = BotoesDg[3];
};
