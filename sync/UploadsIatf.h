/*
 * Declares the IATF upload window, with three tabs. Each tab has its own query-backed dataset,
 * grid and button row. Each tab's click handlers call the base window's shared select-all, clear,
 * upload and remove routines, passing that tab's Pagina value. Only the IATF lots and
 * diagnosis-only tabs have a remove button. The no-diagnosis permission checkbox is declared with
 * the IATF lots tab's controls.
 */
#pragma once

#include "sync/JanelaUploads.h"

class QCheckBox;

// "Uploads - IATF": the queued operations of IATF lots, the IATF pre-lots and the
// queued diagnoses of diagnosis-only lots, each page a ticked list sent by its
// upload worker.
class TfrmUploadsIatf : public TJanelaUploads
{
    Q_OBJECT
public:
    explicit TfrmUploadsIatf(QWidget *parent = nullptr);

    QTabWidget *PageControl1;
    QWidget *TabSheet1;
    QWidget *TabSheet2;
    QWidget *TabSheet3;

    SqlDataSet *tbUploadsLotesIatf;
    SqlDataSet *tbUploadsPreLotesIatf;
    SqlDataSet *tbUploadsLotesApenasDg;
    DbGrid *GridUploadsIatf;
    DbGrid *GridUploadsPreLotes;
    DbGrid *GridUploadsApenasDg;

    QPushButton *btnSelectAllLotesIatf;
    QPushButton *btnClearSelectionLotesIatf;
    QPushButton *bnUploadLotesIatf;
    QPushButton *btnRemoveLotesIatf;
    // Declared only among the IATF lots tab's controls; the other two tabs have no such checkbox.
    QCheckBox *chkPermissaoSemDg;

    QPushButton *btnSelectAllPreLotes;
    QPushButton *btnClearSelectionPreLotes;
    QPushButton *bnUploadPreLotes;

    QPushButton *btnSelectAllApenasDg;
    QPushButton *btnClearSelectionApenasDg;
    QPushButton *bnUploadLotesApenasDg;
    QPushButton *btnRemoveLotesApenasDg;

    void btnSelectAllLotesIatfClick() { SelecionarTodos(m_lotesIatf); }
    void btnSelectAllPreLotesClick() { SelecionarTodos(m_preLotes); }
    void btnSelectAllApenasDgClick() { SelecionarTodos(m_apenasDg); }
    void btnClearSelectionLotesIatfClick() { LimparSelecao(m_lotesIatf); }
    void btnClearSelectionPreLotesClick() { LimparSelecao(m_preLotes); }
    void btnClearSelectionApenasDgClick() { LimparSelecao(m_apenasDg); }
    void bnUploadLotesIatfClick() { Upload(m_lotesIatf); }
    void bnUploadPreLotesClick() { Upload(m_preLotes); }
    void bnUploadLotesApenasDgClick() { Upload(m_apenasDg); }
    void btnRemoveLotesIatfClick() { Retirar(m_lotesIatf); }
    void btnRemoveLotesApenasDgClick() { Retirar(m_apenasDg); }

private:
    // Each Pagina bundles what the base routines need for one tab. The handlers above differ only
    // in which of these three they pass.
    Pagina m_lotesIatf;
    Pagina m_preLotes;
    Pagina m_apenasDg;
};
