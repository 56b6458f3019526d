#pragma once

#include "platform/Form.h"

#include <QList>
#include <QPair>
#include <QStringList>

class DbLookupCombo;
class QComboBox;
class QLineEdit;
class QPushButton;
class SqlDataSet;
class UpperEdit;

// What the IATF and TETF discard windows differ in.
struct TTipoJanelaDescarte
{
    const char *nomeJanela;
    const char *titulo;
    const char *nomeFase; // the phase box
    QList<QPair<int, const char *>> fases; // phase code and its item, in list order
    const char *nomeNumero; // the number box
    const char *rotuloNumero;
    SqlDataSet *(*motivos)(); // the kind's reason list of dmCombos
};

// Kind, reason and remark of one animal taken out of a round. OK means the
// discard was stored; the kind's window writes it through its record class.
class TfrmDescarteRodadaCadastro : public Form
{
    Q_OBJECT
public:
    TfrmDescarteRodadaCadastro(const TTipoJanelaDescarte &tipo, QWidget *parent);
    ~TfrmDescarteRodadaCadastro() override;

    QComboBox *cbFase;
    UpperEdit *edNumero;
    QComboBox *cbTipo;
    DbLookupCombo *cbMotivos;
    QLineEdit *edObservacao;
    QPushButton *btnGravar;
    QPushButton *btnCancelar;

    void btnGravarClick();
    void btnCancelarClick();

protected:
    void FormShow() override;
    void FormClose() override;
    virtual qint32 FaseAtual() const = 0;
    virtual QString NumeroAtual() const = 0;
    // Stores the discard with the chosen kind (0 none), reason (0 none) and remark.
    virtual void Gravar(qint32 tipo, qint32 motivo, const QString &obs) = 0;

private:
    const TTipoJanelaDescarte &m_tipo;
};
