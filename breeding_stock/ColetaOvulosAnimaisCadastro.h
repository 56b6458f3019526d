/*
 * Declares the dialog that enters or changes one donor row of an oocyte collection. The opener
 * sets Modo, IdColetaAnimal and IdColeta before showing it, and the row being edited is held in
 * Registro. A search panel, made of an option combo, a text box and a grid over tbBuscaDoadoras,
 * sits above a donor panel whose controls hold the donor, its mating choices, the pregnancy
 * diagnosis, the counts, the time and a note. The form overrides eventFilter besides the show and
 * close hooks.
 */
#pragma once

#include "breeding_stock/ColetaOvuloAnimal.h"
#include "platform/Form.h"

class DbEdit;
class DbGrid;
class DbLookupCombo;
class DigitsEdit;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class SqlDataSet;
class TimeEdit;

// Entry and change of one donor row of a collection.
class TfrmColetaOvulosAnimaisCadastro : public Form
{
    Q_OBJECT
public:
    explicit TfrmColetaOvulosAnimaisCadastro(QWidget *parent = nullptr);

    // Set by the opener before ShowModal.
    int Modo = 0; // 0 new row, 1 change of IdColetaAnimal
    qint32 IdColetaAnimal = 0;
    qint32 IdColeta = 0;

    TRecordColetaOvuloAnimal Registro;

    // The diagnosis codes in the order of cbDgPrenhez.
    static const QStringList &CodigosDg();

    QGroupBox *gbLocalizarDoadora;
    QComboBox *cbOpcaoBusca; // "Nome", "RGD", "Fazenda"
    QLineEdit *edBuscaDoadora;
    QPushButton *btnImportarDoadora;
    QPushButton *btnNovaDoadora;
    QPushButton *btnNovoTouro;
    SqlDataSet *tbBuscaDoadoras;
    DbGrid *GridDoadoras;
    QGroupBox *gbDoadora;
    DbEdit *edIdDoadora;
    DbEdit *edNomeDoadora;
    DbEdit *edRgdDoadora;
    DbEdit *edRacaDoadora;
    DbLookupCombo *cbCategoriasParto;
    DbLookupCombo *cbAcasalamento1;
    DbLookupCombo *cbAcasalamento2;
    DbLookupCombo *cbAcasalamento3;
    QComboBox *cbDgPrenhez;
    DigitsEdit *edG1;
    DigitsEdit *edG2;
    DigitsEdit *edG3;
    DigitsEdit *edDesnudos;
    DigitsEdit *edCiex;
    TimeEdit *edHoraColeta;
    QLineEdit *edObservacao;
    QPushButton *btnGravar;
    QPushButton *btnCancelar;

    void edBuscaDoadoraChange();
    void GridDoadorasDblClick();
    void btnImportarDoadoraClick();
    void btnNovaDoadoraClick();
    void btnNovoTouroClick();
    void btnGravarClick();
    void btnCancelarClick();

protected:
    void FormShow() override;
    void FormClose() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Inserir();
    void Alterar();
    void PreencherRegistro();
    void CarregarColetaAnimal();
    void ImportarDoadora();
    // Returns the lookup data sets that this form works with.
    QList<SqlDataSet *> Listas() const;
};
