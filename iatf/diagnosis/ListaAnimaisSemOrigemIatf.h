#pragma once

#include "platform/DateTime.h"
#include "platform/Form.h"
#include "platform/SqlDataSet.h"

class DbGrid;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// What tells the lot list from the merged-lot list of animals without origin.
struct TipoListaSemOrigem
{
    bool mesclado;          // IdLote holds a merged lot
    const char *nomeObjeto; // objectName of the window
    const char *titulo;
    int larguraEvento;      // width of the "Evento" column
};

// The animals without origin of the lot (or of every member of a merged lot)
// being diagnosed: added, opened, deleted and searched. One design for both lists.
class TfrmListaAnimaisSemOrigemBase : public Form
{
    Q_OBJECT
public:
    TfrmListaAnimaisSemOrigemBase(const TipoListaSemOrigem &tipo, QWidget *parent);
    ~TfrmListaAnimaisSemOrigemBase() override;

    // Set by the opener before CarregarLote.
    qint32 IdLote = 0; // the lot, or the merged lot in the merged list
    TDateTime DataDg;
    int TipoDg = 0; // 7..11 = DG1..DG5, 22 = generic diagnosis of a merged lot

    QGroupBox *gbDadosLote;
    QLineEdit *edIdLote;
    QLineEdit *edNomeLote;
    QLineEdit *edNomeFazenda;
    QLineEdit *edNomeEstacao;
    DbGrid *GridAnimais;
    SqlDataSet *tbListaAnimaisSemOrigem;
    QPushButton *btnNovoAnimal;
    QPushButton *btnExcluirAnimal;
    QPushButton *btnLocalizarAnimal;
    QGroupBox *gbQtdAnimais;
    QLabel *lbQtdAnimais;

    // The fields of the opener's lot summary row.
    void CarregarLote(const TFields &DadosLote);
    // Re-reads the list on the same row and rewrites the count.
    void AtualizarGrade();

    void btnNovoAnimalClick();
    void GridAnimaisDblClick();
    void btnExcluirAnimalClick();
    void btnLocalizarAnimalClick();

    const TipoListaSemOrigem &Tipo() const { return m_tipo; }

protected:
    bool FormKeyDown(QKeyEvent *event) override;
    void FormClose() override;

private:
    void EscreverQtdAnimais();

    TipoListaSemOrigem m_tipo;
};

// "Animais Sem Origem": the animals without origin of one IATF lot.
class TfrmListaAnimaisSemOrigemIatf : public TfrmListaAnimaisSemOrigemBase
{
    Q_OBJECT
public:
    explicit TfrmListaAnimaisSemOrigemIatf(QWidget *parent = nullptr);
};
