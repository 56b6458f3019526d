#pragma once

#include "core/Gerais.h"
#include "prelots/UpdateSelecionadosPreLote.h"
#include "platform/Form.h"

class DbLookupCombo;
class QCheckBox;
class QPushButton;
class RadioGroup;
class SqlDataSet;
struct TipoPreLote;

// "Alterar Animais Selecionados" of a pre-lot: the values a bulk change sets on
// the ticked animals of an IATF or a TETF pre-lot. The opener hands it the pre-lot's
// kind and sets IdsAnimais; OK means the change was written.
class TfrmAlterarSelecionadosPreLote : public Form
{
    Q_OBJECT
public:
    explicit TfrmAlterarSelecionadosPreLote(const ::TipoPreLote &tipo, QWidget *parent = nullptr);
    ~TfrmAlterarSelecionadosPreLote() override;

    TArrInteger IdsAnimais;
    const ::TipoPreLote &TipoPreLote; // whose animals are changed
    TRecordUpdateSelecionadosPreLote Registro = UpdateSelecionadosPreLoteVazio;

    DbLookupCombo *cbRacas;
    DbLookupCombo *cbCategoriasParto;
    DbLookupCombo *cbTouros;
    DbLookupCombo *cbExperimentos;
    DbLookupCombo *cbTratamentos;
    QCheckBox *chkCiclicidade;
    RadioGroup *rgCiclicidade;
    QCheckBox *chkPresencaBezerro;
    RadioGroup *rgPresencaBezerro;
    QCheckBox *chkVacinaReprodutiva;
    RadioGroup *rgVacinaReprodutiva;
    QCheckBox *chkUsoImplante;
    RadioGroup *rgUsoImplante;
    QPushButton *btnGravar;
    QPushButton *btnCancelar;

    // Controls -> Registro, starting from the all-unchanged record (both kinds alike).
    void PreencherRegistro();
    void PreencherRegistroIatf();
    void PreencherRegistroTetf();
    void btnGravarClick();

protected:
    void FormShow() override;
    void FormClose() override;

private:
    QList<SqlDataSet *> listas() const;
    void fecharListas();
};
