#pragma once

#include "core/ConfiguracaoSistema.h"
#include "platform/DateTime.h"
#include "platform/Form.h"

class DbGrid;
class QLabel;
class QLineEdit;
class QPushButton;
class RadioGroup;
class SqlDataSet;
class TLeitorBastao;

// "Localizar Animal" of a diagnosis round: finds an animal of the round by number,
// chip or traceability number (typed or read by the stick reader) and opens its
// diagnosis form; an animal that is not found may be recorded as one without origin.
// Round codes: 7..11 = DG1..DG5 of an IATF lot, 22 = generic diagnosis of a merged lot.
class TfrmLocalizarAnimaisDgIatf : public Form
{
    Q_OBJECT
public:
    explicit TfrmLocalizarAnimaisDgIatf(QWidget *parent = nullptr);
    ~TfrmLocalizarAnimaisDgIatf() override;

    // Set by the opener before showing. IdLote is the merged lot for code 22.
    int TipoDg = 0;
    TDateTime DataDg;
    qint32 IdTecnico = 0;
    qint32 IdLote = 0;
    int InventarioDg = 0;
    // Read when shown.
    TRecordDiagnostico Diagnostico;

    RadioGroup *rgTipoBusca;
    QLabel *Label1;
    QLineEdit *edBuscaAnimal;
    QPushButton *btnOpenDiagnostico;
    SqlDataSet *tbBuscaAnimais;
    DbGrid *GridAnimais;

    void ConfigurarLeitor();
    void edBuscaAnimalChange();
    void rgTipoBuscaSelectionChanged();
    void GridAnimaisDblClick();
    void btnOpenDiagnosticoClick();

    void AbrirDg1(qint32 IdAnimal, TDateTime DataDgLinha) { AbrirDg(1, IdAnimal, DataDgLinha); }
    void AbrirDg2(qint32 IdAnimal, TDateTime DataDgLinha) { AbrirDg(2, IdAnimal, DataDgLinha); }
    void AbrirDg3(qint32 IdAnimal, TDateTime DataDgLinha) { AbrirDg(3, IdAnimal, DataDgLinha); }
    void AbrirDg4(qint32 IdAnimal, TDateTime DataDgLinha) { AbrirDg(4, IdAnimal, DataDgLinha); }
    void AbrirDg5(qint32 IdAnimal, TDateTime DataDgLinha) { AbrirDg(5, IdAnimal, DataDgLinha); }
    // IdLoteMembro is the member lot of the row, not the merged lot.
    void AbrirDgGenerico(qint32 IdLoteMembro, qint32 IdAnimal, TDateTime DataDgLinha);
    void AbrirAnimalSemOrigem(const QString &Texto);

    // The statement of a search, as the window runs it (text taken literally).
    static QString SqlBusca(int TipoDg, int TipoBusca, const QString &Texto, qint32 IdLote);

protected:
    void FormShow() override;
    void FormClose() override;
    bool FormKeyDown(QKeyEvent *event) override;

private:
    void AbrirDg(int rodada, qint32 IdAnimal, TDateTime DataDgLinha);

    TLeitorBastao *m_leitor;
};

// The controls of every "Localizar Animal" of a diagnosis round, named and laid out
// in the window: the kind of search, the box (named as its window names it), the open
// button and the list of animals; Enter walks from the box to the button.
void CriarControlesBuscaDg(Form *janela, const char *nomeBusca, RadioGroup *&rgTipoBusca, QLabel *&Label1,
                           QLineEdit *&busca, QPushButton *&btnOpenDiagnostico, SqlDataSet *&tbBuscaAnimais,
                           DbGrid *&GridAnimais);
