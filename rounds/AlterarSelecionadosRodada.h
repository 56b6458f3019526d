#pragma once

#include "core/Gerais.h"
#include "platform/Form.h"

#include <QHash>

class DbLookupCombo;
class QCheckBox;
class QComboBox;
class QPushButton;
class RadioGroup;
class SqlDataSet;

// "Alterar Animais Selecionados": the values a bulk change sets on the animals ticked
// in a round's work form. The controls both kinds have live here; the kind's window
// adds its own, lays them out in its order, fills its record and runs its worker.
// OK means the change was written.
class TfrmAlterarSelecionadosRodada : public Form
{
    Q_OBJECT
public:
    TfrmAlterarSelecionadosRodada(const char *nome, const char *nomeDescongelador, const QString &rotuloDescongelador,
                                  QWidget *parent);
    ~TfrmAlterarSelecionadosRodada() override;

    TArrInteger IdsAnimais;
    qint32 Fase = 0;

    QCheckBox *chkRaca;
    DbLookupCombo *cbRacas;
    QCheckBox *chkCategoriaPartos;
    DbLookupCombo *cbCategoriasParto;
    DbLookupCombo *cbTouros;
    DbLookupCombo *cbTecnicos;
    DbLookupCombo *cbExperimentos;
    DbLookupCombo *cbTratamentos;
    QCheckBox *chkStatusImplante;
    QComboBox *cbStatusImplante;
    QCheckBox *chkDescongelador;
    RadioGroup *rgDescongelador;
    QCheckBox *chkPresencaBezerro;
    RadioGroup *rgPresencaBezerro;
    QCheckBox *chkVacinaReprodutiva;
    RadioGroup *rgVacinaReprodutiva;
    QCheckBox *chkUsoImplante;
    RadioGroup *rgUsoImplante;
    QPushButton *btnGravar;
    QPushButton *btnCancelar;

    // Controls -> the kind's record, starting from the all-unchanged record.
    virtual void PreencherRegistro() = 0;
    void btnGravarClick();
    void btnCancelarClick();

protected:
    void FormShow() override;
    void FormClose() override;
    // Whether the record filled from the controls changes anything.
    virtual bool TemAlteracao() const = 0;
    // Creates the kind's worker for the ticked animals and runs it.
    virtual void Executar() = 0;
    virtual QList<SqlDataSet *> listas() const;

    // A value control enabled by its tick box (limpar: unticking forgets the choice).
    QCheckBox *caixa(const char *nome, const QString &rotulo, QWidget *valor, bool limpar = false);
    // The rows in this order, each value beside its tick box or label.
    void Montar(const QList<QWidget *> &valores);
    QHash<QWidget *, QString> m_rotulos;

    // "Sim" is 1 and "Não" 0; nothing chosen leaves the field unchanged (-1).
    static qint32 SimNao(const QCheckBox *chk, const RadioGroup *rg);
    // The position of the chosen item when its box is ticked, else -1.
    static qint32 Item(const QCheckBox *chk, const RadioGroup *rg);
    // The number in front of the chosen status item when its box is ticked, else -1.
    qint32 StatusImplante() const;

private:
    void fecharListas();
    QHash<QWidget *, QCheckBox *> m_caixas;
    QList<SqlDataSet *> m_abertas;
};
