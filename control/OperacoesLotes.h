#pragma once

#include "lots/TipoLote.h"
#include "platform/DateTime.h"
#include "platform/Form.h"
#include "platform/SqlDataSet.h"

class DbEdit;
class DbGrid;
class QGroupBox;
class QLineEdit;
class QPushButton;

// "Selecionar Operações" of one lot of a kind: its summary by round, its pending
// uploads and one button per round and diagnosis. Every button asks the kind's
// operation rules first; the kind's windows open the rounds (the hooks below).
class TfrmOperacoesLotes : public Form
{
    Q_OBJECT
public:
    TfrmOperacoesLotes(const TipoLote &tipo, QWidget *parent);
    ~TfrmOperacoesLotes() override;

    // Set by the caller before CarregarLote.
    qint32 IdLote = 0;
    // The caller's lot row, handed unchanged to every work window.
    TFields DadosLote;

    QGroupBox *gbDadosLote;
    QLineEdit *edIdLote;
    QLineEdit *edNomeLote;
    QLineEdit *edNomeFazenda;
    QLineEdit *edNomeEstacao;
    DbEdit *edDataLibTouro = nullptr; // IATF shows the bull-release date in the header
    SqlDataSet *tbResumoLote;
    // One summary grid (TETF: every round in order) or two (IATF: rounds, diagnoses).
    QList<QGroupBox *> gbResumos;
    QList<DbGrid *> GridsResumo;
    SqlDataSet *tbResumoUploads;
    QGroupBox *gbUploadsPendentes;
    DbGrid *GridUploadsPendentes;
    QList<QPushButton *> BotoesRodada; // btnIatf1.., btnTetf1..
    QList<QPushButton *> BotoesDg; // btnDg1..

    void CarregarLote(const TFields &DadosLote);

    // Display of the summary: a count above 0 or "-"; a date or "-".
    static QString ContagemOuTraco(const TField &Sender);
    static QString DataOuTraco(const TField &Sender);

    void AbrirRodada(int rodada);
    void AbrirDg(int rodada);

protected:
    void FormShow() override;

    // The kind's work window of round N, shown modally; false when it is not there.
    virtual bool AbrirControleRodada(int rodada) = 0;
    // Whether the kind's diagnosis rounds can be opened at all.
    virtual bool DgDisponivel() const { return true; }
    // Opens diagnosis N dated dataDg (copies, date, days, queue row); failures are raised.
    virtual void ImportarDg(int rodada, TDateTime dataDg) = 0;
    // The work window of an opened diagnosis, shown modally.
    virtual void MostrarControleDg(int rodada, TDateTime dataDg, qint32 idTecnico) = 0;

private:
    const TipoLote &m_tipo;
    bool Permitido(bool rodada, int n);
    void AtualizarResumo();
};
