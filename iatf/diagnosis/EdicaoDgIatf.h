#pragma once

#include "iatf/diagnosis/AnimalIatfDg.h"
#include "platform/DateTime.h"
#include "platform/Form.h"

#include <memory>

class CurrencyEdit;
class DateEdit;
class DigitsEdit;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class UpperEdit;

// What sets one diagnosis round's form apart.
struct RodadaEdicaoDg
{
    int numero;          // 1..5; 0 for the generic diagnosis of a merged lot
    const char *caption; // "Dados do Animal - DG2"
    qint32 tipoDg;       // round code of the correction window and the work form: 7..11
    bool dgAnterior;     // the previous round's diagnosis is shown (not in DG1)
};
extern const RodadaEdicaoDg kRodadasEdicaoDg[5];

// "Dados do Animal - DGn": one animal of a diagnosis round of an IATF lot and its
// pregnancy diagnosis, saved either by a diagnosis code or by the gestation days
// measured. A save closes the form with OK; a failed one leaves it open with the
// user's entries. TfrmEdicaoDg1Iatf..5 are this form.
class TfrmEdicaoDgIatf : public Form
{
    Q_OBJECT
public:
    TfrmEdicaoDgIatf(const RodadaEdicaoDg &rodada, QWidget *parent);
    ~TfrmEdicaoDgIatf() override;

    const RodadaEdicaoDg &Rodada() const { return m_rodada; }

    TRecordAnimalDgIatf Registro;

    // Set by the opener before ShowModal.
    qint32 IdAnimal = 0;
    qint32 IdLote = 0;       // not used by the form
    qint32 InventarioDg = 0; // 1 = the inventory animal form follows each save
    TDateTime DataDg;        // not used by the form: it shows the row's own date
    qint32 IdTecnico = 0;    // 0 = the row keeps its technician

    UpperEdit *edNumeroChip;
    UpperEdit *edNumeroAnimal;
    QLineEdit *edDiasInseminada;
    QLineEdit *edUltimoServico;
    QLineEdit *edNomePrenhez;
    QLineEdit *edNomeRaca;
    DateEdit *edDataDg;
    DateEdit *edDataPrevisaoParto;
    DateEdit *edDataLibTouro;
    QLineEdit *edNomeTouro;
    QLineEdit *edRacaTouro;
    CurrencyEdit *edEcc;
    CurrencyEdit *edPesoAnimalKg;
    QLineEdit *edObservacao;
    QGroupBox *gbDgAnterior; // null in DG1
    QLineEdit *edOrigemPrenhezAnterior;
    QLineEdit *edPrenhezAnterior;
    QLineEdit *edDiasGestacaoAnterior;
    QGroupBox *gbDiasGestacao;
    DigitsEdit *edDiasGestacao;
    QPushButton *btnGravarDiasGestacao;
    QGroupBox *gbDiagnostico;
    QComboBox *cbDiagnostico;
    QPushButton *btnGravarDiagnostico;
    QPushButton *btnAlterarDados;

    // Save modes.
    enum { PorDiasGestacao = 1, PorDiagnostico = 2 };

    virtual void CarregarAnimal();
    void LerCampos();
    void Gravar(int modo);
    void AbrirInventario();

    void btnGravarDiasGestacaoClick();
    void btnGravarDiagnosticoClick();
    void btnAlterarDadosClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *event) override;
    // The record class of the form's kind.
    virtual std::unique_ptr<TAnimalIatfDg> NovoAnimalDg() const;

private:
    const RodadaEdicaoDg &m_rodada;
};

class TfrmEdicaoDg1Iatf : public TfrmEdicaoDgIatf
{
    Q_OBJECT
public:
    explicit TfrmEdicaoDg1Iatf(QWidget *parent = nullptr) : TfrmEdicaoDgIatf(kRodadasEdicaoDg[0], parent) {}
};
class TfrmEdicaoDg2Iatf : public TfrmEdicaoDgIatf
{
    Q_OBJECT
public:
    explicit TfrmEdicaoDg2Iatf(QWidget *parent = nullptr) : TfrmEdicaoDgIatf(kRodadasEdicaoDg[1], parent) {}
};
class TfrmEdicaoDg3Iatf : public TfrmEdicaoDgIatf
{
    Q_OBJECT
public:
    explicit TfrmEdicaoDg3Iatf(QWidget *parent = nullptr) : TfrmEdicaoDgIatf(kRodadasEdicaoDg[2], parent) {}
};
class TfrmEdicaoDg4Iatf : public TfrmEdicaoDgIatf
{
    Q_OBJECT
public:
    explicit TfrmEdicaoDg4Iatf(QWidget *parent = nullptr) : TfrmEdicaoDgIatf(kRodadasEdicaoDg[3], parent) {}
};
class TfrmEdicaoDg5Iatf : public TfrmEdicaoDgIatf
{
    Q_OBJECT
public:
    explicit TfrmEdicaoDg5Iatf(QWidget *parent = nullptr) : TfrmEdicaoDgIatf(kRodadasEdicaoDg[4], parent) {}
};

// The named form of round 1..5, for openers that hold the round as a number.
std::unique_ptr<TfrmEdicaoDgIatf> CriarEdicaoDgIatf(int rodada, QWidget *parent);
