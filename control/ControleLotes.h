#pragma once

#include "lots/LoteMesclado.h"
#include "platform/Form.h"
#include "platform/SqlDataSet.h"

#include <QVector>

#include <functional>

#include <memory>

class DbGrid;
class DbLookupCombo;
class QGridLayout;
class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;
class TRelatorioLotes;

using TArrLotes = QVector<qint32>;

// What the control centres of the lot kinds differ in, besides the windows they open.
struct TipoControle
{
    const TipoMesclado *mesclado; // its lot kind too
    const char *nome; // objectName: "frmControleIatf"
    // The lookups the centre opens when shown (its windows rely on them) and closes
    // when it closes; the first one lists the farms of the filter.
    QList<SqlDataSet *> (*lookups)();
    const char *nenhumAMesclar; // merging with no lot ticked
    bool animaisMantemSelecao = false; // TETF: "Animais" keeps the pre-lot ticks
};

// The control centre of a lot kind: pre-lots, lots and merged lots of one farm and
// breeding season, and every piece of work that starts from them. The kind's window
// adds its own pages and buttons and opens the kind's windows (the hooks below).
class TfrmControleLotes : public Form
{
    Q_OBJECT
public:
    TfrmControleLotes(const TipoControle &tipo, QWidget *parent);
    ~TfrmControleLotes() override;

    DbLookupCombo *cbFazendas;
    DbLookupCombo *cbEstacoes;
    QPushButton *btnListarLotes;
    QTabWidget *PageControl1;
    QWidget *TabSheet2; // pre-lots
    QWidget *TabSheet3; // lots
    QWidget *TabSheet5; // merged lots

    // Pre-lots
    SqlDataSet *tbListaPreLotes;
    DbGrid *GridPreLotes;
    QPushButton *btnSelectAllPreLotes;
    QPushButton *btnClearSelectionPreLotes;
    QGroupBox *gbPreLotesSelecionados;
    QLabel *lbQtdPreLotesSelecionados;
    QPushButton *btnNovoPreLote;
    QPushButton *btnAlterarPreLote;
    QPushButton *btnExcluirPreLote;
    QPushButton *btnEnviarRodada1; // "Enviar p/ IATF1", "Enviar p/ TETF1"
    QPushButton *btnExportarPreLotes;
    QPushButton *btnAnimaisPreLote;

    // Lots
    SqlDataSet *tbListaLotes;
    DbGrid *GridLotes;
    SqlDataSet *tbResumoLotes;
    // IATF: rounds and diagnoses in two grids; TETF: one grid with both.
    QGroupBox *gbResumoRodadas;
    DbGrid *GridResumoRodadas;
    QGroupBox *gbResumoDg = nullptr;
    DbGrid *GridResumoDg = nullptr;
    QWidget *resumoLotes; // the summary area under the lot list
    QGridLayout *layoutResumoLotes;
    QPushButton *btnSelectAllLotes;
    QPushButton *btnClearSelectionLotes;
    QGroupBox *gbLotesSelecionados;
    QLabel *lbQtdLotesSelecionados;
    QPushButton *btnMesclarLotes;
    QPushButton *btnNovoLote;
    QPushButton *btnAlterarLote;
    QPushButton *btnExcluirLote;
    QPushButton *btnExportarLotes;
    QPushButton *btnLocalizarAnimaisFazenda;
    QPushButton *btnOperacoesLote;

    // Merged lots
    SqlDataSet *tbListaLotesMesclados;
    DbGrid *GridLotesMesclados;
    SqlDataSet *tbResumoLotesMesclados;
    QGroupBox *gbResumoLotesMesclados;
    DbGrid *GridResumoLotesMesclados;
    QPushButton *btnExcluirResumoMesclado;
    QPushButton *btnExcluirLoteMesclado;
    QPushButton *btnOperacoesLoteMesclado;

    SqlDataSet *tbUploadsIatf; // the pending uploads of the kind's lots

    int IdEstacaoPadrao = -1;

    void btnListarLotesClick();
    void cbFazendasChange();
    void cbEstacoesChange();

    void btnSelectAllPreLotesClick();
    void btnClearSelectionPreLotesClick();
    void btnSelectAllLotesClick();
    void btnClearSelectionLotesClick();

    void btnNovoPreLoteClick();
    void btnAlterarPreLoteClick();
    void btnEnviarRodada1Click();
    void btnAnimaisPreLoteClick();
    void btnNovoLoteClick();
    void btnAlterarLoteClick();
    void btnOperacoesLoteClick();
    void btnLocalizarAnimaisFazendaClick();
    void btnMesclarLotesClick();
    void btnOperacoesLoteMescladoClick();

