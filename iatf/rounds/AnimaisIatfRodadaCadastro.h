#pragma once

#include "iatf/rounds/AnimalIatfRodada.h"
#include "iatf/rounds/CamposAnimalIatf.h"
#include "platform/Form.h"
#include "platform/SqlDataSet.h"

#include <functional>
#include <memory>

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

// What sets one later round's animal window apart.
struct RodadaAnimaisIatf
{
    int numero;                 // 2..5
    const char *viewBusca;      // the diagnosis before the round: "view_busca_animais_dg1"
    qint32 tipoIatf;            // round code of the discard and the data correction: 3..6
    bool memoriaAoCarregar;     // a stored animal lacking bull or people takes the lot memory's
    bool limpaDiametros;        // the follicle diameters are cleared for the next animal
    bool pesoEscondeGrade;      // entering the weight hides the search result
};
extern const RodadaAnimaisIatf kRodadasAnimaisIatf[4];

// "Dados do Animal - IATFn" for rounds 2 to 5: one animal of the round of a lot.
// A new animal is normally taken from the lot's previous diagnosis, or typed as
// new; the window then stays open for the next one. A stored animal is shown,
// changed and the window closes. TfrmAnimaisIatf2Cadastro..5 are this window.
class TfrmAnimaisIatfRodadaCadastro : public Form, public TCamposAnimalIatf
{
    Q_OBJECT
public:
    TfrmAnimaisIatfRodadaCadastro(const RodadaAnimaisIatf &rodada, QWidget *parent);
    ~TfrmAnimaisIatfRodadaCadastro() override;

    const RodadaAnimaisIatf &Rodada() const { return m_rodada; }

    // Set by the opener before ShowModal.
    int Operacao = 0; // 0 new animal, 1 change of IdAnimal
    qint32 IdAnimal = 0;
    qint32 IdLote = 0;
    int AbrirInventario = 0;
    TFields Lote;

    TLeitorBastao *Leitor = nullptr;
    TRecordAnimalIatf Registro;
    TRecordMemoAnimalIatf Memoria;

    QGroupBox *gbLocalizarAnimal;
    QLineEdit *edBuscaAnimal;
    RadioGroup *rgTipoBusca;
    QPushButton *btnImportarAnimal;
    DbGrid *GridAnimais;
    SqlDataSet *tbBuscaAnimais;
    RadioGroup *rgOrigemAnimal;
    QPushButton *btnGravar;
    QPushButton *btnTouros;
    QPushButton *btnDescarte;
    QPushButton *btnLocalizarAnimaisFazenda;
    QPushButton *btnAlterarDados;
    QPushButton *btnConfiguracoes;

    void DefinirLote(const TFields &lote) { Lote = lote; }

    void btnGravarClick();
    void btnImportarAnimalClick();
    void btnTourosClick();
    void btnDescarteClick();
    void btnLocalizarAnimaisFazendaClick();
    void btnAlterarDadosClick();
    void btnConfiguracoesClick();
    void edBuscaAnimalChange();
    void rgTipoBuscaSelectionChanged();
    void rgOrigemAnimalSelectionChanged();
    void GridAnimaisDblClick();

protected:
    void FormShow() override;
    void FormClose() override;
    bool FormKeyDown(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::unique_ptr<TAnimalIatfRodada> NovoAnimal() const;
    void CarregarDados();
    void CarregarMemoria();
    void PreencherRegistro();
    void PreencherMemoria();
    void IncluirAnimal();
    void AlterarAnimal();
    void LimparCampos();
    void VerificarNumero();
    void BloquearIdentificacao();
    void LiberarIdentificacao();
    void VincularLeitor();
    void AplicarConfiguracao();
    void AbrirAnimalInventario();
    void AtualizarControle();
    bool LeitorSerialConectado() const;
    QList<SqlDataSet *> Listas() const;

    const RodadaAnimaisIatf &m_rodada;
    // The row as loaded for a change: what the window does not show is kept.
    TRecordAnimalIatf m_carregado;
};

class TfrmAnimaisIatf2Cadastro : public TfrmAnimaisIatfRodadaCadastro
{
    Q_OBJECT
public:
    explicit TfrmAnimaisIatf2Cadastro(QWidget *parent = nullptr)
        : TfrmAnimaisIatfRodadaCadastro(kRodadasAnimaisIatf[0], parent) {}
};
class TfrmAnimaisIatf3Cadastro : public TfrmAnimaisIatfRodadaCadastro
{
    Q_OBJECT
public:
    explicit TfrmAnimaisIatf3Cadastro(QWidget *parent = nullptr)
        : TfrmAnimaisIatfRodadaCadastro(kRodadasAnimaisIatf[1], parent) {}
};
class TfrmAnimaisIatf4Cadastro : public TfrmAnimaisIatfRodadaCadastro
{
    Q_OBJECT
public:
    explicit TfrmAnimaisIatf4Cadastro(QWidget *parent = nullptr)
        : TfrmAnimaisIatfRodadaCadastro(kRodadasAnimaisIatf[2], parent) {}
};
class TfrmAnimaisIatf5Cadastro : public TfrmAnimaisIatfRodadaCadastro
{
    Q_OBJECT
public:
    explicit TfrmAnimaisIatf5Cadastro(QWidget *parent = nullptr)
        : TfrmAnimaisIatfRodadaCadastro(kRodadasAnimaisIatf[3], parent) {}
};
