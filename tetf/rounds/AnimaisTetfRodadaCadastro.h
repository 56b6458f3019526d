#pragma once

#include "rounds/CamposAnimal.h"
#include "rounds/ImportacaoAnimalRodada.h"
#include "platform/Form.h"
#include "platform/SqlDataSet.h"
#include "tetf/rounds/AnimalTetfRodada.h"

#include <functional>

class DateEdit;
class QGroupBox;
class QPushButton;
class RadioGroup;
class TimeEdit;

// What sets one transfer round's animal window apart; the behaviour is shared.
struct RodadaAnimaisTetf
{
    int numero; // 1..4
    int fase;   // round code of the discard: 12..15
    // The later rounds look their recipients up in the lot's previous diagnosis
    // ("view_busca_animais_tedg1"..3) and keep them under their own ids; the first
    // one among the animals for checking (none here).
    const char *viewBusca;
    // A search over several lots (the generic transfer of a merged lot) says so here.
    const char *colunaLoteBusca = "id_lote"; // the search's key column
    const char *campoPrenhez = "dg_prenhez"; // the previous diagnosis in the search
    // A stored recipient lacking her transfer takes the lot memory's bull, people
    // and embryo; the later rounds show her as she is.
    bool memoriaAoCarregar = true;
};
extern const RodadaAnimaisTetf kRodadasAnimaisTetf[4];

// "Dados do Animal - TETFn": one recipient of round n of a TETF lot, with her
// donor, bull, embryo and corpus luteum. A new recipient starts from the lot's entry
// memory and is typed, read or taken from the animals for checking; the window then
// stays open for the next one; in a later round she is taken from the previous
// diagnosis or recorded as a new animal. A stored recipient is shown, changed and the window
// closes. The search, the identification boxes, the reader and the field settings
// are the insemination windows' own.
class TfrmAnimaisTetfRodadaCadastro : public Form, public TImportacaoAnimalRodada
{
    Q_OBJECT
public:
    TfrmAnimaisTetfRodadaCadastro(const RodadaAnimaisTetf &rodada, QWidget *parent);
    ~TfrmAnimaisTetfRodadaCadastro() override;

    // Set by the opener before ShowModal.
    int Edicao = 0; // 0 new recipient, 1 change of IdAnimal
    int DaBusca = 0; // opened from the search in the lot: starts on the score
    // Called after every successful save (the work window refreshes its grid).
    std::function<void()> AoGravar;

    qint32 IdDoadora = 0;
    TLeitorBastao *Leitor = nullptr;
    TRecordAnimalTetf Registro;
    TRecordMemoTetf Memoria;

    RadioGroup *rgOrigemAnimal = nullptr; // later rounds only
    QGroupBox *gbReceptora;
    UpperEdit *edNumeroSisbov;
    UpperEdit *edNumeroChip;
    UpperEdit *edNumeroReceptora;
    CurrencyEdit *edEcc;
    CurrencyEdit *edPesoAnimalKg;
    QComboBox *cbCorpoLuteo;
    QComboBox *cbDoppler;
    CurrencyEdit *edTemperaturaRetal;
    DbLookupCombo *cbRacas;
    DbLookupCombo *cbCategoriasParto;
    QComboBox *cbStatusImplante;
    DbLookupCombo *cbTecnicos;
    QComboBox *cbPresencaBezerro;
    QComboBox *cbVacinaReprodutiva;
    QComboBox *cbDescongeladorEmbriao;
    UpperEdit *edNumeroRegistro;
    QComboBox *cbTipoBuscaDoadoras;
    QGroupBox *gbDoadora;
    DateEdit *edDataTransferencia;
    TimeEdit *edHoraTransferencia;
    QLineEdit *edBuscaDoadora;
    QLineEdit *edNomeDoadora;
    QLineEdit *edRgdDoadora;
    QLineEdit *edRacaDoadora;
    DbLookupCombo *cbTouros;
    DbGrid *GridDoadoras;
    SqlDataSet *tbBuscaDoadoras;
    QGroupBox *gbEmbriao;
    QComboBox *cbTipoEmbriao;
    QComboBox *cbEstagioEmbriao;
    QComboBox *cbQualidadeEmbriao;
    DateEdit *edDataAspiracao;
    DbLookupCombo *cbExperimentos;
    DbLookupCombo *cbTratamentos;
    QLineEdit *edObservacao;
    QPushButton *btnDescarte;
    QPushButton *btnTouros;
    QPushButton *btnDoadoras;
    QPushButton *btnConfiguracoes;
    QPushButton *btnGravar;

