#pragma once

#include "platform/DateTime.h"
#include "platform/Form.h"
#include "platform/SqlDataSet.h"

class DbEdit;
class DbGrid;
class QGroupBox;
class QLineEdit;
class QPushButton;

// "Selecionar Operações" of one IATF lot: its summary by round, its pending
// uploads and one button per round. Every button asks the operation rules first.
class TfrmOperacoesLotesIatf : public Form
{
    Q_OBJECT
public:
    explicit TfrmOperacoesLotesIatf(QWidget *parent = nullptr);
    ~TfrmOperacoesLotesIatf() override;

    // Set by the caller before CarregarLote.
    qint32 IdLote = 0;
    // The caller's lot row, handed unchanged to every work window.
    TFields DadosLote;

    QGroupBox *gbDadosLote;
    QLineEdit *edIdLote;
    QLineEdit *edNomeLote;
    QLineEdit *edNomeFazenda;
    QLineEdit *edNomeEstacao;
    DbEdit *edDataLibTouro;
    SqlDataSet *tbResumoLote;
    QGroupBox *gbResumoIatf;
    DbGrid *GridResumoIatf;
    QGroupBox *gbResumoDg;
    DbGrid *GridResumoDg;
    SqlDataSet *tbResumoUploads;
    QGroupBox *gbUploadsPendentes;
    DbGrid *GridUploadsPendentes;
    QPushButton *btnIatf1;
    QPushButton *btnIatf2;
    QPushButton *btnIatf3;
    QPushButton *btnIatf4;
    QPushButton *btnIatf5;
    QPushButton *btnDg1;
    QPushButton *btnDg2;
    QPushButton *btnDg3;
    QPushButton *btnDg4;
    QPushButton *btnDg5;

    void CarregarLote(const TFields &DadosLote);

    void btnIatf1Click() { AbrirIatf(1); }
    void btnIatf2Click() { AbrirIatf(2); }
    void btnIatf3Click() { AbrirIatf(3); }
    void btnIatf4Click() { AbrirIatf(4); }
    void btnIatf5Click() { AbrirIatf(5); }
    void btnDg1Click() { AbrirDg(1); }
    void btnDg2Click() { AbrirDg(2); }
    void btnDg3Click() { AbrirDg(3); }
    void btnDg4Click() { AbrirDg(4); }
    void btnDg5Click() { AbrirDg(5); }

    // Display of the summary: a count above 0 or "-"; a date or "-".
    static QString tbResumoLoteqtd_iatf1GetText(const TField &Sender);
    static QString tbResumoLotedata_iatf1GetText(const TField &Sender);

protected:
    void FormShow() override;

private:
    bool Permitido(bool iatf, int rodada);
    void AbrirIatf(int rodada);
    void AbrirDg(int rodada);
    // The work windows of the rounds and the diagnosis openers hook in here.
    bool AbrirControleIatf(int rodada);
    bool AbrirControleDg(int rodada, TDateTime dataDg, qint32 idTecnico);
    // Shows the work form of an opened diagnosis round.
    void MostrarControleDg(int rodada, TDateTime dataDg, qint32 idTecnico);
    void AtualizarResumo();
};
