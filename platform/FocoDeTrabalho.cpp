#include "platform/FocoDeTrabalho.h"

#include "platform/Relogio.h"

#include <QApplication>
#include <QList>
#include <QMainWindow>
#include <QTimer>
#include <QWindow>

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

std::function<FocoExterno()> &consultaDoTeste()
{
    static std::function<FocoExterno()> consulta;
    return consulta;
}

std::function<FocoExterno()> &consultaDaPlataforma()
{
    static std::function<FocoExterno()> consulta;
    return consulta;
}

// tardia: a loss after the first give-back, or a close the user did not make.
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
        // Where the platform can tell, the keyboard is taken back only when no program's window
        // has it, on the first give-back too: the user may have clicked into another program a
        // moment before the close, and the platform reports their leaving later than that. Where
        // it cannot, only the user's own close is answered, never a late loss.
        if (!QApplication::activeWindow()) {
            const FocoExterno quem = ConsultarFocoExterno();
            if (quem == FocoExterno::OutroPrograma || (quem == FocoExterno::Desconhecido && tardia))
                return;
        }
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
            // The focus leaving a window still shown went to another program; leaving a
            // window as it closes, it went nowhere yet.
            if (!janela)
                m_usuarioSaiu = m_focada && m_focada->isVisible();
            else if (janela->isVisible())
                m_usuarioSaiu = false;
            m_focada = janela;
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
        m_fechou = Relogio::AgoraMs();
        // A close while the user was in another program is not theirs: answered as a late loss.
        agendar(m_usuarioSaiu && !QApplication::activeWindow());
    }

    bool emCarencia() const
    {
        if (m_fechou < 0)
            return false;
        const qint64 passou = Relogio::AgoraMs() - m_fechou;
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
    QPointer<QWindow> m_focada;
    bool m_usuarioSaiu = false;
};

// From the start, so that the control the keyboard leaves before the first box is known.
void iniciar() { Devolucao::instancia(); }
Q_COREAPP_STARTUP_FUNCTION(iniciar)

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
    if (consultaDaPlataforma())
        return consultaDaPlataforma()();
    return FocoExterno::Desconhecido;
}

void DefinirConsultaFocoExterno(std::function<FocoExterno()> consulta) { consultaDoTeste() = std::move(consulta); }

void DefinirConsultaDaPlataforma(std::function<FocoExterno()> consulta)
{
    consultaDaPlataforma() = std::move(consulta);
}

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
