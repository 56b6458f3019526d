#pragma once

#include "platform/DateTime.h"
#include "platform/Form.h"
#include "platform/SqlDataSet.h"

#include <functional>

class DbGrid;
class QGroupBox;
class QLineEdit;
class QPushButton;

// "Selecionar Operações" of one merged IATF lot: its member lots with their
// summaries, the generic operation its type allows and the protocols.
class TfrmOperacoesLotesMescladosIatf : public Form
{
    Q_OBJECT
public:
    explicit TfrmOperacoesLotesMescladosIatf(QWidget *parent = nullptr);
    ~TfrmOperacoesLotesMescladosIatf() override;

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
    QGroupBox *gbResumoIatf;
    DbGrid *GridResumoIatf;
    QGroupBox *gbResumoDg;
    DbGrid *GridResumoDg;
    QPushButton *btnDgGenerico;
    QPushButton *btnIatfGenerico;
    QPushButton *btnProtocoloPadrao;

    void CarregarLote(const TFields &DadosLote);

    void btnDgGenericoClick();
    void btnIatfGenericoClick();
    void btnProtocoloPadraoClick();
    void GridResumoLotesMescladosEditButtonClick(int coluna);

    // Display of the member summaries.
    static QString tbResumoLotesMescladosqtd_iatf1GetText(const TField &Sender);
    static QString tbResumoLotesMescladosdata_iatf1GetText(const TField &Sender);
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
    void AbrirProtocolo(qint32 idLote, int tipoProtocolo, const TFields &dados);

    bool m_podeFechar = true;
};
