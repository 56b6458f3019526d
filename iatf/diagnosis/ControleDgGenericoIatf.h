#pragma once

#include "core/ConfiguracaoSistema.h"
#include "merged/ControleDgGenerico.h"

class QComboBox;

// Work form of the generic diagnosis of a merged IATF lot: the shared work form with
// the list of animals without origin (F9), the order of the list, and the inventory
// settings handed to the diagnosis forms.
class TfrmControleDgGenericoIatf : public TfrmControleDgGenerico
{
    Q_OBJECT
public:
    explicit TfrmControleDgGenericoIatf(QWidget *parent = nullptr);
    ~TfrmControleDgGenericoIatf() override;

    TRecordInventarios Inventarios;

    QPushButton *btnAnimaisSemOrigem;
    QComboBox *cbSequencia;

    void btnLocalizarAnimalClick() override;
    void btnLocalizarAnimaisFazendaClick() override;
    void btnAnimaisSemOrigemClick();
    void cbSequenciaSelect();

protected:
    void AbrirDiagnostico(qint32 IdAnimal, qint32 IdLote, TDateTime DataDiagnostico) override;
    void FormShow() override;
    void FormClose() override;
};
