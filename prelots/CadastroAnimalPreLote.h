#pragma once

#include "prelots/AnimalPreLote.h"
#include "rounds/CamposAnimal.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Exceptions.h"
#include "platform/Form.h"
#include "platform/SqlDataSet.h"
#include "platform/TextEdits.h"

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

// One animal of a pre-lot of either kind. A new animal starts from the pre-lot's
// entry memory and may be looked up among the animals downloaded for checking; the
// window then stays open for the next one. A stored animal is shown, changed (what
// the window does not show is kept) and the window closes.
class TfrmCadastroAnimalPreLote : public Form, public TBuscaAnimal
{
    Q_OBJECT
public:
    TfrmCadastroAnimalPreLote(const TipoPreLote &tipo, QWidget *parent);
    ~TfrmCadastroAnimalPreLote() override;

    // Set by the opener before ShowModal.
    int Operacao = 0; // 0 new animal, 1 change of IdAnimal
    qint32 IdAnimal = 0;
    qint32 IdLote = 0;
    qint32 IdPessoa = 0;
    qint32 IdFazenda = 0;

    TLeitorBastao *Leitor = nullptr;

    UpperEdit *edNumeroSisbov;
    UpperEdit *edNumeroChip;
    UpperEdit *edNumero; // named after the kind's number: edNumeroAnimal, edNumeroReceptora
    QLineEdit *edNumeroRegistro = nullptr; // TETF only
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

    // The record class's part, by the kind.
    virtual void CarregarDados() = 0;
    virtual void CarregarMemoria() = 0;
    virtual void IncluirAnimal() = 0;
    virtual void AlterarAnimal() = 0;
    // True when the number is used by another animal and the user declined to go on.
    virtual bool NumeroRecusado(const QString &numero) = 0;

    // Controls <-> the parts every kind has.
    void LerAnimal(TRecordAnimalPreLote &r) const;
    void MostrarAnimal(const TRecordAnimalPreLote &r);
    // The remembered choices, and the search switched on as it was.
    template <class M>
    void MostrarMemoria(const M &m);
    void LerConferencia(qint32 &aberta, qint32 &tipoBusca, qint32 &tipoBase) const;
    // After a new animal: the message, the boxes emptied for the next one, the list refreshed.
    void Incluido();
    void Alterado();

    const TipoPreLote &m_tipo;
    // An animal taken over from the animals for checking, whole as stored: a new
    // animal's record starts from it (the boxes show what their length allows).
    TIdentificacaoEntregue m_entregue;
    QString m_registroEntregue;

private:
    void LimparCampos();
    // naImportacao: the number came with an import, which a declined duplicate ends.
    void VerificarNumero(bool naImportacao);
    TCaixasIdentificacao Identificacao() const;
    void LimparIdentificacao();
    void Vincular(QWidget *alvo);
    bool LeitorSerialConectado() const;
    bool LeitorTeclado() const;
    QList<SqlDataSet *> Listas() const;
    void AplicarConferencia(qint32 aberta, qint32 tipoBusca, qint32 tipoBase);
    void MostrarEscolhas(qint32 raca, qint32 categoria, qint32 touro, qint32 experimento, qint32 tratamento);
};

template <class M>
void TfrmCadastroAnimalPreLote::MostrarMemoria(const M &m)
{
    MostrarEscolhas(m.id_raca, m.id_categoria_partos, m.id_touro, m.id_experimento, m.id_tratamento);
    CamposAnimal::escolherItem(cbVacinaReprodutiva, m.vacina_reprodutiva);
    CamposAnimal::escolherItem(cbPresencaBezerro, m.presenca_bezerro);
    CamposAnimal::escolherItem(cbUsoImplante, m.uso_implante);
    if (m_tipo.memoriaComCiclicidade)
        CamposAnimal::escolherItem(cbCiclicidade, m.ciclicidade);
    AplicarConferencia(m.open_conferencia, m.conferencia_tipo_busca, m.conferencia_tipo_base);
}

