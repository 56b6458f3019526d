#include "platform/FocoExternoX11.h"

#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace FocoDeTrabalho {

namespace {
// A reply or an error of the X server, freed as xcb asks.
template <class T>
std::unique_ptr<T, decltype(&std::free)> guardada(T *p)
{
    return {p, &std::free};
}

// The reply to a request, or null where the server answered with an error (a window gone
// meanwhile); the error is taken so that it is never printed.
template <class Resposta, class Pedido>
auto semErro(Resposta *(*resposta)(xcb_connection_t *, Pedido, xcb_generic_error_t **), xcb_connection_t *c,
             Pedido pedido)
{
    xcb_generic_error_t *erro = nullptr;
    auto r = guardada(resposta(c, pedido, &erro));
    std::free(erro);
    return r;
}

xcb_intern_atom_cookie_t internar(xcb_connection_t *c, const char *nome)
{
    return xcb_intern_atom(c, 0, uint16_t(std::strlen(nome)), nome);
}

xcb_atom_t atomo(xcb_connection_t *c, xcb_intern_atom_cookie_t pedido)
{
    const auto r = guardada(xcb_intern_atom_reply(c, pedido, nullptr));
    return r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
}
} // namespace

ConsultaX11::ConsultaX11(xcb_connection_t *c) : m_c(c)
{
    // The first screen's root: the program shows on one screen of its display.
    const xcb_setup_t *setup = xcb_get_setup(c);
    m_raiz = xcb_setup_roots_iterator(setup).data->root;
    m_mascaraDoCliente = setup->resource_id_mask;
    const auto wmState = internar(c, "WM_STATE");
    const auto ativa = internar(c, "_NET_ACTIVE_WINDOW");
    const auto verificacao = internar(c, "_NET_SUPPORTING_WM_CHECK");
    static const char kXwayland[] = "XWAYLAND";
    const auto xwayland = xcb_query_extension(c, uint16_t(std::strlen(kXwayland)), kXwayland);
    m_wmState = atomo(c, wmState);
    m_janelaAtiva = atomo(c, ativa);
    m_verificacao = atomo(c, verificacao);
    if (const auto r = guardada(xcb_query_extension_reply(c, xwayland, nullptr)))
        m_xwayland = r->present;
}

FocoExterno ConsultaX11::responder(const QList<quint32> &nossas) { return DecidirFocoX11(perguntar(nossas)); }

