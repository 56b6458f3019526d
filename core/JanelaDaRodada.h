#pragma once

#include "platform/Exceptions.h"

#include <QString>

#include <memory>

class QWidget;

// The window of round N (1-based) among a kind's named windows, given in round order:
// how a kind picks the window of a round or of a diagnosis, owned by dono. A number
// of no window opens nothing and raises invalida, its %1 the number.
template <class Base, class... Janelas>
std::unique_ptr<Base> CriarJanelaDaRodada(QWidget *dono, int rodada, const char *invalida)
{
    std::unique_ptr<Base> frm;
    int n = 0;
    ((++n == rodada ? void(frm = std::make_unique<Janelas>(dono)) : void()), ...);
    if (!frm)
        Raise(QString::fromUtf8(invalida).arg(rodada));
    return frm;
}

// The same, as the factories of a kind's opening row.
template <class Base, class... Janelas>
std::unique_ptr<Base> CriarJanelaDaRodada(QWidget *dono, int rodada)
{
    return CriarJanelaDaRodada<Base, Janelas...>(dono, rodada, "Rodada inválida: %1.");
}
