/*
 * Declares the TETF control centre: the shared centre plus an Operações tab with the
 * aspiration-protocol button. It adds TETF-named aliases of the base's widgets and click handlers,
 * and overrides for each window and report the base opens.
 */
#pragma once

#include "control/ControleLotes.h"

// "TETF": the shared control centre over the TETF kind, with the page of the
// aspiration protocols (oocyte collections).
class TfrmControleTetf : public TfrmControleLotes
{
    Q_OBJECT
public:
    explicit TfrmControleTetf(QWidget *parent = nullptr);

    // Both pointers are set only in the constructor, which creates the tab and the button.
    QWidget *TabSheet1; // "Operações"
    QPushButton *btnProtocoloAspiracao;

    // Default member initializers run after the base constructor, so each alias copies the base's
    // pointer as it is at that point. A widget the base replaces later is not followed.
    QPushButton *const btnEnviarTetf1 = btnEnviarRodada1;
    SqlDataSet *const tbListaLotesTetf = tbListaLotes;
    DbGrid *const GridLotesTetf = GridLotes;
    SqlDataSet *const tbResumoLotesTetf = tbResumoLotes;
    QGroupBox *const gbResumoLoteTetf = gbResumoRodadas;
    DbGrid *const GridResumoLotesTetf = GridResumoRodadas;
    QPushButton *const btnSelectAllLotesTetf = btnSelectAllLotes;
    QPushButton *const btnClearSelectionLotesTetf = btnClearSelectionLotes;
    QGroupBox *const gbLotesTetfSelecionados = gbLotesSelecionados;
    QLabel *const lbQtdLotesTetfSelecionados = lbQtdLotesSelecionados;
    QPushButton *const btnMesclarLotesTetf = btnMesclarLotes;
    QPushButton *const btnNovoLoteTetf = btnNovoLote;
    QPushButton *const btnAlterarLoteTetf = btnAlterarLote;
    QPushButton *const btnExcluirLoteTetf = btnExcluirLote;
    QPushButton *const btnExportarLotesTetf = btnExportarLotes;
    QPushButton *const btnOperacoesLoteTetf = btnOperacoesLote;

    // These forward to the base handlers under the TETF names.
    void btnEnviarTetf1Click() { btnEnviarRodada1Click(); }
    void btnSelectAllLotesTetfClick() { btnSelectAllLotesClick(); }
    void btnClearSelectionLotesTetfClick() { btnClearSelectionLotesClick(); }
    void btnNovoLoteTetfClick() { btnNovoLoteClick(); }
    void btnAlterarLoteTetfClick() { btnAlterarLoteClick(); }
    void btnOperacoesLoteTetfClick() { btnOperacoesLoteClick(); }
    void btnMesclarLotesTetfClick() { btnMesclarLotesClick(); }
    void btnExcluirLoteTetfClick() { btnExcluirLoteClick(); }
    void btnExportarLotesTetfClick() { btnExportarLotesClick(); }
    // Opens the oocyte-collection list modally.
    void btnProtocoloAspiracaoClick();

protected:
    // Each override supplies the TETF window, register or report for a step the base drives.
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
};
