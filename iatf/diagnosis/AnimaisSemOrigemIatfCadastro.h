#pragma once

#include "iatf/diagnosis/AnimalSemOrigemIatf.h"
#include "platform/Form.h"
#include "platform/SqlDataSet.h"

#include <functional>

class DateEdit;
class DbLookupCombo;
class DigitsEdit;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class TLeitorBastao;
class UpperEdit;

// "Animal Sem Origem": one animal without origin of the lot being diagnosed.
// New mode stays open for the next animal (unless FecharAoGravar); edit mode
// closes after a save.
class TfrmAnimaisSemOrigemIatfCadastro : public Form
{
    Q_OBJECT
public:
    explicit TfrmAnimaisSemOrigemIatfCadastro(QWidget *parent = nullptr);
    ~TfrmAnimaisSemOrigemIatfCadastro() override;

    // Set by the opener before ShowModal.
    int Modo = 0; // 0 new animal, 1 edit of IdAnimal
    qint32 IdAnimal = 0;
    qint32 IdLote = 0;
    qint32 IdLoteMesclado = 0; // the merged lot: a new animal then asks its destination lot
    int TipoDg = 0;            // 7..11 = DG1..DG5, 22 = generic diagnosis of a merged lot
    TDateTime DataDg;
    bool FecharAoGravar = false;
    // Called after each new animal is saved: the opening list shows it at once.
    std::function<void()> AoIncluir;

    TLeitorBastao *Leitor = nullptr;
    TRecordAnimalSemOrigemIatf Registro;

    UpperEdit *edNumeroChip;
    UpperEdit *edNumeroAnimal;
    DateEdit *edDataDg;
    DbLookupCombo *cbRacas;
    DbLookupCombo *cbCategoriasParto;
    QComboBox *cbDiagnostico;
    DigitsEdit *edDiasGestacao;
    QComboBox *cbInseminada;
    QComboBox *cbEvento;
    UpperEdit *edNumeroSisbov;
    QLineEdit *edObservacao;
    QGroupBox *gbLoteDestino;
    DbLookupCombo *cbLoteDestino;
    QPushButton *btnGravar;
    SqlDataSet *tbLotesDestino;
    SqlDataSet *tbFaseLote;

    void btnGravarClick();
    void edDataDgChange();

    // The round (1..5) of the text "DG1".."DG5"; 0 for anything else.
    static int RodadaDoTipo(const QString &tipoDg);

protected:
    void FormShow() override;
    void FormClose() override;

private:
    void CarregarAnimal();
    void ConfigurarLeitor();
    void LerCampos();
    void Inserir();
    void Alterar();
    void LimparCampos();
    int FaseDoLote(qint32 idLote);
    bool LeitorTeclado() const;

    // The row as loaded for an edit: what the form does not show is kept.
    TRecordAnimalSemOrigemIatf m_carregado;
};
