/*
 * Declares the TETF upload window, with four tabs: lots, pre-lots, donors and oocyte collections.
 * Each tab's dataset, grid and buttons are public members. Its click handlers pass the tab's
 * Pagina value to the base window's shared select, clear, upload and remove routines. Only the
 * lots tab can remove entries, and only it carries the no-diagnosis permission checkbox.
 */
#pragma once

#include "sync/JanelaUploads.h"

class QCheckBox;

// "Uploads - TETF": the queued operations of TETF lots, the TETF pre-lots, the donors
// created here and the oocyte collections, each page a ticked list sent by its
// upload worker.
class TfrmUploadsTetf : public TJanelaUploads
{
    Q_OBJECT
public:
    explicit TfrmUploadsTetf(QWidget *parent = nullptr);

    QTabWidget *PageControl1;
    QWidget *TabSheet1;
    QWidget *TabSheet2;
    QWidget *TabSheet3;
    QWidget *TabSheet4;

    SqlDataSet *tbUploadsLotesTetf;
    SqlDataSet *tbUploadsPreLotesTetf;
    SqlDataSet *tbUploadsDoadoras;
    SqlDataSet *tbUploadsColetaOvulos;
    DbGrid *GridUploadsLotesTetf;
    DbGrid *GridUploadsPreLotes;
    DbGrid *GridUploadsDoadoras;
    DbGrid *GridUploadsColetaOvulos;

    QPushButton *btnSelectAllLotesTetf;
    QPushButton *btnClearSelectionLotesTetf;
    QPushButton *bnUploadLotesTetf;
    QPushButton *btnRemoveLotesTetf;
    QCheckBox *chkPermissaoSemDg;
    QPushButton *btnSelectAllPreLotes;
    QPushButton *btnClearSelectionPreLotes;
    QPushButton *bnUploadPreLotes;
    QPushButton *btnSelectAllDoadoras;
    QPushButton *btnClearSelectionDoadoras;
    QPushButton *bnUploadDoadoras;
    QPushButton *btnSelectAllColetaOvulos;
    QPushButton *btnClearSelectionColetaOvulos;
    QPushButton *bnUploadColetaOvulos;

    void btnSelectAllLotesTetfClick() { SelecionarTodos(m_lotes); }
    void btnSelectAllPreLotesClick() { SelecionarTodos(m_preLotes); }
    void btnSelectAllDoadorasClick() { SelecionarTodos(m_doadoras); }
    void btnSelectAllColetaOvulosClick() { SelecionarTodos(m_coletas); }
    void btnClearSelectionLotesTetfClick() { LimparSelecao(m_lotes); }
    void btnClearSelectionPreLotesClick() { LimparSelecao(m_preLotes); }
    void btnClearSelectionDoadorasClick() { LimparSelecao(m_doadoras); }
    void btnClearSelectionColetaOvulosClick() { LimparSelecao(m_coletas); }
    void bnUploadLotesTetfClick() { Upload(m_lotes); }
    void bnUploadPreLotesClick() { Upload(m_preLotes); }
    void bnUploadDoadorasClick() { Upload(m_doadoras); }
    void bnUploadColetaOvulosClick() { Upload(m_coletas); }
    // The only remove handler: no other tab offers removal.
    void btnRemoveLotesTetfClick() { Retirar(m_lotes); }

private:
    // One Pagina per tab, filled in the constructor after the grids and datasets it points to
    // exist.
    Pagina m_lotes;
    Pagina m_preLotes;
    Pagina m_doadoras;
    Pagina m_coletas;
};
