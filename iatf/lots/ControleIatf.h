/*
 * Declares the IATF control window as a subclass of the shared lot control form TfrmControleLotes.
 * It republishes the base's lot-list widgets under IATF names. It adds a second list for
 * diagnosis-only lots, edit boxes for the count without origin and the bull release date, and two
 * report buttons. It overrides the base's virtual hooks for opening lots, pre-lots and merged
 * lots, sending pre-lots, building reports and listing its own data. The Iatf-named click handlers
 * only forward to the base handlers; the diagnosis-only buttons have handlers of their own.
 */
#pragma once

#include "control/ControleLotes.h"

class DbEdit;

// The IATF control centre: the shared centre over the IATF kind, with the
// diagnosis-only lots, the lots' counts without origin and the IATF reports.
class TfrmControleIatf : public TfrmControleLotes
{
    Q_OBJECT
public:
    explicit TfrmControleIatf(QWidget *parent = nullptr);

    QWidget *TabSheet4;

    // Each alias is a const pointer copied from the base member when this object is constructed.
    // Base members are initialised first, so the copy holds whatever the base pointer held once
    // the base constructor finished. A later reassignment in the base would not reach the alias.
    QPushButton *const btnEnviarIatf1 = btnEnviarRodada1;
    SqlDataSet *const tbListaLotesIatf = tbListaLotes;
    DbGrid *const GridLotesIatf = GridLotes;
    SqlDataSet *const tbResumoLotesIatf = tbResumoLotes;
    QGroupBox *const gbResumoIatf = gbResumoRodadas;
    DbGrid *const GridResumoIatf = GridResumoRodadas;
    QPushButton *const btnSelectAllLotesIatf = btnSelectAllLotes;
    QPushButton *const btnClearSelectionLotesIatf = btnClearSelectionLotes;
    QGroupBox *const gbLotesIatfSelecionados = gbLotesSelecionados;
    QLabel *const lbQtdLotesIatfSelecionados = lbQtdLotesSelecionados;
    QPushButton *const btnMesclarLotesIatf = btnMesclarLotes;
    QPushButton *const btnNovoLoteIatf = btnNovoLote;
    QPushButton *const btnAlterarLoteIatf = btnAlterarLote;
    QPushButton *const btnExcluirLoteIatf = btnExcluirLote;
    QPushButton *const btnExportarLotesIatf = btnExportarLotes;
    QPushButton *const btnOperacoesLoteIatf = btnOperacoesLote;
    QGroupBox *GroupBox1;
    DbEdit *edQtdSemOrigem;
    QGroupBox *GroupBox2;
    DbEdit *edDataLibTouro;
    QPushButton *btnDiarioIatf;
    QPushButton *btnResumoIatfDg;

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

    // These handlers add no behaviour: each calls the base handler of the same action, so changing
    // a base handler changes the IATF one too.
    void btnEnviarIatf1Click() { btnEnviarRodada1Click(); }
    void btnSelectAllLotesIatfClick() { btnSelectAllLotesClick(); }
    void btnClearSelectionLotesIatfClick() { btnClearSelectionLotesClick(); }
    void btnNovoLoteIatfClick() { btnNovoLoteClick(); }
    void btnAlterarLoteIatfClick() { btnAlterarLoteClick(); }
    void btnOperacoesLoteIatfClick() { btnOperacoesLoteClick(); }
    void btnMesclarLotesIatfClick() { btnMesclarLotesClick(); }
    void btnExcluirLoteIatfClick() { btnExcluirLoteClick(); }
    void btnExportarLotesIatfClick() { btnExportarLotesClick(); }

    // Unlike the forwarders above, these are not inline; each pairs by name with a diagnosis-only
    // or report button declared above.
    void btnSelectAllApenasDgClick();
    void btnClearSelectionApenasDgClick();
    void btnNovoLoteApenasDgClick();
    void btnAlterarLoteApenasDgClick();
    void btnOperacoesApenasDgClick();
    void btnExcluirLoteApenasDgClick();
    void btnExportarLotesApenasDgClick();
    void btnResumoIatfDgClick();
    void btnDiarioIatfClick();

protected:
    // Each of these overrides a virtual of TfrmControleLotes, so a call made through the base type
    // runs the IATF version here.
    void FormShow() override;
    void AbrirCadastroPreLote(int modo, qint32 id) override;
    void AbrirCadastroLote(int modo, qint32 id) override;
    void AbrirAnimaisPreLote(qint32 id, const TFields &preLote) override;
    void EnviarPreLote(qint32 id) override;
    void AbrirOperacoesLote(qint32 id, const TFields &lote) override;
    void LocalizarAnimaisFazenda(const TFields &lote) override;
    bool AbrirCadastroMesclado(const TArrLotes &lotes, qint32 fazenda, qint32 estacao) override;
    void AbrirOperacoesMesclado(qint32 id, const TFields &mesclado) override;
    std::unique_ptr<TRelatorioLotes> RelatorioPreLotes() const override;
    std::unique_ptr<TRelatorioLotes> RelatorioLotes() const override;
    // FecharListasProprias and ListarProprias form a pair for the lists this class adds;
    // ListarProprias takes a farm id and a season id.
    void FecharListasProprias() override;
    void ListarProprias(qint32 fazenda, qint32 estacao) override;

private:
    void AtualizarQtdLotesApenasDgSelecionados();
};
