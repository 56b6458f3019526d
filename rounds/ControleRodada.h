#pragma once

#include "core/ConfiguracaoSistema.h"
#include "core/Gerais.h"
#include "platform/DadosLote.h"
#include "rounds/UploadsPendentes.h"
#include "platform/Form.h"
#include "platform/SqlDataSet.h"

class DbGrid;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

// What one round's work window is made of, a row of a kind's rounds table
// (kRodadasIatf, kRodadasTetf); the rest is shared.
struct RodadaControle
{
    int numero;                  // IATF 1..5, TETF 1..4
    const char *tabela;          // "tb_iatf2", "tb_tetf2": the rows a delete removes
    const char *lista;           // "view_lista_iatf2"
    const char *tabelaProtocolo; // "tb_protocolos_iatf2"
    int tipoRodada;              // round code of the bulk change and discard: IATF 2..6, TETF 12..15
    int tipoProtocolo;           // protocol-table code: IATF 0..4, TETF 0..3
    // A list over several lots (the generic IATF of a merged lot) says so here.
    const char *colunaLote = "id_lote"; // the list's key column
    bool protocoloLote = true;          // rounds 2 to 5 edit the lot's protocol
};
class TfrmControleRodada;

// One column of a round's list, after the tick column.
struct ColunaControleRodada
{
    const char *titulo;
    const char *campo;
    int largura;
    Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignVCenter;
    const char *formato = nullptr;
};

// The windows a lot kind's work window opens through its own call sites: the shared
// window reaches a kind's windows only through this table (kJanelasIatf, kJanelasTetf).
struct JanelasControleRodada
{
    void (*animal)(TfrmControleRodada &frm, int operacao, qint32 idAnimal);
    void (*alterarSelecionados)(TfrmControleRodada &frm, const TArrInteger &ids);
    void (*protocoloSelecionados)(TfrmControleRodada &frm, const TArrInteger &ids);
    void (*protocoloLote)(TfrmControleRodada &frm);
    void (*localizarAnimaisFazenda)(TfrmControleRodada &frm);
    void (*localizarAnimal)(TfrmControleRodada &frm);
};

// What a lot kind changes in the round work window: names, list, the first round's
// counter, the upload queue and the windows it opens. Each kind's row lives with its
// rounds (kControleRodadaIatf in iatf/rounds, kControleRodadaTetf in tetf/rounds).
struct TipoControleRodada
{
    const char *sigla; // "Iatf": object names; "IATF2" in the caption; "Animais sem Iatf:"
    QList<ColunaControleRodada> colunas;
    int larguraMarca; // the tick column
    int largura, altura;
    // The "Ordem:" choice between entry order and number (the rounds' "sequencia").
    bool ordemLancamento;
    // New, change and the lot search first untick every row.
    bool desmarcaAoAbrir;
    // Round 1: the lot's animals still lacking the round's work, one count column.
    const char *sqlPendentes;
    const char *campoPendentes;
    // The queue where the delete, inside its unit, queues the round that holds the animal's row.
    const TFilaUpload &fila;
    const JanelasControleRodada *janelas;
};

// The work window of one round of a lot of any kind (IATF, TETF, the generic round of
// a merged lot): the lot's animals of the round with their counters and ticks, the
// delete of ticked animals and the openers of the round's animal windows.
// TfrmControleIatf1..5 and TfrmControleTetf1..4 are this window for their kind and round.
class TfrmControleRodada : public Form, public TDadosLote
{
    Q_OBJECT
public:
    TfrmControleRodada(const TipoControleRodada &tipo, const RodadaControle &rodada, QWidget *parent);
    ~TfrmControleRodada() override;

    const RodadaControle &Rodada() const { return m_rodada; }
    const TipoControleRodada &Tipo() const { return m_tipo; }

    // Set by the caller before CarregarLote.
    qint32 IdLote = 0;
    TFields DadosLote;
    TRecordInventarios Inventarios;

    QPushButton *btnSelectAllAnimais;
    QPushButton *btnClearSelectionAnimais;
    QGroupBox *gbSelecionados;
    QLabel *lbQtdSelecionados;
    QPushButton *btnAlterarSelecionados;
    QPushButton *btnAlterarProtocoloSelecionados;
    SqlDataSet *tbListaAnimais; // "tbListaAnimaisIatfN"
    DbGrid *GridAnimais;
    QPushButton *btnNovoAnimal;
    QPushButton *btnExcluirAnimal;
    QGroupBox *gbQtdAnimais;
    QLabel *lbQtdAnimais;
    QComboBox *cbSequencia; // null where the kind has no entry order
    QPushButton *btnLocalizarAnimaisFazenda;
    // Rounds 2 to 5.
    QPushButton *btnProtocoloLote = nullptr;
    SqlDataSet *tbProtocolo = nullptr; // "tbProtocoloIatfN"
    // Round 1; the counter's object names follow the kind ("lbAnimaisSemIatf",
    // "lbAnimaisSemTetf"), and each kind's first round names the members its way.
    QPushButton *btnLocalizarAnimal = nullptr;
    QGroupBox *gbAnimaisSemRodada = nullptr;
    QLabel *lbAnimaisSemRodada = nullptr;
    SqlDataSet *tbResumoRodada1 = nullptr;

    void CarregarLote(const TFields &DadosLote);
    // Re-reads the list keeping the current row and the ticks; redraws the counters.
    void AtualizarGrade();
    bool PossuiProtocolo();

    void btnSelectAllAnimaisClick();
    void btnClearSelectionAnimaisClick();
    void btnAlterarSelecionadosClick();
    void btnAlterarProtocoloSelecionadosClick();
    void btnExcluirAnimalClick();
    void btnNovoAnimalClick();
    void btnProtocoloLoteClick();
    void btnLocalizarAnimaisFazendaClick();
    void btnLocalizarAnimalClick();
    void cbSequenciaSelect();
    void GridAnimaisCellClick(int coluna);
    void GridAnimaisDblClick();

protected:
    void FormClose() override;
    bool FormKeyDown(QKeyEvent *event) override;

private:
    // The ids of the ticked animals in list order; empty after the message.
    TArrInteger ColetarSelecionados();
    void EscreverSelecionados();
    void EscreverQtdAnimais();
    void EscreverAnimaisSemRodada();
    // The windows this one opens; each one is in one place.
    virtual void AbrirAnimal(int operacao, qint32 idAnimal);
    // Inside the delete's unit, before the animal's row goes: the upload queue row.
    virtual void RegistrarExclusao(qint32 idAnimal);
    void AbrirAlterarSelecionados(const TArrInteger &ids);
    void AbrirProtocoloSelecionados(const TArrInteger &ids);
    void AbrirProtocoloLote();
    void AbrirLocalizarAnimaisFazenda();

    const RodadaControle &m_rodada;
    const TipoControleRodada &m_tipo;
};
