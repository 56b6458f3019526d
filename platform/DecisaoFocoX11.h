#pragma once

#include "platform/FocoDeTrabalho.h"

#include <QList>

// Whose window holds the keyboard under X11, decided from what the X server answered.
// Kept apart from the requests, so that every case is tried without a server.
namespace FocoDeTrabalho {

// A window on the way from the focus up to the root.
struct JanelaX11
{
    quint32 id = 0;
    // Carries WM_STATE: a client window the window manager manages.
    bool gerenciada = false;
    // Override-redirect (asked only under a window manager): a menu or popup no window manager
    // manages, or a frame of a window manager that makes its frames so.
    bool sobreposta = false;
};

struct RespostasX11
{
    // Under XWayland the server does not see the windows of native Wayland programs.
    bool xwayland = false;
    // A window manager runs (it redirects the root's children): a window of the root
    // without WM_STATE is then a frame or one of its own, unless it is override-redirect.
    bool gerenciador = false;
    // The part of a window's id that one client numbers (the setup's resource_id_mask): the
    // windows one client made share the rest.
    quint32 mascaraDoCliente = 0;
    // A window of the window manager's own client: its _NET_SUPPORTING_WM_CHECK window, when
    // that names itself as it should (0: none, or one left behind by a window manager gone).
    quint32 doGerenciador = 0;
    quint32 raiz = 0;
    // From the window with the focus up to a child of the root, as far as the query went (it
    // stops at a window of ours or a managed one); empty when the root, PointerRoot or no
    // window has the focus.
    QList<JanelaX11> subida;
    // A window on the way went away between the requests, or the server did not answer.
    bool interrompida = false;
    // The window manager's _NET_ACTIVE_WINDOW (0: none), and whether it carries WM_STATE.
    quint32 ativa = 0;
    bool ativaGerenciada = false;
    // The program's own windows.
    QList<quint32> nossas;
};

FocoExterno DecidirFocoX11(const RespostasX11 &respostas);

} // namespace FocoDeTrabalho