RespostasX11 ConsultaX11::perguntar(const QList<quint32> &nossas)
{
    RespostasX11 r;
    r.xwayland = m_xwayland;
    r.raiz = m_raiz;
    r.nossas = nossas;
    if (m_xwayland)
        return r;

    // Who has the focus, the window manager's active window and its own window, and whether a
    // window manager runs.
    auto pedirJanela = [this](xcb_window_t w, xcb_atom_t propriedade) {
        return xcb_get_property(m_c, 0, w, propriedade, XCB_ATOM_WINDOW, 0, 1);
    };
    auto janela = [](const xcb_get_property_reply_t *p) -> xcb_window_t {
        if (p && p->type == XCB_ATOM_WINDOW && xcb_get_property_value_length(p) >= int(sizeof(xcb_window_t)))
            return *static_cast<const xcb_window_t *>(xcb_get_property_value(p));
        return XCB_NONE;
    };
    const auto pedidoFoco = xcb_get_input_focus(m_c);
    const auto pedidoAtiva = pedirJanela(m_raiz, m_janelaAtiva);
    const auto pedidoRaiz = xcb_get_window_attributes(m_c, m_raiz);
    const auto pedidoVerificacao = pedirJanela(m_raiz, m_verificacao);
    const auto foco = guardada(xcb_get_input_focus_reply(m_c, pedidoFoco, nullptr));
    const auto ativa = guardada(xcb_get_property_reply(m_c, pedidoAtiva, nullptr));
    const auto raiz = guardada(xcb_get_window_attributes_reply(m_c, pedidoRaiz, nullptr));
    const auto verificacao = guardada(xcb_get_property_reply(m_c, pedidoVerificacao, nullptr));
    if (!foco || !raiz) {
        r.interrompida = true;
        return r;
    }
    r.gerenciador = raiz->all_event_masks & XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT;
    r.mascaraDoCliente = m_mascaraDoCliente;
    r.ativa = janela(ativa.get());
    const xcb_window_t doGerenciador = janela(verificacao.get());
    if (aposOFoco)
        aposOFoco();

    // Up from the focus, a step a round: each window's parent and WM_STATE asked together (under
    // a window manager its override-redirect too), and with the first step the active window's
    // WM_STATE and whether the window manager's own window still names itself. A window gone
    // meanwhile answers with an error, taken here so that it is never printed.
    auto pedirEstado = [this](xcb_window_t w) {
        return xcb_get_property(m_c, 0, w, m_wmState, XCB_GET_PROPERTY_TYPE_ANY, 0, 0);
    };
    auto gerenciada = [this](xcb_get_property_cookie_t pedido, bool *sumiu) {
        xcb_generic_error_t *erro = nullptr;
        const auto e = guardada(xcb_get_property_reply(m_c, pedido, &erro));
        if (erro && sumiu)
            *sumiu = true;
        std::free(erro);
        return e && e->type != XCB_ATOM_NONE;
    };
    xcb_window_t w = foco->focus;
    bool subir = w != XCB_NONE && w != XCB_INPUT_FOCUS_POINTER_ROOT && w != m_raiz;
    bool perguntarAtiva = r.ativa != XCB_NONE && r.ativa != m_raiz && !nossas.contains(r.ativa);
    bool verificar = subir && r.gerenciador && doGerenciador != XCB_NONE;
    while (subir || perguntarAtiva) {
        if (subir && nossas.contains(w)) {
            r.subida.append(JanelaX11{w, false, false});
            break;
        }
        xcb_query_tree_cookie_t pedidoArvore{};
        xcb_get_property_cookie_t pedidoEstado{};
        xcb_get_window_attributes_cookie_t pedidoAtributos{};
        if (subir) {
            pedidoArvore = xcb_query_tree(m_c, w);
            pedidoEstado = pedirEstado(w);
            if (r.gerenciador)
                pedidoAtributos = xcb_get_window_attributes(m_c, w);
        }
        // Sent after this step's requests, so that their replies are waited on with theirs.
        xcb_get_property_cookie_t pedidoEstadoAtiva{};
        xcb_get_property_cookie_t pedidoPropria{};
        if (perguntarAtiva)
            pedidoEstadoAtiva = pedirEstado(r.ativa);
        if (verificar)
            pedidoPropria = pedirJanela(doGerenciador, m_verificacao);
        if (perguntarAtiva) {
            r.ativaGerenciada = gerenciada(pedidoEstadoAtiva, nullptr);
            perguntarAtiva = false;
        }
        if (verificar) {
            const auto propria = semErro(xcb_get_property_reply, m_c, pedidoPropria);
            if (janela(propria.get()) == doGerenciador)
                r.doGerenciador = doGerenciador;
            verificar = false;
        }
        if (subir) {
            bool sumiu = false;
            const bool estado = gerenciada(pedidoEstado, &sumiu);
            const auto arvore = semErro(xcb_query_tree_reply, m_c, pedidoArvore);
            bool sobreposta = false;
            if (r.gerenciador) {
                const auto atributos = semErro(xcb_get_window_attributes_reply, m_c, pedidoAtributos);
                sumiu = sumiu || !atributos;
                sobreposta = atributos && atributos->override_redirect;
            }
            if (sumiu || !arvore) {
                r.interrompida = true;
                subir = false;
            } else {
                r.subida.append(JanelaX11{w, estado, sobreposta});
                subir = !estado && arvore->parent != arvore->root && arvore->parent != XCB_NONE;
                w = arvore->parent;
            }
        }
    }
    return r;
}

namespace {
FocoExterno consultarOServidorDoQt()
{
    // Qt on xcb in a Wayland session: the server does not see the native Wayland programs.
    if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return FocoExterno::Desconhecido;
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t *c = x11 ? x11->connection() : nullptr;
    if (!c)
        return FocoExterno::Desconhecido;
    static std::unique_ptr<ConsultaX11> consulta;
    static xcb_connection_t *daConsulta = nullptr;
    if (!consulta || daConsulta != c) {
        consulta = std::make_unique<ConsultaX11>(c);
        daConsulta = c;
    }
    QList<quint32> nossas;
    for (QWindow *janela : QGuiApplication::allWindows())
        if (janela->handle())
            nossas.append(quint32(janela->winId()));
    return consulta->responder(nossas);
}

void registrar() { DefinirConsultaDaPlataforma(consultarOServidorDoQt); }
Q_COREAPP_STARTUP_FUNCTION(registrar)
} // namespace

} // namespace FocoDeTrabalho
