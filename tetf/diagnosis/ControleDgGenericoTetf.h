#pragma once

#include "merged/ControleDgGenerico.h"

// Work form of the generic diagnosis of a merged TETF lot: the shared work form with
// the recipients' columns, the TETF searches and the TETF diagnosis form.
class TfrmControleDgGenericoTetf : public TfrmControleDgGenerico
{
    Q_OBJECT
public:
    explicit TfrmControleDgGenericoTetf(QWidget *parent = nullptr);

    // The merged lot, the date and the lot row under the names the TETF windows use.
    qint32 &IdLote = IdLoteMesclado;
    TDateTime &DataDiagnostico = DataDg;
    TFields &Lote = DadosLote;

    void btnLocalizarAnimalClick() override;
    void btnLocalizarAnimaisFazendaClick() override;

protected:
    void AbrirDiagnostico(qint32 IdAnimal, qint32 IdLote, TDateTime DataDiagnostico) override;
};
