#pragma once

#include "platform/DateTime.h"
#include "platform/Form.h"
#include "platform/SqlDataSet.h"

class DbGrid;
class QGroupBox;
class QLineEdit;
class QPushButton;

// "Selecionar Operações" of one diagnosis-only lot: the date and count of each
// diagnosis and one button per diagnosis, whose rules live in the button itself.
class TfrmOperacoesLotesApenasDg : public Form
{
    Q_OBJECT
public:
    explicit TfrmOperacoesLotesApenasDg(QWidget *parent = nullptr);
    ~TfrmOperacoesLotesApenasDg() override;

    // Set by the caller before CarregarLote.
    qint32 IdLote = 0;
    // The caller's lot row, handed unchanged to every work window.
    TFields DadosLote;

    QGroupBox *gbDadosLote;
    QLineEdit *edIdLote;
    QLineEdit *edNomeLote;
    QLineEdit *edNomeFazenda;
    QLineEdit *edNomeEstacao;
    SqlDataSet *tbResumoLote;
    QGroupBox *gbResumoLote;
    DbGrid *GridResumoLotesIatf;
    QPushButton *btnDg1;
    QPushButton *btnDg2;
    QPushButton *btnDg3;
    QPushButton *btnDg4;

    void CarregarLote(const TFields &DadosLote);

    void btnDg1Click() { AbrirDg(1); }
    void btnDg2Click() { AbrirDg(2); }
    void btnDg3Click() { AbrirDg(3); }
    void btnDg4Click() { AbrirDg(4); }

    // Display of the summary: a count above 0 or "-"; a date or "-".
    static QString tbResumoLoteqtd_dg1GetText(const TField &Sender);
    static QString tbResumoLotedata_dg1GetText(const TField &Sender);

    // The refusal of diagnosis N (1..4) for a lot with these counts, or empty when allowed.
    static QString Recusa(int rodada, int qtdDg1, int qtdDg2, int qtdDg3, int qtdDg4);

protected:
    void FormClose() override;

private:
    void AbrirDg(int rodada);
};
