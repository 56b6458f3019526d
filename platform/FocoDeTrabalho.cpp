#include "platform/FocoDeTrabalho.h"

#include <QApplication>
#include <QList>
#include <QMainWindow>
#include <QTimer>
#include <QWindow>

namespace FocoDeTrabalho {

namespace {
// Long enough for a window manager's late answer to a closed window, short enough never
// to take the focus back from a program the user went to on purpose.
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

void devolver()
{
    // An open list or menu has the keyboard on purpose.
    if (QApplication::activePopupWidget())
        return;
    QWidget *janela = Janela();
    if (!janela)
        return;
    QWidget *foco = janela->focusWidget();
    if (!foco || !foco->isVisible() || !foco->isEnabled())
        foco = primeiroFocavel(janela);
    // Windows open modally here: any other window active is one the modal window shuts
    // out, a closed one, or a progress window, which stays on top and takes no keys.
    if (QApplication::activeWindow() != janela) {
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
        m_carencia.setSingleShot(true);
        m_carencia.setInterval(kCarenciaMs);
        connect(app, &QGuiApplication::focusWindowChanged, this, [this](QWindow *janela) {
            // A hidden window holding the focus holds it for no one.
            if (m_carencia.isActive() && (!janela || !janela->isVisible()))
                agendar();
        });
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
        m_carencia.start();
        agendar();
    }

    bool emCarencia() const { return m_carencia.isActive(); }
    void encerrarCarencia() { m_carencia.stop(); }

private:
    void agendar()
    {
        if (m_agendada)
            return;
        m_agendada = true;
        QTimer::singleShot(0, this, [this] {
            m_agendada = false;
            devolver();
        });
    }

    QTimer m_carencia;
    bool m_agendada = false;
};
} // namespace

JanelaModal::JanelaModal(QWidget *janela) : m_janela(janela) { modais().append(m_janela); }

JanelaModal::~JanelaModal()
{
    if (const qsizetype i = modais().lastIndexOf(m_janela); i >= 0)
        modais().removeAt(i);
    modais().removeAll(QPointer<QWidget>());
    AposFechar();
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

bool EmCarencia()
{
    const Devolucao *d = Devolucao::instancia();
    return d && d->emCarencia();
}

void EncerrarCarencia()
{
    if (Devolucao *d = Devolucao::instancia())
        d->encerrarCarencia();
}

} // namespace FocoDeTrabalho
