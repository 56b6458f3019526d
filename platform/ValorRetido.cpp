#include "platform/ValorRetido.h"

#include <QApplication>
#include <QFocusEvent>
#include <QWidget>

#include <utility>

ValorRetido::ValorRetido(QWidget *controle, std::function<bool(int)> mostrando,
                         std::function<void(const QVariant &, int)> tirar)
    : QObject(controle), m_controle(controle), m_mostrando(std::move(mostrando)), m_tirar(std::move(tirar))
{
    controle->installEventFilter(this);
    m_dentro = doControle(QApplication::focusWidget());
}

void ValorRetido::Vigiar(QWidget *parte) { parte->installEventFilter(this); }

void ValorRetido::Reter(const QVariant &valor, int entrada, bool propria)
{
    m_valor = valor;
    m_entrada = entrada;
    m_propria = propria;
    m_retendo = true;
}

void ValorRetido::Soltar()
{
    if (!m_retendo)
        return;
    // Taking the entry away moves the control, which must find nothing held by then.
    m_retendo = false;
    const QVariant valor = std::exchange(m_valor, QVariant());
    const int entrada = std::exchange(m_entrada, -1);
    if (std::exchange(m_propria, false) && m_tirar)
        m_tirar(valor, entrada);
}

void ValorRetido::Mudou()
{
    if (m_retendo && !m_dentro && !m_mostrando(m_entrada))
        Soltar();
}

// The control itself, a part of it, or its list popup (a child window of the control).
bool ValorRetido::doControle(const QObject *o) const
{
    for (; o; o = o->parent())
        if (o == m_controle)
            return true;
    return false;
}

void ValorRetido::sair()
{
    suspender(false);
    m_dentro = false;
    if (m_retendo && !m_mostrando(m_entrada))
        Soltar();
}

// Away to the control's popup or to another window, the user may come back to the
// control; where the focus lands in the control's own window tells.
void ValorRetido::suspender(bool fora)
{
    if (!fora) {
        if (m_aguardando)
            disconnect(m_aguardando);
        m_aguardando = {};
        return;
    }
    if (m_aguardando)
        return;
    m_aguardando = connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *agora) {
        // Code may move the focus while the window is inactive: it lands there on return.
        if (agora && m_controle && !doControle(agora) && agora->window() == m_controle->window())
            sair();
    });
}

bool ValorRetido::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        m_dentro = true;
        suspender(false);
    } else if (event->type() == QEvent::FocusOut) {
        const Qt::FocusReason motivo = static_cast<QFocusEvent *>(event)->reason();
        if (motivo == Qt::PopupFocusReason || motivo == Qt::ActiveWindowFocusReason)
            suspender(true);
        // Focus moving among the control's own parts (a group's buttons) stays in it.
        else if (!doControle(QApplication::focusWidget()))
            sair();
    }
    return QObject::eventFilter(watched, event);
}
