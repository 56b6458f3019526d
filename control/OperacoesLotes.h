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
// operation rules first; the kind's opening row (TipoLote::abertura) opens the rounds.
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

private:
    const TipoLote &m_tipo;
    bool Permitido(bool rodada, int n);
    void AtualizarResumo();
};
