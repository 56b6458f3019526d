#include "platform/FocoDeTrabalho.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QList>
#include <QMainWindow>
#include <QTimer>
#include <QWindow>

#if QT_CONFIG(xcb)
#include <QGuiApplication>
#include <xcb/xcb.h>
#endif

#include <cstdlib>
#include <memory>

namespace FocoDeTrabalho {

namespace {
// Long enough for a window manager's late answer to a closed window, short enough never
// to matter to a user who goes elsewhere (a loss to another program is never answered).
constexpr int kCarenciaMs = 1000;

QList<QPointer<QWidget>> &modais()
{
    static QList<QPointer<QWidget>> lista;
    return lista;
}

QWidget *primeiroFocavel(QWidget *janela)
{
    for (QWidget *w = janela->nextInFocusChain(); w && w != janela; w = w->nextInFocusChain())
        if (w->window() == janela && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
            return w;
    return nullptr;
}

bool usavel(const QWidget *controle, const QWidget *janela)
{
    return controle && controle->window() == janela && controle->isVisible() && controle->isEnabled();
}

// The control that had the keyboard when it left each window (for a box, a modal window,
// or code that cleared it before asking): a window disabled meanwhile forgets its own.
struct Lembrado
{
    QPointer<QWidget> janela;
    QPointer<QWidget> controle;
};

QList<Lembrado> &lembrados()
{
    static QList<Lembrado> lista;
    return lista;
}

void lembrar(QWidget *antes, QWidget *agora)
{
    QList<Lembrado> &lista = lembrados();
    lista.removeIf([agora](const Lembrado &l) { return !l.janela || !l.controle || (agora && l.janela == agora->window()); });
    if (antes && !(agora && agora->window() == antes->window())) {
        lista.removeIf([antes](const Lembrado &l) { return l.janela == antes->window(); });
        lista.append(Lembrado{antes->window(), antes});
    }
}

QWidget *lembrado(const QWidget *janela)
{
    for (const Lembrado &l : lembrados())
        if (l.janela == janela)
            return l.controle;
    return nullptr;
}

std::function<qint64()> &relogioDoTeste()
{
    static std::function<qint64()> relogio;
    return relogio;
}

// Milliseconds on a clock that never goes back.
qint64 agoraMs()
{
    if (relogioDoTeste())
        return relogioDoTeste()();
    static QElapsedTimer desde;
    if (!desde.isValid())
        desde.start();
    return desde.elapsed();
}

std::function<FocoExterno()> &consultaDoTeste()
{
    static std::function<FocoExterno()> consulta;
    return consulta;
}

void devolver(bool tardia)
{
    // An open list or menu has the keyboard on purpose.
    if (QApplication::activePopupWidget())
        return;
    QWidget *janela = Janela();
    if (!janela)
        return;
    QWidget *foco = janela->focusWidget();
    if (!usavel(foco, janela))
        foco = lembrado(janela);
    if (!usavel(foco, janela))
        foco = primeiroFocavel(janela);
    // Windows open modally here: any other window active is one the modal window shuts
    // out, a closed one, or a progress window, which stays on top and takes no keys.
    if (QApplication::activeWindow() != janela) {
        // The first give-back answers the user's own close, and the window manager may then
        // have handed the focus to any window, another program's too; a later loss is
        // answered only when no program's window has the keyboard.
        if (tardia && !QApplication::activeWindow() && ConsultarFocoExterno() != FocoExterno::NenhumPrograma)
            return;
        janela->raise();
        janela->activateWindow();
    }
    // On a window not yet active this is the control that gets the focus when it becomes so.
    QWidget *atual = QApplication::focusWidget();
    if (foco && !(atual && atual->window() == janela))
        foco->setFocus(Qt::ActiveWindowFocusReason);
}

class Devolucao : public QObject
{
public:
    explicit Devolucao(QApplication *app) : QObject(app)
    {
        connect(app, &QGuiApplication::focusWindowChanged, this, [this](QWindow *janela) {
            // A hidden window holding the focus holds it for no one.
            if (emCarencia() && (!janela || !janela->isVisible()))
                agendar(true);
        });
        connect(app, &QApplication::focusChanged, this, [](QWidget *antes, QWidget *agora) { lembrar(antes, agora); });
    }

    // None without windows (a command-line tool).
    static Devolucao *instancia()
    {
        static QPointer<Devolucao> unica;
        if (!unica)
            if (auto *app = qobject_cast<QApplication *>(QCoreApplication::instance()))
                unica = new Devolucao(app);
        return unica;
    }

    void aposFechar()
    {
        m_fechou = agoraMs();
        agendar(false);
    }

    bool emCarencia() const
    {
        if (m_fechou < 0)
            return false;
        const qint64 passou = agoraMs() - m_fechou;
        return passou >= 0 && passou < kCarenciaMs;
    }
    void encerrarCarencia() { m_fechou = -1; }

private:
    // One give-back at a time; a first one pending stays a first one.
    void agendar(bool tardia)
    {
        if (m_agendada) {
            m_tardia = m_tardia && tardia;
            return;
        }
        m_agendada = true;
        m_tardia = tardia;
        QTimer::singleShot(0, this, [this] {
            m_agendada = false;
            devolver(m_tardia);
        });
    }

    qint64 m_fechou = -1;
    bool m_agendada = false;
    bool m_tardia = false;
};

// From the start, so that the control the keyboard leaves before the first box is known.
void iniciar() { Devolucao::instancia(); }
Q_COREAPP_STARTUP_FUNCTION(iniciar)

#if QT_CONFIG(xcb)
// Under X11: the window with the input focus, or the window manager's active window,
// belongs to another program when it is a managed client window (the window manager
// marks those with WM_STATE) none of ours. The root, a frame or the window manager's own
// window holding the focus is no program's: what a window manager leaves when a window
// closes and it found nothing to give the focus to.
// A reply of the X server, freed as xcb asks.
template <class T>
using Resposta = std::unique_ptr<T, decltype(&std::free)>;

class ConsultaX11
{
public:
    explicit ConsultaX11(xcb_connection_t *c) : m_c(c)
    {
        const xcb_setup_t *setup = xcb_get_setup(c);
        m_raiz = xcb_setup_roots_iterator(setup).data->root;
        m_wmState = atomo("WM_STATE");
        m_ativa = atomo("_NET_ACTIVE_WINDOW");
        for (QWindow *w : QGuiApplication::allWindows())
            if (w->handle())
                m_nossas.append(xcb_window_t(w->winId()));
    }

    FocoExterno responder()
    {
        const Resposta<xcb_get_input_focus_reply_t> foco(
            xcb_get_input_focus_reply(m_c, xcb_get_input_focus(m_c), nullptr), &std::free);
        if (!foco)
            return FocoExterno::Desconhecido;
        // Up from the focus to the root: the first of ours or managed client tells.
        for (xcb_window_t w = foco->focus; w != XCB_NONE && w != XCB_INPUT_FOCUS_POINTER_ROOT && w != m_raiz;
             w = pai(w)) {
            if (m_nossas.contains(w))
                return FocoExterno::NenhumPrograma;
            if (gerenciada(w))
                return FocoExterno::OutroPrograma;
        }
        // The window manager may not have moved the focus yet to the window it activated.
        const xcb_window_t ativa = janelaAtiva();
        if (ativa != XCB_NONE && ativa != m_raiz && !m_nossas.contains(ativa) && gerenciada(ativa))
            return FocoExterno::OutroPrograma;
        return FocoExterno::NenhumPrograma;
    }

private:
    xcb_atom_t atomo(const char *nome)
    {
        const Resposta<xcb_intern_atom_reply_t> r(
            xcb_intern_atom_reply(m_c, xcb_intern_atom(m_c, 1, uint16_t(qstrlen(nome)), nome), nullptr),
            &std::free);
        return r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    }

    // A window gone meanwhile answers with an error, read here rather than logged.
    Resposta<xcb_get_property_reply_t> propriedade(xcb_window_t w, xcb_atom_t a, xcb_atom_t tipo)
    {
        xcb_generic_error_t *erro = nullptr;
        Resposta<xcb_get_property_reply_t> r(
            xcb_get_property_reply(m_c, xcb_get_property(m_c, 0, w, a, tipo, 0, 1), &erro), &std::free);
        std::free(erro);
        return r;
    }

    bool gerenciada(xcb_window_t w)
    {
        if (m_wmState == XCB_ATOM_NONE)
            return false;
        const auto r = propriedade(w, m_wmState, XCB_GET_PROPERTY_TYPE_ANY);
        return r && r->type != XCB_ATOM_NONE;
    }

    xcb_window_t janelaAtiva()
    {
        if (m_ativa == XCB_ATOM_NONE)
            return XCB_NONE;
        const auto r = propriedade(m_raiz, m_ativa, XCB_ATOM_WINDOW);
        if (!r || r->type != XCB_ATOM_WINDOW || xcb_get_property_value_length(r.get()) < int(sizeof(xcb_window_t)))
            return XCB_NONE;
        return *static_cast<const xcb_window_t *>(xcb_get_property_value(r.get()));
    }

    xcb_window_t pai(xcb_window_t w)
    {
        xcb_generic_error_t *erro = nullptr;
        const Resposta<xcb_query_tree_reply_t> r(
            xcb_query_tree_reply(m_c, xcb_query_tree(m_c, w), &erro), &std::free);
        std::free(erro);
        return r ? r->parent : xcb_window_t(XCB_NONE);
    }

    xcb_connection_t *m_c;
    xcb_window_t m_raiz = XCB_NONE;
    xcb_atom_t m_wmState = XCB_ATOM_NONE;
    xcb_atom_t m_ativa = XCB_ATOM_NONE;
    QList<xcb_window_t> m_nossas;
};
#endif

} // namespace

JanelaModal::JanelaModal(QWidget *janela) : m_janela(janela) { modais().append(m_janela); }

JanelaModal::~JanelaModal()
{
    if (const qsizetype i = modais().lastIndexOf(m_janela); i >= 0)
        modais().removeAt(i);
    modais().removeAll(QPointer<QWidget>());
    AposFechar();
}

FocoExterno ConsultarFocoExterno()
{
    if (consultaDoTeste())
        return consultaDoTeste()();
#if QT_CONFIG(xcb)
    if (auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr)
        if (xcb_connection_t *c = x11->connection())
            return ConsultaX11(c).responder();
#endif
    return FocoExterno::Desconhecido;
}

void DefinirConsultaFocoExterno(std::function<FocoExterno()> consulta) { consultaDoTeste() = std::move(consulta); }

void DefinirRelogio(std::function<qint64()> agoraMs) { relogioDoTeste() = std::move(agoraMs); }

void AposFechar()
{
    if (Devolucao *d = Devolucao::instancia())
        d->aposFechar();
}

QWidget *Janela()
{
    if (QWidget *modal = QApplication::activeModalWidget(); modal && modal->isVisible())
        return modal;
    for (auto it = modais().crbegin(); it != modais().crend(); ++it)
        if (*it && (*it)->isVisible())
            return *it;
    return JanelaPrincipal();
}

QWidget *JanelaPrincipal()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow *>(w) && w->isVisible())
            return w;
    return nullptr;
}

void EncerrarCarencia()
{
    if (Devolucao *d = Devolucao::instancia())
        d->encerrarCarencia();
}

} // namespace FocoDeTrabalho
