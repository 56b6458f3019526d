#pragma once

#include "iatf/lots/AnimalPreLoteIatf.h"
#include "iatf/rounds/CamposAnimalIatf.h"
#include "platform/Form.h"
#include "platform/SqlDataSet.h"

class CurrencyEdit;
class DbGrid;
class DbLookupCombo;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class RadioGroup;
class TLeitorBastao;
class UpperEdit;

// "Dados do Animal - Pré-Lote IATF": one animal of an IATF pre-lot. A new animal
// starts from the pre-lot's entry memory and may be looked up among the animals
// downloaded for checking; the window then stays open for the next one. A stored
// animal is shown, changed and the window closes.
class TfrmAnimalPreLoteIatfCadastro : public Form, public TBuscaAnimalIatf
{
    Q_OBJECT
public:
    explicit TfrmAnimalPreLoteIatfCadastro(QWidget *parent = nullptr);
    ~TfrmAnimalPreLoteIatfCadastro() override;

    // Set by the opener before ShowModal.
    int Operacao = 0; // 0 new animal, 1 change of IdAnimal
    qint32 IdAnimal = 0;
    qint32 IdLote = 0;
    qint32 IdPessoa = 0;
    qint32 IdFazenda = 0;

    TLeitorBastao *Leitor = nullptr;
    TRecordAnimalPreLoteIatf Registro;
    TRecordMemoAnimalIatf Memoria;

    UpperEdit *edNumeroSisbov;
    UpperEdit *edNumeroChip;
    UpperEdit *edNumeroAnimal;
    CurrencyEdit *edEcc;
    CurrencyEdit *edPesoAnimalKg;
    DbLookupCombo *cbRacas;
    DbLookupCombo *cbCategoriasParto;
    DbLookupCombo *cbTouros;
    QComboBox *cbPresencaBezerro;
    QComboBox *cbCiclicidade;
    QComboBox *cbVacinaReprodutiva;
    QComboBox *cbUsoImplante;
    DbLookupCombo *cbExperimentos;
    DbLookupCombo *cbTratamentos;
    QLineEdit *edObservacao;
    QPushButton *btnGravar;

    void btnGravarClick();
    void btnImportarAnimalClick();
    void edBuscaAnimalChange();
    void chkBaseClienteChange();
    void rgTipoBuscaSelectionChanged();
    void GridAnimaisDblClick();
    // The pre-lot animal list this window was opened from shows the new animal.
    void AtualizarLista();

protected:
    void FormShow() override;
    void FormClose() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void CarregarDados();
    void CarregarMemoria();
    void PreencherRegistro();
    void PreencherMemoria();
    void IncluirAnimal();
    void AlterarAnimal();
    void LimparCampos();
    // naImportacao: the number came with an import, which a declined duplicate ends.
    void VerificarNumero(bool naImportacao);
    TCaixasIdentificacao Identificacao() const;
    void Vincular(QWidget *alvo);
    bool LeitorSerialConectado() const;
    bool LeitorTeclado() const;
    QList<SqlDataSet *> Listas() const;

    // The row as loaded for a change: what the window does not show is kept.
    TRecordAnimalPreLoteIatf m_carregado;
};