    void btnExcluirPreLoteClick();
    void btnExcluirLoteClick();
    void btnExcluirLoteMescladoClick();
    void btnExcluirResumoMescladoClick();

    void btnExportarPreLotesClick();
    void btnExportarLotesClick();

    bool PossuiUploadPendente(qint32 idLote);

protected:
    void FormShow() override;
    void FormClose() override;

    // The kind's windows, each created with the centre as owner and shown modally.
    // Pre-lot and lot registers: modo 0 new (IdEstacaoPadrao proposed), 1 change id.
    virtual void AbrirCadastroPreLote(int modo, qint32 id) = 0;
    virtual void AbrirCadastroLote(int modo, qint32 id) = 0;
    // The pre-lot's animals.
    virtual void AbrirAnimaisPreLote(qint32 id, const TFields &preLote) = 0;
    // Sending a pre-lot to round 1 as one unit, unless it is a lot already; failures
    // are raised.
    virtual void EnviarPreLote(qint32 id) = 0;
    virtual void AbrirOperacoesLote(qint32 id, const TFields &lote) = 0;
    virtual void LocalizarAnimaisFazenda(const TFields &lote) = 0;
    // The merged-lot register (modo 0); true when it saved.
    virtual bool AbrirCadastroMesclado(const TArrLotes &lotes, qint32 fazenda, qint32 estacao) = 0;
    virtual void AbrirOperacoesMesclado(qint32 id, const TFields &mesclado) = 0;
    virtual std::unique_ptr<TRelatorioLotes> RelatorioPreLotes() const = 0;
    virtual std::unique_ptr<TRelatorioLotes> RelatorioLotes() const = 0;
    // What a list of the kind adds to closing and listing (IATF: diagnosis-only lots).
    virtual void FecharListasProprias() {}
    virtual void ListarProprias(qint32, qint32) {}

    void AtualizarCombos();
    // Re-reads a list and goes back to its row number.
    static void Atualizar(SqlDataSet *lista);
    static void EscreverContador(QLabel *label, const DbGrid *grid);
    // The current row's id of a list, 0 when it is closed or empty.
    static qint32 IdAtual(const SqlDataSet *lista);
    // Deletes the ticked rows of a list, one unit each (the schema's triggers take the
    // dependent rows); a failure stops there with its message. False when nothing ran.
    bool ExcluirSelecionados(SqlDataSet *lista, DbGrid *grid, const QString &sqlDelete, bool verificarUploads);
    // The export buttons of the lists: nothing when the list is closed or empty.
    void ExportarMarcados(const SqlDataSet *lista, const DbGrid *grid, const QString &pergunta,
                          const QString &sucesso, const std::function<std::unique_ptr<TRelatorioLotes>()> &criar);

    // A page with a tick list: the grid, its selection buttons and counter, the action buttons.
    static QGridLayout *PaginaComMarcas(QWidget *page, DbGrid *grid, QPushButton *all, QPushButton *clear,
                                        QGroupBox *counter, const QList<QPushButton *> &acoes, QWidget *extra);
    // "Selecionados:" with its counter.
    static QGroupBox *Contador(QWidget *parent, const char *groupName, const char *labelName, QLabel *&label);
    static DbGrid *Grade(QWidget *parent, const char *name, SqlDataSet *dataSet);
    QGridLayout *m_botoesLotes;

private:
    void AtualizarPreLotes();
    void AtualizarLotes();
    void AtualizarLotesMesclados();
    void AtualizarQtdPreLotesSelecionados();
    void AtualizarQtdLotesSelecionados();
    void FecharListas();

    const TipoControle &m_tipo;
    QList<SqlDataSet *> m_lookups;
};

// The registers and operations windows of every kind share these members.
template <class Janela>
void AbrirCadastro(QWidget *dono, int modo, qint32 id, qint32 estacao)
{
    Janela frm(dono);
    frm.Operacao = modo;
    if (modo == 1)
        frm.IdLote = id;
    else
        frm.IdEstacaoPadrao = estacao;
    frm.ShowModal();
}

template <class Janela>
void AbrirOperacoes(QWidget *dono, qint32 id, const TFields &dados)
{
    Janela frm(dono);
    frm.IdLote = id;
    frm.CarregarLote(dados);
    frm.ShowModal();
}

template <class Janela>
bool AbrirCadastroMescladoDe(QWidget *dono, const TArrLotes &lotes, qint32 fazenda, qint32 estacao)
{
    Janela frm(dono);
    frm.Lotes = lotes;
    frm.IdFazenda = fazenda;
    frm.IdEstacaoMonta = estacao;
    return frm.ShowModal() == mrOk;
}
