#pragma once

#include "platform/DecisaoFocoX11.h"

#include <functional>

struct xcb_connection_t;

// Built only where Qt has its X11 platform and xcb is found (MORVANTA_XCB): under X11 it
// answers the focus code's question on Qt's connection.
namespace FocoDeTrabalho {

// Asks an X server whose window holds the keyboard, on a connection of the program. The
// atoms are interned once, and each round of requests is sent whole before a reply is read.
class ConsultaX11
{
public:
    explicit ConsultaX11(xcb_connection_t *c);

    // nossas: the program's windows on that connection.
    FocoExterno responder(const QList<quint32> &nossas);
    RespostasX11 perguntar(const QList<quint32> &nossas);

    // Runs once the focus is known, before the next requests go (tests: a window goes then).
    std::function<void()> aposOFoco;

private:
    xcb_connection_t *m_c;
    quint32 m_raiz = 0;
    quint32 m_wmState = 0;
    quint32 m_janelaAtiva = 0;
    quint32 m_verificacao = 0;
    quint32 m_mascaraDoCliente = 0;
    bool m_xwayland = false;
};

} // namespace FocoDeTrabalho
