#pragma once

#include "platform/Form.h"

class QLabel;
class QLineEdit;
class QPushButton;

// The sign-in window. Its effect is the token it writes into the synchronisation
// windows open at that moment; the caller reads nothing from it.
class TfrmLoginUser : public Form
{
    Q_OBJECT
public:
    explicit TfrmLoginUser(QWidget *parent = nullptr);

    QLabel *Label1;
    QLineEdit *edLogin;
    QLabel *Label2;
    QLineEdit *edSenha;
    QPushButton *btnOk;
    QPushButton *btnCancelar;

    void btnOkClick();
    void btnCancelarClick();
};
