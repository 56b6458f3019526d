#pragma once

#include "diagnosis/LocalizarAnimaisDg.h"

// The TETF kind of the diagnosis search: view_busca_animais_tedg1..4 for the codes
// 16..19 of a lot, view_busca_animais_dg_generico_tetf for the generic diagnosis
// (code 23) of a merged lot; nothing is recorded without origin.
extern const TipoLocalizarDg kLocalizarDgTetf;

// "Localizar Animal" of a TETF diagnosis: Operacao is the round code, IdLote the lot
// (the merged lot for code 23).
class TfrmLocalizarAnimaisDgTetf : public TfrmLocalizarAnimaisDg
{
    Q_OBJECT
public:
    explicit TfrmLocalizarAnimaisDgTetf(QWidget *parent = nullptr) : TfrmLocalizarAnimaisDg(kLocalizarDgTetf, parent) {}

    int &Operacao = TipoDg;

    void VincularLeitor() { ConfigurarLeitor(); }
    void AbrirDg1(qint32 IdAnimal, TDateTime DataDgLinha) { AbrirDgTetf(1, IdAnimal, DataDgLinha); }
    void AbrirDg2(qint32 IdAnimal, TDateTime DataDgLinha) { AbrirDgTetf(2, IdAnimal, DataDgLinha); }
    void AbrirDg3(qint32 IdAnimal, TDateTime DataDgLinha) { AbrirDgTetf(3, IdAnimal, DataDgLinha); }
    void AbrirDg4(qint32 IdAnimal, TDateTime DataDgLinha) { AbrirDgTetf(4, IdAnimal, DataDgLinha); }
    // IdLoteMembro is the member lot of the row, not the merged lot.
    void AbrirDgGenerico(qint32 IdLoteMembro, qint32 IdAnimal, TDateTime DataDgLinha);
    // The entry form of round 1..4 over the window's lot.
    void AbrirDgTetf(int rodada, qint32 IdAnimal, TDateTime DataDgLinha);
};
