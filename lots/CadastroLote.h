#pragma once

#include "lots/ProtocoloLote.h"
#include "lots/RegistroLote.h"
#include "platform/Form.h"

class DateEdit;
class DbLookupCombo;
class DigitsEdit;
class QCheckBox;
class SqlDataSet;
class QGroupBox;
class QPushButton;
class TimeEdit;
class UpperEdit;

// What the registers of IATF and TETF lots and pre-lots differ in; the rest of
// the window is the same for the four.
struct TipoCadastroLote
{
    const char *nomeJanela; // objectName: "frmLotesTetfCadastro"
    const char *titulo; // "Lote - TETF"
    const char *nomeData; // the date the protocol leads up to: "edDataTransferencia"
    const char *rotuloData; // "Data Transferência:"
    const char *nomeHora;
    const char *rotuloHora;
    const char *faltaData; // shown by "Atualizar p/ o lote" without that date
    const char *pergunta; // "Confirma atualizar o protocolo do lote?"
    bool preLote; // the pre-lots ask whether the bull is given per animal
    bool comGnrh; // TETF protocols have a GnRH page
    TPaginasProtocolo::CarregarPadrao carregarPadrao;
    bool protocoloAntesDosDias = false; // TETF: Enter reaches the standard protocol before the days to the bull
    bool gruposNasPaginas = false; // TETF: each protocol page names its step in a group ("Início:")
    // The lists the window offers whole when shown (a window opened before may have
    // left one filtered).
    QList<SqlDataSet *> (*listasSemFiltro)() = nullptr;
};

// Entry and change of one lot or pre-lot created on this computer, with its protocol.
// Operacao 0 inserts, 1 changes IdLote; any other value saves nothing.
class TfrmCadastroLote : public Form
{
    Q_OBJECT
public:
    TfrmCadastroLote(const TipoCadastroLote &tipo, QWidget *parent);

    // Set by the opener before ShowModal.
    int Operacao = 0;
    qint32 IdLote = 0;
    qint32 IdEstacaoPadrao = 0;

    DbLookupCombo *cbFazendas;
    DbLookupCombo *cbEstacoesMonta;
    UpperEdit *edNomeLote;
    DigitsEdit *edQtdAnimais;
    DbLookupCombo *cbRacas;
    DbLookupCombo *cbCategoriasParto;
    DateEdit *edData; // named after the kind's date: edDataInseminacao, edDataTransferencia
    TimeEdit *edHora;
    DateEdit *edDataMediaParto;
    DbLookupCombo *cbProgramasFomento;
    DigitsEdit *edDiasLibTouro;
    QCheckBox *chkInformarTouro = nullptr; // pre-lots only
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

    // The record class's save (Operacao 0 insert, 1 change) and load, by the kind.
    virtual void Gravar() = 0;
    virtual void CarregarRegistro() = 0;

    // Controls <-> the parts every kind has. A stored description longer than the box
    // is shown and kept whole; a changed one is taken trimmed.
    void LerCabecalho(TRecordCabecalhoLote &r, const QString &nomeGuardado) const;
    void MostrarCabecalho(const TRecordCabecalhoLote &r);
    void LerData(TDateTime &data, TDateTime &hora) const;
    void MostrarData(TDateTime data, TDateTime hora);
    qint32 DiasLibTouro() const;
    void MostrarDiasLibTouro(qint32 dias);
    qint32 InformarTouro() const; // 1 when ticked, or the stored code while the box is left alone
    void MostrarInformarTouro(qint32 informar);

private:
    const TipoCadastroLote &m_tipo;
};

// The register of record kind R saved through its record class C.
template <class R, class C>
class TCadastroLote : public TfrmCadastroLote
{
public:
    using TfrmCadastroLote::TfrmCadastroLote;

    R Registro;
    decltype(R::protocolo) Protocolo;

protected:
    void Gravar() override
    {
        PreencherRegistro();
        C registro;
        if (Operacao == 0)
            registro.Inserir(Registro);
        else
            registro.Alterar(Registro);
    }

    void CarregarRegistro() override
    {
        {
            C registro;
            m_carregado = registro.Carregar(IdLote);
        }
        Registro = m_carregado;
        Protocolo = Registro.protocolo;
        MostrarCabecalho(Registro);
        if constexpr (requires { Registro.informar_touro; }) {
            MostrarDiasLibTouro(Protocolo.dias_lib_touro);
            MostrarInformarTouro(Registro.informar_touro);
        } else {
            MostrarDiasLibTouro(Registro.dias_lib_touro);
        }
        MostrarData(DataEvento(Protocolo), HoraEvento(Protocolo));
        pcProtocolo->MostrarProtocolo(Protocolo);
        if constexpr (std::is_base_of_v<TEtapaGnrh, decltype(Protocolo)>)
            pcProtocolo->MostrarGnrh(Protocolo);
    }

    void PreencherRegistro()
    {
        Registro = R::Vazio();
        Protocolo = decltype(Protocolo)();
        Protocolo.uso_implante = -1;
        Protocolo.estimulo_folicular_final = QStringLiteral("N");
        if (Operacao == 1) {
            Registro.id = IdLote;
            // Columns the window does not show keep what is stored.
            if constexpr (requires { Registro.origem_pre_lote; })
                Registro.origem_pre_lote = m_carregado.origem_pre_lote;
        }
        LerCabecalho(Registro, Operacao == 1 ? m_carregado.nome_lote : QString());
        LerData(DataEvento(Protocolo), HoraEvento(Protocolo));
        pcProtocolo->LerProtocolo(Protocolo);
        if constexpr (std::is_base_of_v<TEtapaGnrh, decltype(Protocolo)>)
            pcProtocolo->LerGnrh(Protocolo);
        if constexpr (requires { Registro.informar_touro; }) {
            Protocolo.dias_lib_touro = DiasLibTouro();
            Registro.informar_touro = InformarTouro();
        } else {
            Registro.dias_lib_touro = DiasLibTouro();
        }
        Registro.protocolo = Protocolo;
    }

private:
    R m_carregado = R::Vazio();
};
