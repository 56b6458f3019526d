#pragma once

#include "control/OperacoesLotes.h"

// "Selecionar Operações" of one IATF lot: rounds IATF1..IATF5 and DG1..DG5.
// The buttons open the rounds through kAberturaRodadasIatf; the names are the kind's own.
class TfrmOperacoesLotesIatf : public TfrmOperacoesLotes
{
    Q_OBJECT
public:
    explicit TfrmOperacoesLotesIatf(QWidget *parent = nullptr);

    QGroupBox *const gbResumoIatf = gbResumos[0];
    DbGrid *const GridResumoIatf = GridsResumo[0];
    QGroupBox *const gbResumoDg = gbResumos[1];
    DbGrid *const GridResumoDg = GridsResumo[1];
    QPushButton *const btnIatf1 = BotoesRodada[0];
    QPushButton *const btnIatf2 = BotoesRodada[1];
    QPushButton *const btnIatf3 = BotoesRodada[2];
    QPushButton *const btnIatf4 = BotoesRodada[3];
    QPushButton *const btnIatf5 = BotoesRodada[4];
    QPushButton *const btnDg1 = BotoesDg[0];
    QPushButton *const btnDg2 = BotoesDg[1];
    QPushButton *const btnDg3 = BotoesDg[2];
    QPushButton *const btnDg4 = BotoesDg[3];
    QPushButton *const btnDg5 = BotoesDg[4];

    static QString tbResumoLoteqtd_iatf1GetText(const TField &Sender) { return ContagemOuTraco(Sender); }
    static QString tbResumoLotedata_iatf1GetText(const TField &Sender) { return DataOuTraco(Sender); }
};
