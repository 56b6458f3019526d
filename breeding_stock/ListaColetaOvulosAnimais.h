#pragma once

#include "platform/Form.h"

class DbEdit;
class DbGrid;
class QGroupBox;
class QPushButton;
class SqlDataSet;
class TFields;

// The donor rows of one collection, with its totals.
class TfrmListaColetaOvulosAnimais : public Form
{
    Q_OBJECT
public:
    explicit TfrmListaColetaOvulosAnimais(QWidget *parent = nullptr);

    // Set by the collection list, then CarregarColeta with its selected row.
    qint32 IdColeta = 0;
    void CarregarColeta(const TFields &coleta);

    QGroupBox *gbProtocolo;
    DbEdit *edIdColeta;
    DbEdit *edDataColeta;
    DbEdit *edNomeFazenda;
    DbEdit *edNomeCliente;
    DbEdit *edTotalViaveis;
    DbEdit *edTotalGeral;
    SqlDataSet *tbListaColetaOvulosAnimais;
    SqlDataSet *tbSomaColetaOvulosAnimais;
    DbGrid *GridColetasAnimais;
    QPushButton *btnNovaColeta;
    QPushButton *btnAlterarColeta;
    QPushButton *btnExcluirColeta;

    void btnNovaColetaClick();
    void btnAlterarColetaClick();
    void btnExcluirColetaClick();

protected:
    void FormShow() override;
    void FormClose() override;

private:
    void AtualizarLista();
    void MostrarTotais();
};
