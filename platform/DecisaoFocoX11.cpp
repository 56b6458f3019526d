#include "platform/DecisaoFocoX11.h"

namespace FocoDeTrabalho {

FocoExterno DecidirFocoX11(const RespostasX11 &r)
{
    if (r.xwayland || r.interrompida)
        return FocoExterno::Desconhecido;
    // Up from the focus: the first of ours or managed tells.
    for (const JanelaX11 &j : r.subida) {
        if (r.nossas.contains(j.id))
            return FocoExterno::NenhumPrograma;
        if (j.gerenciada)
            return FocoExterno::OutroPrograma;
    }
    // With no window manager nothing carries WM_STATE: a window of the root none of ours
    // belongs to another program.
    if (!r.subida.isEmpty() && !r.gerenciador)
        return FocoExterno::OutroPrograma;
    // The window of the root is override-redirect: another program's menu or popup, unless the
    // window manager made it (a frame); which client made it tells them apart.
    if (!r.subida.isEmpty() && r.subida.last().sobreposta) {
        if (r.doGerenciador == 0)
            return FocoExterno::Desconhecido;
        const quint32 cliente = ~r.mascaraDoCliente;
        if ((r.subida.last().id & cliente) != (r.doGerenciador & cliente))
            return FocoExterno::OutroPrograma;
    }
    // The root, a frame or the window manager's own window: what a window manager leaves when
    // a window closes, unless it has already made another program's window the active one
    // and not yet moved the focus there.
    if (r.ativa != 0 && r.ativa != r.raiz && !r.nossas.contains(r.ativa) && r.ativaGerenciada)
        return FocoExterno::OutroPrograma;
    return FocoExterno::NenhumPrograma;
}

} // namespace FocoDeTrabalho
