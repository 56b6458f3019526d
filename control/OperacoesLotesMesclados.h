#pragma once

#include "lots/LoteMesclado.h"
#include "platform/DateTime.h"
#include "platform/Form.h"
#include "platform/SqlDataSet.h"

#include <functional>

class DbGrid;
class QGroupBox;
class QLineEdit;
class QPushButton;

// "Selecionar Operações" of one merged lot of a kind: its member lots with their
// summaries, the generic operation its type allows and the protocols. The kind's
// opening row (TipoMesclado::abertura) opens the generic rounds and the protocol window.
class TfrmOperacoesLotesMesclados : public Form
{
    Q_OBJECT
public:
    TfrmOperacoesLotesMesclados(const TipoMesclado &tipo, QWidget *parent);
    ~TfrmOperacoesLotesMesclados() override;

    // Set by the caller before CarregarLote: the merged lot.
    qint32 IdLote = 0;
    // The caller's merged-lot row, handed unchanged to every work window.
    TFields DadosLote;

    QGroupBox *gbDadosLote;
    QLineEdit *edIdLote;
    QLineEdit *edNomeLote;
    QLineEdit *edNomeFazenda;
    QLineEdit *edNomeEstacao;
    SqlDataSet *tbResumoLotesMesclados;
    QGroupBox *gbResumoLotes;
    DbGrid *GridResumoLotesMesclados;
    // IATF shows the rounds and the diagnoses of the members in two further grids;
    // TETF shows them in the members' grid.
    QGroupBox *gbResumoRodadas = nullptr;
    DbGrid *GridResumoRodadas = nullptr;
    QGroupBox *gbResumoDg = nullptr;
    DbGrid *GridResumoDg = nullptr;
    QPushButton *btnDgGenerico;
    QPushButton *btnGenerico; // btnIatfGenerico, btnTetfGenerico
    QPushButton *btnProtocoloPadrao;

    void CarregarLote(const TFields &DadosLote);

    void btnDgGenericoClick();
    void btnGenericoClick();
    void btnProtocoloPadraoClick();
    void GridResumoLotesMescladosEditButtonClick(int coluna);

    // Display of the member summaries.
    static QString tbResumoLotesMescladosorigem_pre_loteGetText(const TField &Sender);

    // False only while a generic import runs: the window cannot be closed meanwhile.
    bool PodeFechar() const { return m_podeFechar; }

protected:
    bool FormCloseQuery() override;
    void FormClose() override;

private:
    // Asks every member in list order; the first one that has the other generic
    // round refuses. A check that fails stops the operation too.
    bool VerificarMembros(bool dgGenerico, TDateTime *dataProposta);
    // Runs a generic import with closing blocked; false (after its box) when it failed.
    bool Importar(const std::function<void()> &importar);

    const TipoMesclado &m_tipo;
    bool m_podeFechar = true;
};