// The window over record kind R saved through its record class C.
template <class R, class C>
class TCadastroAnimalPreLote : public TfrmCadastroAnimalPreLote
{
public:
    using Memo = typename R::Memo;
    using TfrmCadastroAnimalPreLote::TfrmCadastroAnimalPreLote;

    R Registro = R::Vazio();
    Memo Memoria = R::MemoVazio();

protected:
    void CarregarDados() override
    {
        {
            C animal;
            m_carregado = animal.Carregar(IdAnimal);
        }
        Registro = m_carregado;
        MostrarAnimal(Registro);
        edNumero->setText(NumeroAnimal(Registro));
        if constexpr (requires { Registro.numero_registro; })
            edNumeroRegistro->setText(Registro.numero_registro);
    }

    void CarregarMemoria() override
    {
        {
            C animal;
            Memoria = animal.CarregarMemo(IdLote);
        }
        MostrarMemoria(Memoria);
    }

    void PreencherRegistro()
    {
        // A change starts from the loaded row, so what this window does not show (the
        // supplements, the incentive programme) keeps what is stored.
        Registro = Operacao == 1 ? m_carregado : R::Vazio();
        if (Operacao == 1) {
            Registro.id_animal = IdAnimal;
        } else {
            NumeroAnimal(Registro) = m_entregue.numero;
            Registro.numero_chip = m_entregue.chip;
            Registro.numero_sisbov = m_entregue.sisbov;
            if constexpr (requires { Registro.numero_registro; })
                Registro.numero_registro = m_registroEntregue;
        }
        LerAnimal(Registro);
        NumeroAnimal(Registro) = TextoDaCaixa(edNumero, NumeroAnimal(Registro));
        if constexpr (requires { Registro.numero_registro; })
            Registro.numero_registro = TextoDaCaixa(edNumeroRegistro, Registro.numero_registro);
        Registro.data_hora_op = Clock::NowDT();
    }

    void PreencherMemoria()
    {
        Memoria = R::MemoVazio();
        Memo &m = Memoria;
        m.id_lote = IdLote;
        LerConferencia(m.open_conferencia, m.conferencia_tipo_busca, m.conferencia_tipo_base);
        const R &r = Registro;
        m.id_raca = r.id_raca;
        m.id_categoria_partos = r.id_categoria_partos;
        m.id_touro = r.id_touro;
        m.presenca_bezerro = r.presenca_bezerro;
        m.suplemento_p4 = r.suplemento_p4;
        m.vacina_reprodutiva = r.vacina_reprodutiva;
        m.suplemento_gordura = r.suplemento_gordura;
        m.suplemento_vitaminico = r.suplemento_vitaminico;
        m.ciclicidade = r.ciclicidade;
        m.uso_implante = r.uso_implante;
        m.id_experimento = r.id_experimento;
        m.id_tratamento = r.id_tratamento;
    }

    void IncluirAnimal() override
    {
        PreencherRegistro();
        PreencherMemoria();
        try {
            C animal;
            if (animal.NumeroDuplicado(Registro) || animal.ChipDuplicado(Registro))
                return;
            animal.InserirComMemoria(Registro, Memoria);
        } catch (const Exception &e) {
            Dialogs::Error(QStringLiteral("Erro na inserção dos dados.\r\r") + e.Message());
            return;
        }
        Incluido();
    }

    void AlterarAnimal() override
    {
        PreencherRegistro();
        try {
            C animal;
            if (animal.NumeroDuplicado(Registro) || animal.ChipDuplicado(Registro))
                return;
            animal.Alterar(Registro);
        } catch (const Exception &e) {
            Dialogs::Error(QStringLiteral("Erro na atualização dos dados.\r\r") + e.Message());
            return;
        }
        Alterado();
    }

    bool NumeroRecusado(const QString &numero) override
    {
        R r = R::Vazio();
        r.id_lote = IdLote;
        NumeroAnimal(r) = numero;
        if (Operacao == 1)
            r.id_animal = IdAnimal;
        C animal;
        return animal.NumeroDuplicado(r);
    }

private:
    // The row as loaded for a change: what the window does not show is kept.
    R m_carregado = R::Vazio();
};
