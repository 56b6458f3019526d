#pragma once

#include "core/Gerais.h"
#include "platform/Form.h"
#include "platform/SqlDataSet.h"

class DbGrid;
class DbLookupCombo;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Animais do Inventário": the animals counted in one inventory, in order of
// entry or by number; new, changed, deleted and changed in bulk.
class TfrmListaAnimaisInventario : public Form
{
    Q_OBJECT
public:
    explicit TfrmListaAnimaisInventario(QWidget *parent = nullptr);
    ~TfrmListaAnimaisInventario() override;

    qint32 IdInventario = 0;
    TFields Inventario;

    SqlDataSet *tbListaAnimais;
    DbGrid *GridAnimais;
    QLineEdit *edIdLote;
    QLineEdit *edNomeLote;
    QLineEdit *edNomeFazenda;
    QLineEdit *edNomeEstacao;
    QPushButton *btnSelectAllAnimais;
    QPushButton *btnClearSelectionAnimais;
    QPushButton *btnAlterarSelecionados;
    QPushButton *btnNovoAnimal;
    QPushButton *btnExcluirAnimal;
    QLabel *lbSelecionados;
    QLabel *lbQtdAnimais;
    QComboBox *cbSequencia;

    void CarregarInventario(const TFields &Dados);
    void AtualizarGrade();
    void GridAnimaisDblClick();
    void btnNovoAnimalClick();
    void btnSelectAllAnimaisClick();
    void btnClearSelectionAnimaisClick();
    void cbSequenciaChange();
    void btnExcluirAnimalClick();
    void btnAlterarSelecionadosClick();

protected:
    void FormShow() override;
    void FormClose() override;

private:
    TArrInteger Coletar();
    void Contadores();
    void AbrirAnimal(int edicao, qint32 id);
};

// "Alterar Animais Selecionados": breed, calving category, animal category and
// animal type for the ticked animals; each box is used only while its check box
// is ticked. "Gravar" writes them, one unit per animal.
class TfrmAlterarSelecionadosInventario : public Form
{
    Q_OBJECT
public:
    explicit TfrmAlterarSelecionadosInventario(QWidget *parent = nullptr);

    TArrInteger Animais;
    QCheckBox *chkRaca;
    QCheckBox *chkCategoriaPartos;
    QCheckBox *chkCategoriaAnimal;
    QCheckBox *chkTipoAnimal;
    DbLookupCombo *cbRacas;
    DbLookupCombo *cbCategoriasParto;
    DbLookupCombo *cbCategoriaAnimal;
    DbLookupCombo *cbTipoAnimal;
    QPushButton *btnGravar;
    QPushButton *btnCancelar;

    void btnGravarClick();

protected:
    void FormShow() override;
    void FormClose() override;

private:
    QList<SqlDataSet *> Listas() const;
};
