#pragma once

#include <QString>
#include <QtGlobal>

class DbGrid;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QKeyEvent;
class QLabel;
class QPushButton;
class QWidget;
class SqlDataSet;

// The four counters of a diagnosis work form (animals, without diagnosis,
// pregnant, empty); the forms take them as a base so the controls keep their names.
struct TContadoresDg
{
    QGroupBox *gbQtdAnimais = nullptr;
    QLabel *lbQtdAnimais = nullptr;
    QGroupBox *gbAnimaisSemDg = nullptr;
    QLabel *lbQtdSemDg = nullptr;
    QGroupBox *gbPrenhas = nullptr;
    QLabel *lbQtdPrenhas = nullptr;
    QGroupBox *gbVazias = nullptr;
    QLabel *lbQtdVazias = nullptr;

    // The four boxes side by side, in a row the form places and may extend.
    QHBoxLayout *CriarContadoresDg(QWidget *janela, bool destaque);
    // From the summary row; a closed or empty summary shows zeros.
    void EscreverContadoresDg(const SqlDataSet *resumo);
    // Opens the list and its summary on the lot and writes the counters.
    void AbrirListaDg(SqlDataSet *lista, SqlDataSet *resumo, qint32 idLote);
    // Re-reads both on the same row number of the list and rewrites the counters.
    void AtualizarListaDg(SqlDataSet *lista, SqlDataSet *resumo);
};

// What a lot kind changes in its diagnosis lists, searches and forms: the animal's
// number and the days since its last service, by column, caption and box name.
// One row per kind (kLoteDgIatf in iatf/diagnosis, kLoteDgTetf in tetf/diagnosis).
struct TipoLoteDg
{
    const char *sigla;        // "Iatf": object names
    const char *colunaNumero; // "numero_animal"
    const char *tituloNumero; // "Nº Animal": the list's title
    const char *rotuloNumero; // "Nº Animal:": the form's label
    const char *caixaNumero;  // "edNumeroAnimal"
    const char *colunaDias;   // "dias_inseminacao"
    const char *tituloDias;   // "Dias Ins"
    int larguraDias;
    const char *rotuloDias;   // "Dias Ins:"
    const char *caixaDias;    // "edDiasInseminada"
    const char *colunaUltimo; // "data_ultima_inseminacao"
    const char *tituloUltimo; // "Ult Ins"
    int larguraObs;           // with the previous diagnosis; a list without it gives the 65 more
};

// The columns of a diagnosis list. A merged lot's list starts with the member
// lot; from the second round on a row shows the previous diagnosis.
void AdicionarColunasDg(DbGrid *grade, bool comIdLote, bool comAnterior, const TipoLoteDg &tipo);

// The "Ordem:" box of a diagnosis list, by animal number or by diagnosis, and
// the sort keys of its item.
QComboBox *CriarOrdemDg(QWidget *janela);
QString OrdemListaDg(int item);

// The keys of a diagnosis work form, taken by the form: F5 the search in the lot,
// F7 the farm search, F9 the animals without origin (each as a click on its
// button; a kind without that button has no F9). Esc does nothing: the form closes by its close box only, so one Esc too
// many never ends the work on a lot. False for any other key.
bool TeclaControleDg(const QKeyEvent *event, QPushButton *localizar, QPushButton *localizarFazenda,
                     QPushButton *semOrigem);
