#pragma once

#include "rounds/ControleRodada.h"

// The IATF rounds of the round work window: tb_iatf1..5 over view_lista_iatf1..5,
// phase codes 2..6 for the bulk change, protocol table indexes 0..4.
extern const RodadaControle kRodadasIatf[5];
// The windows the IATF work windows open, also those of the generic IATF of a merged lot.
extern const JanelasControleRodada kJanelasIatf;
extern const TipoControleRodada kControleRodadaIatf;

class TfrmControleIatf1 : public TfrmControleRodada
{
    Q_OBJECT
public:
    explicit TfrmControleIatf1(QWidget *parent = nullptr) : TfrmControleRodada(kControleRodadaIatf, kRodadasIatf[0], parent) {}
    // The animals still without a bull's batch, under their IATF names.
    QGroupBox *const gbAnimaisSemIatf = gbAnimaisSemRodada;
    QLabel *const lbAnimaisSemIatf = lbAnimaisSemRodada;
    SqlDataSet *const tbResumoIatf1 = tbResumoRodada1;
};

class TfrmControleIatf2 : public TfrmControleRodada
{
    Q_OBJECT
public:
    explicit TfrmControleIatf2(QWidget *parent = nullptr) : TfrmControleRodada(kControleRodadaIatf, kRodadasIatf[1], parent) {}
};

class TfrmControleIatf3 : public TfrmControleRodada
{
    Q_OBJECT
public:
    explicit TfrmControleIatf3(QWidget *parent = nullptr) : TfrmControleRodada(kControleRodadaIatf, kRodadasIatf[2], parent) {}
};

class TfrmControleIatf4 : public TfrmControleRodada
{
    Q_OBJECT
public:
    explicit TfrmControleIatf4(QWidget *parent = nullptr) : TfrmControleRodada(kControleRodadaIatf, kRodadasIatf[3], parent) {}
};

class TfrmControleIatf5 : public TfrmControleRodada
{
    Q_OBJECT
public:
    explicit TfrmControleIatf5(QWidget *parent = nullptr) : TfrmControleRodada(kControleRodadaIatf, kRodadasIatf[4], parent) {}
};
