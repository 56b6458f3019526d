#pragma once

#include "dg_only/AnimalApenasDg.h"
#include "platform/DateTime.h"
#include "platform/Form.h"

#include <memory>

class CurrencyEdit;
class DateEdit;
class DbLookupCombo;
class DigitsEdit;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class TLeitorBastao;
class UpperEdit;
struct RodadaApenasDg;

// "Dados do Animal - DGn" of a diagnosis-only lot: one animal's diagnosis typed
// as a new animal (the window stays open for the next one) or changed (it closes
// after the save). The record class checks the rules and writes the row and the
// round's queue row. TfrmAnimaisApenasDg1Cadastro..4 are this window.
// Not the shared diagnosis form (diagnosis/EdicaoDg), which diagnoses an animal the
// previous round brought: here the whole animal is typed, breed and chip included.
class TfrmAnimaisApenasDgCadastro : public Form
{
    Q_OBJECT
public:
    TfrmAnimaisApenasDgCadastro(const RodadaApenasDg &rodada, QWidget *parent);
    ~TfrmAnimaisApenasDgCadastro() override;

    const RodadaApenasDg &Rodada() const { return m_rodada; }

    // Set by the opener before ShowModal.
    int Modo = 0; // 0 new animal, 1 change of IdAnimal
    qint32 IdAnimal = 0;
    qint32 IdLote = 0;
    TDateTime DataDg;     // the round's date for a new animal, the row's own for a change
    int InventarioDg = 0; // 1 = the inventory animal window follows each save

    TRecordAnimalApenasDg Registro;

    UpperEdit *edNumeroChip;
    UpperEdit *edNumeroAnimal;
    CurrencyEdit *edEcc;
    CurrencyEdit *edPesoAnimalKg;
    DbLookupCombo *cbRacas;
    DbLookupCombo *cbCategoriasParto;
    DateEdit *edDataDg;
    QLineEdit *edObservacao;
    DbLookupCombo *cbExperimentos;
    DbLookupCombo *cbTratamentos;
    QGroupBox *gbDiagnostico;
    QComboBox *cbDgAnterior; // null in DG1
    QComboBox *cbDiagnostico;
    DigitsEdit *edDiasGestacao;
    QPushButton *btnGravar;

    void btnGravarClick();
    void cbExperimentosChange();

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *event) override;

private:
    void CarregarAnimal();
    void PreencherRegistro();
    void Inserir();
    void Alterar();
    // Runs one save; false when it was declined or failed (and shown).
    bool Gravar(bool novo);
    void LimparCampos();
    void AbrirInventario();
    void VincularLeitor();

    const RodadaApenasDg &m_rodada;
    TLeitorBastao *m_leitor;
    // The row as loaded for a change: what the window does not show is kept.
    TRecordAnimalApenasDg m_carregado;
};

class TfrmAnimaisApenasDg1Cadastro : public TfrmAnimaisApenasDgCadastro
{
    Q_OBJECT
public:
    explicit TfrmAnimaisApenasDg1Cadastro(QWidget *parent = nullptr);
};
class TfrmAnimaisApenasDg2Cadastro : public TfrmAnimaisApenasDgCadastro
{
    Q_OBJECT
public:
    explicit TfrmAnimaisApenasDg2Cadastro(QWidget *parent = nullptr);
};
class TfrmAnimaisApenasDg3Cadastro : public TfrmAnimaisApenasDgCadastro
{
    Q_OBJECT
public:
    explicit TfrmAnimaisApenasDg3Cadastro(QWidget *parent = nullptr);
};
class TfrmAnimaisApenasDg4Cadastro : public TfrmAnimaisApenasDgCadastro
{
    Q_OBJECT
public:
    explicit TfrmAnimaisApenasDg4Cadastro(QWidget *parent = nullptr);
};

// The named window of round 1..4, for openers that hold the round as a number.
std::unique_ptr<TfrmAnimaisApenasDgCadastro> CriarAnimaisApenasDgCadastro(int rodada, QWidget *parent);
