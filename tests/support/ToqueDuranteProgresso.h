#pragma once

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>

// A second press of a button while an operation runs: when the operation's shared
// progress window shows, a click and a space key are queued for the button, to
// be delivered when the operation lets the event loop run. Watches while it lives.
class ToqueDuranteProgresso : public QObject
{
public:
    explicit ToqueDuranteProgresso(QAbstractButton *botao) : m_botao(botao)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~ToqueDuranteProgresso() override { QCoreApplication::instance()->removeEventFilter(this); }

    bool postado = false;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (!postado && m_botao && e->type() == QEvent::Show
            && (o->objectName() == QLatin1String("frmSimpleProgress") || o->objectName() == QLatin1String("frmProgress"))) {
            postado = true;
            const QPointF p(5, 5);
            const QPointF global = m_botao->mapToGlobal(p);
            QCoreApplication::postEvent(m_botao, new QMouseEvent(QEvent::MouseButtonPress, p, global, Qt::LeftButton,
                                                                 Qt::LeftButton, Qt::NoModifier));
            QCoreApplication::postEvent(m_botao, new QMouseEvent(QEvent::MouseButtonRelease, p, global, Qt::LeftButton,
                                                                 Qt::NoButton, Qt::NoModifier));
            QCoreApplication::postEvent(m_botao, new QKeyEvent(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier));
            QCoreApplication::postEvent(m_botao, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier));
        }
        return false;
    }

private:
    QPointer<QAbstractButton> m_botao;
};
