#pragma once

#include "platform/Form.h"

#include <QVector>

class DbEdit;
class DbGrid;
class DbLookupCombo;
class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;
class SqlDataSet;

using TArrLotes = QVector<qint32>;

// The IATF control centre: pre-lots, lots, diagnosis-only lots and merged lots of
// one farm and breeding season, and every piece of IATF work that starts from them.
class TfrmControleIatf : public Form
{
    Q_OBJECT
public:
    explicit TfrmControleIatf(QWidget *parent = nullptr);
    ~TfrmControleIatf() override;

    DbLookupCombo *cbFazendas;
    DbLookupCombo *cbEstacoes;
    QPushButton *btnListarLotes;
    QTabWidget *PageControl1;
    QWidget *TabSheet2;
    QWidget *TabSheet3;
    QWidget *TabSheet4;
    QWidget *TabSheet5;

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
    QPushButton *btnEnviarIatf1;
    QPushButton *btnExportarPreLotes;
    QPushButton *btnAnimaisPreLote;

    // Lots
    SqlDataSet *tbListaLotesIatf;
    DbGrid *GridLotesIatf;
    SqlDataSet *tbResumoLotesIatf;
    QGroupBox *gbResumoIatf;
    DbGrid *GridResumoIatf;
    QGroupBox *gbResumoDg;
    DbGrid *GridResumoDg;
    QGroupBox *GroupBox1;
    DbEdit *edQtdSemOrigem;
    QGroupBox *GroupBox2;
    DbEdit *edDataLibTouro;
    QPushButton *btnSelectAllLotesIatf;
    QPushButton *btnClearSelectionLotesIatf;
    QGroupBox *gbLotesIatfSelecionados;
    QLabel *lbQtdLotesIatfSelecionados;
    QPushButton *btnMesclarLotesIatf;
    QPushButton *btnNovoLoteIatf;
    QPushButton *btnAlterarLoteIatf;
    QPushButton *btnExcluirLoteIatf;
    QPushButton *btnExportarLotesIatf;
    QPushButton *btnDiarioIatf;
    QPushButton *btnResumoIatfDg;
    QPushButton *btnLocalizarAnimaisFazenda;
    QPushButton *btnOperacoesLoteIatf;

    // Diagnosis-only lots
    SqlDataSet *tbListaLotesApenasDg;
    DbGrid *GridLotesApenasDg;
    QPushButton *btnSelectAllApenasDg;
    QPushButton *btnClearSelectionApenasDg;
    QGroupBox *gbLotesApenasDgSelecionados;
    QLabel *lbQtdLotesApenasDgSelecionados;
    QPushButton *btnNovoLoteApenasDg;
    QPushButton *btnAlterarLoteApenasDg;
    QPushButton *btnExcluirLoteApenasDg;
    QPushButton *btnExportarLotesApenasDg;
    QPushButton *btnOperacoesApenasDg;

    // Merged lots
    SqlDataSet *tbListaLotesMesclados;
    DbGrid *GridLotesMesclados;
    SqlDataSet *tbResumoLotesMesclados;
    QGroupBox *gbResumoLotesMesclados;
    DbGrid *GridResumoLotesMesclados;
    QPushButton *btnExcluirResumoMesclado;
    QPushButton *btnExcluirLoteMesclado;
    QPushButton *btnOperacoesLoteMesclado;

    SqlDataSet *tbUploadsIatf;

    int IdEstacaoPadrao = -1;

    void btnListarLotesClick();
    void cbFazendasChange();
    void cbEstacoesChange();

    void btnSelectAllPreLotesClick();
    void btnClearSelectionPreLotesClick();
    void btnSelectAllLotesIatfClick();
    void btnClearSelectionLotesIatfClick();
    void btnSelectAllApenasDgClick();
    void btnClearSelectionApenasDgClick();

    void btnNovoPreLoteClick();
    void btnAlterarPreLoteClick();
    void btnEnviarIatf1Click();
    void btnAnimaisPreLoteClick();
    void btnNovoLoteIatfClick();
    void btnAlterarLoteIatfClick();
    void btnOperacoesLoteIatfClick();
    void btnLocalizarAnimaisFazendaClick();
    void btnNovoLoteApenasDgClick();
    void btnAlterarLoteApenasDgClick();
    void btnOperacoesApenasDgClick();
    void btnMesclarLotesIatfClick();
    void btnOperacoesLoteMescladoClick();

    void btnExcluirPreLoteClick();
    void btnExcluirLoteIatfClick();
    void btnExcluirLoteApenasDgClick();
    void btnExcluirLoteMescladoClick();
    void btnExcluirResumoMescladoClick();

    void btnExportarPreLotesClick();
    void btnExportarLotesIatfClick();
    void btnExportarLotesApenasDgClick();
    void btnResumoIatfDgClick();
    void btnDiarioIatfClick();

    bool PossuiUploadPendente(qint32 idLote);

protected:
    void FormShow() override;
    void FormClose() override;

private:
    void AtualizarCombos();
    void AtualizarPreLotes();
    void AtualizarLotesIatf();
    void AtualizarLotesApenasDg();
    void AtualizarLotesMesclados();
    void AtualizarQtdPreLotesSelecionados();
    void AtualizarQtdLotesIatfSelecionados();
    void AtualizarQtdLotesApenasDgSelecionados();
    void FecharListas();
    // Deletes the ticked rows of a list, one statement each; false when nothing was run.
    bool ExcluirSelecionados(SqlDataSet *lista, DbGrid *grid, const QString &sqlDelete, bool verificarUploads);

    QList<SqlDataSet *> m_lookups;
};
