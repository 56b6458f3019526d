#pragma once

#include "platform/Form.h"
#include "sync/CamposLogin.h"

class QPushButton;

// The sign-in window. Its effect is the token it writes into the synchronisation
// windows open at that moment; the caller reads nothing from it.
class TfrmLoginUser : public Form, public TCamposLogin
{
    Q_OBJECT
public:
    explicit TfrmLoginUser(QWidget *parent = nullptr);

    QPushButton *btnOk;
    QPushButton *btnCancelar;

    void btnOkClick();
    void btnCancelarClick();
};
