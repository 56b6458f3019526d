#pragma once

#include "inventory/AnimalInventario.h"
#include "platform/Form.h"
#include "platform/SqlDataSet.h"

#include <optional>

class CurrencyEdit;
class DateEdit;
class DbLookupCombo;
class QComboBox;
class QLineEdit;
class QPushButton;
class TLeitorBastao;

// "Dados do Animal - Inventário": one animal of a herd inventory, new or changed.
// Opened from the animals of an inventory (the inventory fixed) or, for a new
// animal, straight from a lot's animal form with the animal it hands over (the
// inventory choosable, the farm's memory preselected).
class TfrmAnimaisInventarioCadastro : public Form
{
    Q_OBJECT
public:
    explicit TfrmAnimaisInventarioCadastro(QWidget *parent = nullptr);
    ~TfrmAnimaisInventarioCadastro() override;

    int Edicao = 0; // 0 new, 1 change of IdAnimal
    qint32 IdAnimal = 0;
    TRecordAnimalInventario Registro;
    TLeitorBastao *Leitor = nullptr;

    QLineEdit *edNumeroChip;
    QLineEdit *edNumeroAnimal;
    CurrencyEdit *edEcc;
    CurrencyEdit *edPesoAnimalKg;
    QComboBox *cbSexo;
    DbLookupCombo *cbRacas;
    DbLookupCombo *cbCategoriaAnimal;
    DbLookupCombo *cbCategoriaPartos;
    DbLookupCombo *cbTipoAnimal;
    QComboBox *cbEscoreQualidade;
    QComboBox *cbPresencaBezerro;
    DbLookupCombo *cbCores;
    DateEdit *edDataNascimento;
    QComboBox *cbIdadeMeses;
    DbLookupCombo *cbRetiros;
    QPushButton *btnGravar;
    DbLookupCombo *cbInventario;
    QLineEdit *edObservacao;
    DbLookupCombo *cbResponsavel;
    DbLookupCombo *cbColetor;
    // The categories of the chosen sex: the form's own list, so filtering it by
    // sex never narrows the shared category list other windows show.
    SqlDataSet *tbCategoriaAnimal;

    // Openers, called after Edicao is set and before ShowModal.
    void CarregarInventario(const TFields &Inventario);
    void CarregarAnimalEntregue(const TAnimalEntregueInventario &a);
    // The same, under the name of each kind of calling form: an IATF round, an IATF
    // diagnosis, a diagnosis-only round. Each kind fills the hand-over from its own record.
    void CarregarAnimalIatf(const TAnimalEntregueInventario &a) { CarregarAnimalEntregue(a); }
    void CarregarAnimalDgIatf(const TAnimalEntregueInventario &a) { CarregarAnimalEntregue(a); }
    void CarregarAnimalApenasDg(const TAnimalEntregueInventario &a) { CarregarAnimalEntregue(a); }

    void btnGravarClick();
    void cbSexoExit();
    void cbCategoriaAnimalExit();
    void edDataNascimentoExit();
    void CalcularIdade();

    static const QStringList &ItensIdade();

protected:
    void FormShow() override;
    void FormClose() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The number and chip handed over, as stored by the calling form: they stand
    // whole while their boxes show them; the next animal typed has none.
    TRecordAnimalInventario m_entregue;
    void AbrirListasDaFazenda(qint32 fazenda);
    bool Macho() const;
    // The categories of the sex shown.
    void FiltrarCategoriasPeloSexo();
    std::optional<QString> m_sexoDaLista; // the sex the categories were listed for
    void CarregarAnimal();
    void LerCampos();
    void IncluirAnimal();
    void AlterarAnimal();
    void LimparCampos();
    void VincularLeitor();
    QList<SqlDataSet *> ListasCompartilhadas() const;
};

// A new inventory animal filled from what a calling form hands over, shown
// modally over dono.
namespace InventarioAnimal {
void AbrirComAnimal(QWidget *dono, const TAnimalEntregueInventario &a);
} // namespace InventarioAnimal
