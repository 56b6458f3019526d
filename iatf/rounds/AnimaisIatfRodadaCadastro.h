#pragma once

#include "iatf/rounds/AnimalIatfRodada.h"
#include "iatf/rounds/CamposAnimalRodadaIatf.h"
#include "rounds/ImportacaoAnimalRodada.h"
#include "platform/Form.h"
#include "platform/SqlDataSet.h"

#include <memory>

class QPushButton;
class RadioGroup;
class TLeitorBastao;

// What sets one round's animal window apart; the behaviour is shared. The first
// round looks its animals up among the animals for checking, the later ones among
// the lot's previous diagnosis (with the choice of a new animal and the data
// correction). Another lot kind adds its rows here with its own search and boxes.
struct RodadaAnimaisIatf
{
    int numero;              // 1..5
    OrigemBuscaAnimal busca; // where a new animal is looked up
    const char *viewBusca;   // the previous diagnosis: "view_busca_animais_dg1"; none for IATF1
    qint32 tipoIatf;         // round code of the discard and the data correction: 2..6
    bool memoriaAoCarregar;  // a stored animal lacking bull or people takes the lot memory's
    bool memoriaNaAlteracao; // a change writes the lot's entry memory too
    bool limpaDiametros;     // the follicle diameters are cleared for the next animal
    // A search over several lots (the generic IATF of a merged lot) says so here.
    const char *colunaLoteBusca = "id_lote"; // the search's key column
    const char *campoPrenhez = "dg_prenhez"; // the previous diagnosis in the search row
};
extern const RodadaAnimaisIatf kRodadasAnimaisIatf[5];

// "Dados do Animal - IATFn": one animal of round n of a lot. A new animal starts
// from the lot's entry memory and is looked up (or typed as new); the window then
// stays open for the next one. A stored animal is shown, changed and the window
// closes. TfrmAnimaisIatf1Cadastro..5 are this window.
class TfrmAnimaisIatfRodadaCadastro : public Form, public TCamposAnimal, public TImportacaoAnimalRodada
{
    Q_OBJECT
public:
    TfrmAnimaisIatfRodadaCadastro(const RodadaAnimaisIatf &rodada, QWidget *parent);
    ~TfrmAnimaisIatfRodadaCadastro() override;

    const RodadaAnimaisIatf &Rodada() const { return m_rodada; }

    // Set by the opener before ShowModal.
    int Operacao = 0; // 0 new animal, 1 change of IdAnimal
    int AbrirInventario = 0;
    int FocarEcc = 0; // the search in the lot: a change opens on the score
    TFields Lote;

    TLeitorBastao *Leitor = nullptr;
    TRecordAnimalIatf Registro;
    TRecordMemoAnimalIatf Memoria;

    RadioGroup *rgOrigemAnimal = nullptr;    // previous-diagnosis search only
    QPushButton *btnAlterarDados = nullptr; // previous-diagnosis search only
    QPushButton *btnGravar;
    QPushButton *btnTouros;
    QPushButton *btnDescarte;
    QPushButton *btnLocalizarAnimaisFazenda;
    QPushButton *btnConfiguracoes;

    // Keeps the caller's lot row and takes its farm and client.
    void DefinirLote(const TFields &lote);

    void btnGravarClick();
    void btnTourosClick();
    void btnLocalizarAnimaisFazendaClick();
    void btnAlterarDadosClick();
    void btnConfiguracoesClick();
    void chkBaseClienteChange();
    void rgOrigemAnimalSelectionChanged();

protected:
    void FormShow() override;
    void FormClose() override;
    bool FormKeyDown(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Breed and category come with the animal of the previous diagnosis.
    bool IdentificacaoDoLote() const;
    virtual std::unique_ptr<TAnimalIatfRodada> NovoAnimal() const;
    // A window over several lots (the generic IATF) has its animal's lot and round
    // chosen in it (LoteDoAnimal, MostrarDestino), what a record adds, and the
    // round named in the question about a pregnant animal.
    virtual void CompletarRegistro(TRecordAnimalIatf &) {}
    QString RodadaDoAnimal() const override { return QStringLiteral("IATF%1").arg(m_rodada.numero); }
    bool EmAlteracao() const override { return Operacao == 1; }
    QPair<qint32, qint32> RacaCategoriaIniciais() const override { return {Memoria.id_raca, Memoria.id_categoria_partos}; }
    bool IdentificacaoBloqueada() const override { return IdentificacaoDoLote(); }
    bool NumeroDuplicado(qint32 idLote, const QString &numero, qint32 idAnimal) override;
    int AbrirDescarte(const QString &numero, qint32 idRaca, qint32 idCategoria) override;
    void FecharGravado() override { SetModalResult(mrOk); }
    void CarregarDados();
    void CarregarMemoria();
    void PreencherRegistro();
    void PreencherMemoria();
    void IncluirAnimal();
    void AlterarAnimal();
    void LimparCampos() override;
    void BloquearIdentificacao();
    void LiberarIdentificacao() override;
    void VincularLeitor();
    void Vincular(QWidget *alvo);
    void AplicarConfiguracao();
    void AbrirAnimalInventario();
    void AtualizarControle();
    bool LeitorSerialConectado() const;
    bool LeitorTeclado() const;
    QList<SqlDataSet *> Listas() const;

    const RodadaAnimaisIatf &m_rodada;
    // The row and the memory as loaded for a change: what the window does not show is kept.
    TRecordAnimalIatf m_carregado;
    TRecordMemoAnimalIatf m_memoriaCarregada;
};

class TfrmAnimaisIatf2Cadastro : public TfrmAnimaisIatfRodadaCadastro
{
    Q_OBJECT
public:
    explicit TfrmAnimaisIatf2Cadastro(QWidget *parent = nullptr)
        : TfrmAnimaisIatfRodadaCadastro(kRodadasAnimaisIatf[1], parent) {}
};
class TfrmAnimaisIatf3Cadastro : public TfrmAnimaisIatfRodadaCadastro
{
    Q_OBJECT
public:
    explicit TfrmAnimaisIatf3Cadastro(QWidget *parent = nullptr)
        : TfrmAnimaisIatfRodadaCadastro(kRodadasAnimaisIatf[2], parent) {}
};
class TfrmAnimaisIatf4Cadastro : public TfrmAnimaisIatfRodadaCadastro
{
    Q_OBJECT
public:
    explicit TfrmAnimaisIatf4Cadastro(QWidget *parent = nullptr)
        : TfrmAnimaisIatfRodadaCadastro(kRodadasAnimaisIatf[3], parent) {}
};
class TfrmAnimaisIatf5Cadastro : public TfrmAnimaisIatfRodadaCadastro
{
    Q_OBJECT
public:
    explicit TfrmAnimaisIatf5Cadastro(QWidget *parent = nullptr)
        : TfrmAnimaisIatfRodadaCadastro(kRodadasAnimaisIatf[4], parent) {}
};
