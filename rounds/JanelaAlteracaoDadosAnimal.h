#pragma once

#include "rounds/AlteracaoDadosAnimal.h"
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
    explicit TfrmAlteracaoDadosAnimal(const TTipoAlteracaoDados &tipo, QWidget *parent = nullptr);
    ~TfrmAlteracaoDadosAnimal() override;

    UpperEdit *edNumeroChip;
    UpperEdit *edNumero; // named after the kind's number: edNumeroAnimal, edNumeroReceptora
    DbLookupCombo *cbRacas;
    DbLookupCombo *cbCategoriasParto;
    QPushButton *btnGravar;
    QPushButton *btnCancelar;

    // The identification as shown, or as saved after OK.
    const TIdentificacaoAnimal &Identificacao() const { return m_id; }
    // The boxes into the identification as they show it (a cleared combo gives 0).
    void LerCampos();

    void btnGravarClick();
    void btnCancelarClick();

protected:
    void FormShow() override;
    void FormClose() override;

    void DefinirIdentificacao(const TIdentificacaoAnimal &id) { m_id = id; }
    // The name of the breed chosen in cbRacas; empty when none is.
    QString NomeRacaEscolhida() const;
    // Saves the corrected identification; raises on failure.
    virtual void GravarIdentificacao(const TIdentificacaoAnimal &id) = 0;

private:
    TIdentificacaoAnimal m_id;
    TLeitorBastao *Leitor;
};

// The window over one kind of record and the class that saves it: it works on a
// copy of the opener's record, and Animal() is the corrected copy after OK. The
// named windows give Codigo (the opener's round or diagnosis code) their own name.
template <typename R, typename Alteracao>
class TfrmAlteracaoDadosAnimalDe : public TfrmAlteracaoDadosAnimal
{
public:
    qint32 Codigo = 0;

    void DefinirAnimal(const R &registro)
    {
        Registro = registro;
        DefinirIdentificacao(IdentificacaoDe(registro));
    }
    const R &Animal() const { return Registro; }

protected:
    using TfrmAlteracaoDadosAnimal::TfrmAlteracaoDadosAnimal;

    void GravarIdentificacao(const TIdentificacaoAnimal &id) override
    {
        R corrigido = Registro;
        AplicarIdentificacao(corrigido, id);
        Alteracao alteracao;
        alteracao.Codigo = Codigo;
        alteracao.Gravar(corrigido);
        // The opener shows the breed by name.
        if (corrigido.id_raca != Registro.id_raca && !NomeRacaEscolhida().isEmpty())
            AplicarNomeRaca(corrigido, NomeRacaEscolhida());
        Registro = corrigido;
    }

    R Registro;
};
