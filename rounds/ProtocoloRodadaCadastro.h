#pragma once

#include "core/Gerais.h"
#include "rounds/AcoesRodada.h"
#include "rounds/ProtocoloRodada.h"
#include "platform/Form.h"
#include "platform/SqlDataSet.h"

class DateEdit;
class DbLookupCombo;
class QGroupBox;
class QLineEdit;
class QPushButton;
class TimeEdit;

// The protocol windows of the rounds, both kinds: the lot's protocol of a round
// ("Protocolo - IATF" / "Protocolo - TETF", with the lot's group), or one protocol
// written onto the animals ticked in a round's work form ("Alterar Protocolo",
// starting from the lot's protocol of the round, which it does not change).
// The opener sets IdLote, TipoProtocolo (and IdsAnimais); OK means it was written.
class TfrmProtocoloRodada : public Form
{
    Q_OBJECT
public:
    TfrmProtocoloRodada(const TTipoAcoesRodada &tipo, bool selecionados, QWidget *parent);
    ~TfrmProtocoloRodada() override;

    qint32 IdLote = 0;
    int TipoProtocolo = 0;
    TArrInteger IdsAnimais;

    // Shows the caller's lot row (id_lote, nome_lote, nome_fazenda); lot window only.
    void CarregarLote(const TFields &DadosLote);

    QGroupBox *gbDadosLote = nullptr; // lot window only
    QLineEdit *edIdLote = nullptr;
    QLineEdit *edNomeLote = nullptr;
    QLineEdit *edNomeFazenda = nullptr;
    DateEdit *edData;
    TimeEdit *edHora;
    QGroupBox *gbProtocolo;
    DbLookupCombo *cbProtocolosPadrao;
    QPushButton *btnAtualizarProtocolo;
    TPaginasProtocolo *pcProtocolo;
    QPushButton *btnGravar;
    QPushButton *btnCancelar;

    void btnGravarClick();
    void btnCancelarClick();
    void btnAtualizarProtocoloClick();

protected:
    void FormShow() override;
    void FormClose() override;
    // The lot's protocol of the round into the controls.
    virtual void CarregarProtocolo() = 0;
    // The controls into the kind's record, written onto the lot's row or the animals.
    virtual void Gravar() = 0;

    bool Selecionados() const { return m_selecionados; }
    // The lot whose protocol is the starting point; 0 when there is none to read.
    qint32 LoteDoProtocolo();
    void MostrarData(TDateTime data, TDateTime hora);
    void LerData(TDateTime &data, TDateTime &hora) const;

private:
    QList<SqlDataSet *> listas() const;
    void fecharListas();

    const TTipoAcoesRodada &m_tipo;
    const bool m_selecionados;
    bool m_listasAbertas = false;
};

// What the window template needs of a kind's protocol record (specialised beside
// each kind's windows).
template <class R>
struct TProtocoloDaJanela;

// One kind's protocol windows: R its record, P its protocol class, U its worker.
template <class R, class P, class U>
class TfrmProtocoloRodadaDe : public TfrmProtocoloRodada
{
public:
    using Tr = TProtocoloDaJanela<R>;
    TfrmProtocoloRodadaDe(const TTipoAcoesRodada &tipo, bool selecionados, QWidget *parent)
        : TfrmProtocoloRodada(tipo, selecionados, parent), Registro(Tr::Vazio())
    {
    }

    R Registro;

    void PreencherRegistro()
    {
        Registro = Tr::Vazio();
        Registro.id_lote = IdLote;
        LerData(Tr::Data(Registro), Tr::Hora(Registro));
        pcProtocolo->LerProtocolo(Registro);
        Tr::LerGnrh(*pcProtocolo, Registro);
    }

protected:
    void CarregarProtocolo() override
    {
        {
            P protocolo;
            protocolo.TipoProtocolo = TipoProtocolo;
            const qint32 lote = LoteDoProtocolo();
            Registro = lote != 0 ? protocolo.Carregar(lote) : Tr::Vazio();
        }
        MostrarData(Tr::Data(Registro), Tr::Hora(Registro));
        pcProtocolo->MostrarProtocolo(Registro);
        Tr::MostrarGnrh(*pcProtocolo, Registro);
    }

    void Gravar() override
    {
        PreencherRegistro();
        if (Selecionados()) {
            U update;
            update.TipoProtocolo = TipoProtocolo;
            update.IdsAnimais = IdsAnimais;
            Tr::Definir(update, Registro);
            update.Executar();
        } else {
            P protocolo;
            protocolo.TipoProtocolo = TipoProtocolo;
            protocolo.Alterar(Registro);
        }
    }
};
