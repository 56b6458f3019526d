#pragma once

#include "diagnosis/ControleDg.h"
#include "tetf/diagnosis/LoteDgTetf.h"

// The TETF diagnosis rounds of the diagnosis work form: view_lista_tedg1..4 and
// view_count_diag_tedg1..4, round codes 16..19; the recipient's number and the days
// since her transfer; no animals without origin.
extern const TipoControleDg kControleDgTetf;
extern const RodadaDg kRodadasDgTetf[4];

// A TETF diagnosis work form: the shared one, with the date named as the TETF opener names it.
class TfrmControleTetfDg : public TfrmControleDg
{
    Q_OBJECT
public:
    TfrmControleTetfDg(const RodadaDg &rodada, QWidget *parent) : TfrmControleDg(kControleDgTetf, rodada, parent) {}
    TDateTime &DataDiagnostico = DataDg;
};

class TfrmControleTetfDg1 : public TfrmControleTetfDg
{
    Q_OBJECT
public:
    explicit TfrmControleTetfDg1(QWidget *parent = nullptr) : TfrmControleTetfDg(kRodadasDgTetf[0], parent) {}
};

class TfrmControleTetfDg2 : public TfrmControleTetfDg
{
    Q_OBJECT
public:
    explicit TfrmControleTetfDg2(QWidget *parent = nullptr) : TfrmControleTetfDg(kRodadasDgTetf[1], parent) {}
};

class TfrmControleTetfDg3 : public TfrmControleTetfDg
{
    Q_OBJECT
public:
    explicit TfrmControleTetfDg3(QWidget *parent = nullptr) : TfrmControleTetfDg(kRodadasDgTetf[2], parent) {}
};

class TfrmControleTetfDg4 : public TfrmControleTetfDg
{
    Q_OBJECT
public:
    explicit TfrmControleTetfDg4(QWidget *parent = nullptr) : TfrmControleTetfDg(kRodadasDgTetf[3], parent) {}
};
