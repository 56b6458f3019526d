#pragma once

#include "diagnosis/LocalizarAnimaisDg.h"

// The IATF kind of the diagnosis search: view_busca_animais_dg1..5 for the codes 7..11
// (DG1..DG5 of a lot), view_busca_animais_dg_generico_iatf for the generic diagnosis
// (code 22) of a merged lot; an animal not found may be recorded without origin.
extern const TipoLocalizarDg kLocalizarDgIatf;

// "Localizar Animal" of an IATF diagnosis.
class TfrmLocalizarAnimaisDgIatf : public TfrmLocalizarAnimaisDg
{
    Q_OBJECT
public:
    explicit TfrmLocalizarAnimaisDgIatf(QWidget *parent = nullptr);

    void AbrirDg1(qint32 IdAnimal, TDateTime DataDgLinha) { AbrirDg(1, IdAnimal, DataDgLinha); }
    void AbrirDg2(qint32 IdAnimal, TDateTime DataDgLinha) { AbrirDg(2, IdAnimal, DataDgLinha); }
    void AbrirDg3(qint32 IdAnimal, TDateTime DataDgLinha) { AbrirDg(3, IdAnimal, DataDgLinha); }
    void AbrirDg4(qint32 IdAnimal, TDateTime DataDgLinha) { AbrirDg(4, IdAnimal, DataDgLinha); }
    void AbrirDg5(qint32 IdAnimal, TDateTime DataDgLinha) { AbrirDg(5, IdAnimal, DataDgLinha); }
    // The IATF diagnosis form of round 1..5.
    void AbrirDg(int rodada, qint32 IdAnimal, TDateTime DataDgLinha);
    // IdLoteMembro is the member lot of the row, not the merged lot.
    void AbrirDgGenerico(qint32 IdLoteMembro, qint32 IdAnimal, TDateTime DataDgLinha);
    void AbrirAnimalSemOrigem(const QString &Texto);

    using TfrmLocalizarAnimaisDg::SqlBusca;
    static QString SqlBusca(int TipoDg, int TipoBusca, const QString &Texto, qint32 IdLote);
};
