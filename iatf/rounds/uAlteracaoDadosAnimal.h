#pragma once

#include "iatf/rounds/AlteracaoDadosAnimal.h"
#include "platform/Form.h"

class DbLookupCombo;
class QPushButton;
class TLeitorBastao;
class UpperEdit;

// "Alteração de Dados do Animal": number, chip, breed and calving category of the
// animal open in an animal window, corrected everywhere the animal of that lot is
// stored. The insemination and the diagnosis windows each open their own kind,
// which says how the correction is saved; OK after a save.
class TfrmAlteracaoDadosAnimal : public Form
{
    Q_OBJECT
public:
    explicit TfrmAlteracaoDadosAnimal(QWidget *parent = nullptr);
    ~TfrmAlteracaoDadosAnimal() override;

    UpperEdit *edNumeroChip;
    UpperEdit *edNumeroAnimal;
    DbLookupCombo *cbRacas;
    DbLookupCombo *cbCategoriasParto;
    QPushButton *btnGravar;
    QPushButton *btnCancelar;

    // The identification as shown, or as saved after OK.
    const TIdentificacaoAnimal &Identificacao() const { return m_id; }
    // The boxes into the identification; a combo with nothing chosen keeps the opener's value.
    void LerCampos();

    void btnGravarClick();
    void btnCancelarClick();

protected:
    void FormShow() override;
    void FormClose() override;

    void DefinirIdentificacao(const TIdentificacaoAnimal &id) { m_id = id; }
    // Saves the corrected identification; raises on failure.
    virtual void GravarIdentificacao(const TIdentificacaoAnimal &id) = 0;

private:
    TIdentificacaoAnimal m_id;
    TLeitorBastao *Leitor;
};
