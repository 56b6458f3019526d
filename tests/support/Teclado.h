#pragma once

#include <QApplication>
#include <QTest>
#include <QWidget>

// Keyboard work on a window the ShowModal hook has shown.
namespace Teclado {

// Makes the window the active one, so keys reach its focused control.
inline bool Ativar(QWidget *w)
{
    w->activateWindow();
    QApplication::setActiveWindow(w);
    const bool ativa = QTest::qWaitForWindowActive(w);
    QCoreApplication::processEvents();
    return ativa;
}

// Leaves no window active, as a window manager may when a box closes: a stand-in box
// takes the focus and goes, and nothing gets it back. False when it never got the focus.
inline bool PerderFoco()
{
    QWidget caixa(nullptr, Qt::Window);
    // Modal, as a box is, so that it gets the focus over a modal window too.
    caixa.setWindowModality(Qt::ApplicationModal);
    caixa.show();
    caixa.activateWindow();
    return QTest::qWaitForWindowActive(&caixa);
}

// The objectName of the focused control; empty when none has the focus.
inline QString Foco()
{
    QWidget *w = QApplication::focusWidget();
    return w ? w->objectName() : QString();
}

// Presses a key where the focus is and returns where the focus went.
inline QString Tecla(Qt::Key k)
{
    QTest::keyClick(QApplication::focusWidget(), k);
    QCoreApplication::processEvents();
    return Foco();
}

} // namespace Teclado
