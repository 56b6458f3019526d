#pragma once

#include <QString>

class QGridLayout;
class QLabel;
class QLineEdit;
class QWidget;

// The login and password boxes of the windows that sign in. The windows take
// them as a base, so the controls stay their own named members.
struct TCamposLogin
{
    QLabel *Label1 = nullptr;
    QLineEdit *edLogin = nullptr;
    QLabel *Label2 = nullptr;
    QLineEdit *edSenha = nullptr;

    // The boxes with their labels, in a grid the window places.
    QGridLayout *CriarCamposLogin(QWidget *janela);
    // Signs in with the trimmed boxes and returns the token; raises the failure.
    QString Autenticar() const;
};
