#pragma once

#include "platform/Form.h"
#include "sync/CamposLogin.h"

#include <QPointer>

class QPushButton;

// "Carga Total": signs in and replaces every reference table with the web
// service's lists, one table after the other.
class TfrmCargaSistema : public Form, public TCamposLogin
{
    Q_OBJECT
public:
    explicit TfrmCargaSistema(QWidget *parent = nullptr);

    QPushButton *btnCargaSistema;

    void btnCargaSistemaClick();
};

extern QPointer<TfrmCargaSistema> frmCargaSistema;

// The 23 loads in their order with one token; raises the first failure.
void ExecutarCargasSistema(const QString &token);
