#pragma once

#include "inventory/Inventario.h"
#include "platform/Form.h"

class DateEdit;
class DbLookupCombo;
class DigitsEdit;
class QComboBox;
class QLineEdit;
class QPushButton;
class SqlDataSet;

// What the three register forms of the inventory share: "Gravar" inserts or
// changes through the record class and closes with OK; a failure keeps the form
// open with what was typed; "Cancelar" and Esc close without saving.
class TfrmCadastroInventario : public Form
{
    Q_OBJECT
public:
    explicit TfrmCadastroInventario(QWidget *parent);

    int Edicao = 0; // 0 new, 1 change of IdRegistro
    qint32 IdRegistro = 0;
    QPushButton *btnGravar;
    QPushButton *btnCancelar;

    void btnGravarClick();

protected:
    void FormShow() override;
    void FormClose() override;
    // The lookups this form shows, opened on show and closed on close.
    virtual QList<SqlDataSet *> Listas() const { return {}; }
    virtual void Carregar() = 0;
    // Reads the boxes and saves: Inserir when new, Alterar when changing.
    virtual void Gravar() = 0;
    // The buttons under the given layout of fields. The form opens on the first
    // field and tabs through the fields in the given order, then "Gravar" and
    // "Cancelar": Enter at the opening never saves an empty form.
    void Montar(QLayout *campos, const QList<QWidget *> &ordem, int largura, int altura);
    template <typename Classe, typename R>
    void GravarCom(const R &registro)
    {
        Classe c;
        Edicao == 0 ? c.Inserir(registro) : c.Alterar(registro);
    }

private:
    QList<QWidget *> m_ordem;
};

// "Inventários": one inventory header.
class TfrmInventariosCadastro : public TfrmCadastroInventario
{
    Q_OBJECT
public:
    explicit TfrmInventariosCadastro(QWidget *parent = nullptr);

    TRecordDadosInventario Registro;
    DbLookupCombo *cbFazendas;
    DbLookupCombo *cbEstacoesMonta;
    QLineEdit *edNomeInventario;
    DigitsEdit *edQtdEstimada;
    DateEdit *edDataInicial;
    DateEdit *edDataFinal;
    DbLookupCombo *cbResponsavel;
    DbLookupCombo *cbColetor;
    DbLookupCombo *cbCapatazGeral;
    DbLookupCombo *cbCapatazRetiro;
    DbLookupCombo *cbCoordenador;
    DbLookupCombo *cbGerente;

    void LerCampos();

protected:
    QString m_nomeGuardado; // the stored name, whole, of a change
    QList<SqlDataSet *> Listas() const override;
    void Carregar() override;
    void Gravar() override;
};

// "Retiros": one retiro of a farm.
class TfrmRetirosInventarioCadastro : public TfrmCadastroInventario
{
    Q_OBJECT
public:
    explicit TfrmRetirosInventarioCadastro(QWidget *parent = nullptr);

    TRecordRetiroInventario Registro;
    QLineEdit *edNomeRetiro;
    DbLookupCombo *cbFazendas;

    void LerCampos();

protected:
    QList<SqlDataSet *> Listas() const override;
    void Carregar() override;
    void Gravar() override;
};

// "Pessoas": one person with the six roles.
class TfrmPessoasInventarioCadastro : public TfrmCadastroInventario
{
    Q_OBJECT
public:
    explicit TfrmPessoasInventarioCadastro(QWidget *parent = nullptr);

    TRecordPessoaInventario Registro;
    QLineEdit *edNomePessoa;
    QComboBox *cbResponsavel;
    QComboBox *cbColetor;
    QComboBox *cbCapatazGeral;
    QComboBox *cbCapatazRetiro;
    QComboBox *cbCoordenador;
    QComboBox *cbGerente;

    void LerCampos();

private:
    QString m_nomeGuardado;

protected:
    void Carregar() override;
    void Gravar() override;
};