    void btnGravarClick();
    void btnTourosClick();
    void btnDoadorasClick();
    void btnConfiguracoesClick();
    void chkBaseClienteChange();
    void edBuscaDoadoraChange();
    void GridDoadorasDblClick();
    void cbTipoEmbriaoChange();
    void rgOrigemAnimalSelectionChanged();

protected:
    void FormShow() override;
    void FormClose() override;
    bool FormKeyDown(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    bool NovoAnimalEscolhido() const;
    // A window whose recipients go to several lots (the generic transfer of a merged
    // lot) says where each one goes; one lot's round keeps these.
    virtual std::unique_ptr<TAnimalTetfRodada> NovoAnimal() const;
    virtual void CompletarRegistro(TRecordAnimalTetf &) {}
    QString RodadaDoAnimal() const override { return QStringLiteral("TETF%1").arg(m_rodada.numero); }

private:
    bool EmAlteracao() const override { return Edicao == 1; }
    QPair<qint32, qint32> RacaCategoriaIniciais() const override { return {Memoria.id_raca, Memoria.id_categoria_partos}; }
    bool NumeroDuplicado(qint32 idLote, const QString &numero, qint32 idAnimal) override;
    int AbrirDescarte(const QString &numero, qint32 idRaca, qint32 idCategoria) override;
    void FecharGravado() override { SetModalResult(mrOk); }
    void AoDesistir() override;
    void VincularLeitor();
    void CarregarAnimal();
    void CarregarMemo();
    void LerCampos();
    void LerMemo();
    void IncluirAnimal();
    void AlterarAnimal();
    void LimparCampos() override;
    void AplicarConfiguracao();
    void EscolherDoadora();
    void MostrarDoadora(const TRecordDoadoraTetf &d);
    bool LeitorTeclado() const;
    QList<SqlDataSet *> Listas() const;

    const RodadaAnimaisTetf &m_rodada;
    // The row as loaded for a change: what the window does not show is kept.
    TRecordAnimalTetf m_carregado;
};

// "Dados do Animal - TETF1": the recipient window of the first transfer round.
class TfrmAnimaisTetf1Cadastro : public TfrmAnimaisTetfRodadaCadastro
{
    Q_OBJECT
public:
    explicit TfrmAnimaisTetf1Cadastro(QWidget *parent = nullptr)
        : TfrmAnimaisTetfRodadaCadastro(kRodadasAnimaisTetf[0], parent) {}
};
class TfrmAnimaisTetf2Cadastro : public TfrmAnimaisTetfRodadaCadastro
{
    Q_OBJECT
public:
    explicit TfrmAnimaisTetf2Cadastro(QWidget *parent = nullptr)
        : TfrmAnimaisTetfRodadaCadastro(kRodadasAnimaisTetf[1], parent) {}
};
class TfrmAnimaisTetf3Cadastro : public TfrmAnimaisTetfRodadaCadastro
{
    Q_OBJECT
public:
    explicit TfrmAnimaisTetf3Cadastro(QWidget *parent = nullptr)
        : TfrmAnimaisTetfRodadaCadastro(kRodadasAnimaisTetf[2], parent) {}
};
class TfrmAnimaisTetf4Cadastro : public TfrmAnimaisTetfRodadaCadastro
{
    Q_OBJECT
public:
    explicit TfrmAnimaisTetf4Cadastro(QWidget *parent = nullptr)
        : TfrmAnimaisTetfRodadaCadastro(kRodadasAnimaisTetf[3], parent) {}
};

// Opens the round's animal window owned by dono: a new recipient of the lot
// (farm and client of the lot row) or a change of one; aoGravar runs after each save.
int AbrirAnimalTetf(int rodada, QWidget *dono, int edicao, qint32 idLote, qint32 idAnimal, const TFields &lote,
                    const std::function<void()> &aoGravar = {}, int daBusca = 0);
