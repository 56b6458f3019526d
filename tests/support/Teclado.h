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
