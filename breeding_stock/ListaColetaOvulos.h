/*
 * Declares the collection list window: a grid bound to one query, five action buttons with public
 * click handlers, and show/close hooks that open and close that query together with the shared
 * combo lists.
 */
#pragma once

#include "platform/Form.h"

class DbGrid;
class QPushButton;
class SqlDataSet;

// The oocyte collections ("Protocolos de Aspiração") with their means.
class TfrmListaColetaOvulos : public Form
{
    Q_OBJECT
public:
    explicit TfrmListaColetaOvulos(QWidget *parent = nullptr);

    // FormShow opens this query and FormClose closes it; the grid and every handler read its
    // current row.
    SqlDataSet *tbListaColetaOvulos;
    DbGrid *GridTouros;
    QPushButton *btnNovoLoteTetf;
    QPushButton *btnAlterarLoteTetf;
    QPushButton *btnExcluirLoteTetf;
    QPushButton *btnExportarExcel;
    QPushButton *btnDetalhes;

    void btnNovoLoteTetfClick();
    void btnAlterarLoteTetfClick();
    void btnExcluirLoteTetfClick();
    void btnExportarExcelClick();
    void btnDetalhesClick();

protected:
    void FormShow() override;
    void FormClose() override;

private:
    void AtualizarLista();
    // The aspiration report of the selected collection.
    void ExportarRelatorio();
    qint32 IdSelecionado() const;
};
