#pragma once

#include "iatf/rounds/AnimalIatf1.h"
#include "platform/Form.h"

class DbLookupCombo;
class QPushButton;
class TLeitorBastao;
class UpperEdit;

// Number, chip, breed and calving category of the animal open in an animal
// window, corrected everywhere the animal of that lot is stored. The opener's
// own record is not changed; OK after a save.
class TfrmAlteracaoDadosAnimalIatf : public Form
{
    Q_OBJECT
public:
    explicit TfrmAlteracaoDadosAnimalIatf(QWidget *parent = nullptr);
    ~TfrmAlteracaoDadosAnimalIatf() override;

    qint32 TipoIatf = 0;

    UpperEdit *edNumeroAnimal;
    UpperEdit *edNumeroChip;
    DbLookupCombo *cbRacas;
    DbLookupCombo *cbCategoriasParto;
    QPushButton *btnGravar;
    QPushButton *btnCancelar;

    void DefinirAnimal(const TRecordAnimalIatf &registro) { Registro = registro; }
    const TRecordAnimalIatf &Animal() const { return Registro; }
    void PreencherRegistro();

    void btnGravarClick();
    void btnCancelarClick();

protected:
    void FormShow() override;
    void FormClose() override;

private:
    TRecordAnimalIatf Registro;
    TLeitorBastao *Leitor;
};
