#pragma once

#include "core/Gerais.h"
#include "core/ZeosQuery.h"
#include "iatf/rounds/UpdateSelecionadosIatf.h"
#include "platform/Form.h"

class DbLookupCombo;
class QCheckBox;
class QComboBox;
class QPushButton;
class RadioGroup;
class SqlDataSet;

// "Alterar Animais Selecionados": the values a bulk change sets on the animals
// ticked in a round's work form. The opener sets IdsAnimais and TipoIatf; OK
// means the change was written.
class TfrmAlterarSelecionadosIatf : public Form
{
    Q_OBJECT
public:
    explicit TfrmAlterarSelecionadosIatf(QWidget *parent = nullptr);
    ~TfrmAlterarSelecionadosIatf() override;

    TArrInteger IdsAnimais;
    qint32 TipoIatf = 0;
    TRecordUpdateSelecionadosIatf Registro = UpdateSelecionadosIatfVazio;

    QCheckBox *chkRaca;
    DbLookupCombo *cbRacas;
    QCheckBox *chkCategoriaPartos;
    DbLookupCombo *cbCategoriasParto;
    DbLookupCombo *cbTouros;
    QCheckBox *chkPartidasTouro;
    DbLookupCombo *cbPartidasTouro;
    DbLookupCombo *cbInseminadores;
    DbLookupCombo *cbTecnicos;
    DbLookupCombo *cbExperimentos;
    DbLookupCombo *cbTratamentos;
    QCheckBox *chkStatusImplante;
    QComboBox *cbStatusImplante;
    QCheckBox *chkCiclicidade;
    QComboBox *cbCiclicidade;
    QCheckBox *chkTipoSaidaBrete;
    QComboBox *cbTipoSaidaBrete;
    QCheckBox *chkDescongeladorSemen;
    RadioGroup *rgDescongeladorSemen;
    QCheckBox *chkPresencaBezerro;
    RadioGroup *rgPresencaBezerro;
    QCheckBox *chkVacinaReprodutiva;
    RadioGroup *rgVacinaReprodutiva;
    QCheckBox *chkUsoImplante;
    RadioGroup *rgUsoImplante;
    QPushButton *btnGravar;
    QPushButton *btnCancelar;

    // Controls -> Registro, starting from the all-unchanged record.
    void PreencherRegistro();
    void btnGravarClick();
    void btnCancelarClick();

protected:
    void FormShow() override;
    void FormClose() override;

private:
    QList<SqlDataSet *> listas() const;
    void fecharListas();
};
