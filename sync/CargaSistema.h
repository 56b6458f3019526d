#pragma once

#include "platform/Form.h"

#include <QPointer>

class QLabel;
class QLineEdit;
class QPushButton;

// "Carga Total": signs in and replaces every reference table with the web
// service's lists, one table after the other.
class TfrmCargaSistema : public Form
{
    Q_OBJECT
public:
    explicit TfrmCargaSistema(QWidget *parent = nullptr);

    QLabel *Label1;
    QLineEdit *edLogin;
    QLabel *Label2;
    QLineEdit *edSenha;
    QPushButton *btnCargaSistema;

    void btnCargaSistemaClick();
};

extern QPointer<TfrmCargaSistema> frmCargaSistema;

// The 23 loads in their order with one token; raises the first failure.
void ExecutarCargasSistema(const QString &token);
