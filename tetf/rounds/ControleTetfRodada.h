#pragma once

#include "rounds/ControleRodada.h"

// The TETF rounds of the round work window: tb_tetf1..4 over view_lista_tetf1..4,
// phase codes 12..15 for the bulk change, protocol table indexes 0..3.
extern const TipoControleRodada kControleRodadaTetf;
extern const RodadaControle kRodadasTetf[4];
// The windows the TETF work windows open.
extern const JanelasControleRodada kJanelasTetf;

class TfrmControleTetf1 : public TfrmControleRodada
{
    Q_OBJECT
public:
    explicit TfrmControleTetf1(QWidget *parent = nullptr) : TfrmControleRodada(kControleRodadaTetf, kRodadasTetf[0], parent) {}
    // The recipients still without a donor, under their TETF names.
    QGroupBox *const gbAnimaisSemTetf = gbAnimaisSemRodada;
    QLabel *const lbAnimaisSemTetf = lbAnimaisSemRodada;
    SqlDataSet *const tbResumoTetf1 = tbResumoRodada1;
};

class TfrmControleTetf2 : public TfrmControleRodada
{
    Q_OBJECT
public:
    explicit TfrmControleTetf2(QWidget *parent = nullptr) : TfrmControleRodada(kControleRodadaTetf, kRodadasTetf[1], parent) {}
};

class TfrmControleTetf3 : public TfrmControleRodada
{
    Q_OBJECT
public:
    explicit TfrmControleTetf3(QWidget *parent = nullptr) : TfrmControleRodada(kControleRodadaTetf, kRodadasTetf[2], parent) {}
};

class TfrmControleTetf4 : public TfrmControleRodada
{
    Q_OBJECT
public:
    explicit TfrmControleTetf4(QWidget *parent = nullptr) : TfrmControleRodada(kControleRodadaTetf, kRodadasTetf[3], parent) {}
};
