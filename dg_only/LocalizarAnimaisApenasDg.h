#pragma once

#include "platform/DateTime.h"
#include "platform/Form.h"

class DbGrid;
class QLabel;
class QLineEdit;
class QPushButton;
class RadioGroup;
class SqlDataSet;
class TLeitorBastao;

// "Localizar Animal" of a round DG2..DG4 of a diagnosis-only lot: finds an animal
// of the round by number, chip or traceability number (typed or read by the stick
// reader) and opens its animal window for a change.
// Not the shared diagnosis search (diagnosis/LocalizarAnimaisDg): it opens the lot's
// animal window, with no generic diagnosis or animal without origin; the controls are shared.
class TfrmLocalizarAnimaisApenasDg : public Form
{
    Q_OBJECT
public:
    explicit TfrmLocalizarAnimaisApenasDg(QWidget *parent = nullptr);
    ~TfrmLocalizarAnimaisApenasDg() override;

    // Set by the work window before showing: 8, 9, 10 = DG2, DG3, DG4.
    int TipoDg = 0;
    qint32 IdLote = 0;
    int InventarioDg = 0;

    RadioGroup *rgTipoBusca;
    QLabel *Label1;
    QLineEdit *edBusca;
    QPushButton *btnOpenDiagnostico;
    SqlDataSet *tbBuscaAnimais;
    DbGrid *GridAnimais;

    void edBuscaChange();
    void GridAnimaisDblClick();
    void btnOpenDiagnosticoClick();

    void AbrirAnimalDg2(qint32 IdAnimal, TDateTime DataDgLinha) { AbrirAnimal(2, IdAnimal, DataDgLinha); }
    void AbrirAnimalDg3(qint32 IdAnimal, TDateTime DataDgLinha) { AbrirAnimal(3, IdAnimal, DataDgLinha); }
    void AbrirAnimalDg4(qint32 IdAnimal, TDateTime DataDgLinha) { AbrirAnimal(4, IdAnimal, DataDgLinha); }

    // The statement of a search, as the window runs it (text taken literally).
    // Raises for a round code outside 8..10 before any statement is made.
    static QString SqlBusca(int TipoDg, int TipoBusca, const QString &Texto, qint32 IdLote);

protected:
    void FormShow() override;
    void FormClose() override;
    bool FormKeyDown(QKeyEvent *event) override;

private:
    void AbrirAnimal(int rodada, qint32 IdAnimal, TDateTime DataDgLinha);
    void VincularLeitor();

    TLeitorBastao *m_leitor;
};
