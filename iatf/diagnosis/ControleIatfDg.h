/*
 * Declares the IATF round table and control kind, plus five thin forms, one per diagnosis round.
 * Each form passes kControleDgIatf and its own kRodadasDgIatf entry to TfrmControleDg.
 */
#pragma once

#include "diagnosis/ControleDg.h"

// The IATF diagnosis rounds of the diagnosis work form: view_lista_dg1..5, round
// codes 7..11, and the windows they open.
extern const RodadaDg kRodadasDgIatf[5];
extern const TipoControleDg kControleDgIatf;

class TfrmControleIatfDg1 : public TfrmControleDg
{
    Q_OBJECT
public:
    // Index 0 is DG1, and TfrmControleIatfDg2..5 take indices 1..4, so each class number is its
    // index plus one.
    explicit TfrmControleIatfDg1(QWidget *parent = nullptr) : TfrmControleDg(kControleDgIatf, kRodadasDgIatf[0], parent) {}
};

class TfrmControleIatfDg2 : public TfrmControleDg
{
    Q_OBJECT
public:
    explicit TfrmControleIatfDg2(QWidget *parent = nullptr) : TfrmControleDg(kControleDgIatf, kRodadasDgIatf[1], parent) {}
};

class TfrmControleIatfDg3 : public TfrmControleDg
{
    Q_OBJECT
public:
    explicit TfrmControleIatfDg3(QWidget *parent = nullptr) : TfrmControleDg(kControleDgIatf, kRodadasDgIatf[2], parent) {}
};

class TfrmControleIatfDg4 : public TfrmControleDg
{
    Q_OBJECT
public:
    explicit TfrmControleIatfDg4(QWidget *parent = nullptr) : TfrmControleDg(kControleDgIatf, kRodadasDgIatf[3], parent) {}
};

class TfrmControleIatfDg5 : public TfrmControleDg
{
    Q_OBJECT
public:
    explicit TfrmControleIatfDg5(QWidget *parent = nullptr) : TfrmControleDg(kControleDgIatf, kRodadasDgIatf[4], parent) {}
};
