#pragma once

#include <QCoreApplication>
#include <QEvent>

#include <functional>

// Runs an action once, when an operation's shared progress window first shows: what a
// user could do to the window underneath while the operation runs. Watches while it lives.
class DuranteProgresso : public QObject
{
public:
    explicit DuranteProgresso(std::function<void()> acao) : m_acao(std::move(acao))
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~DuranteProgresso() override { QCoreApplication::instance()->removeEventFilter(this); }

    int vezes = 0; // how many operations showed their progress

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Show
            && (o->objectName() == QLatin1String("frmSimpleProgress") || o->objectName() == QLatin1String("frmProgress"))) {
            if (vezes++ == 0 && m_acao)
                m_acao();
        }
        return false;
    }

private:
    std::function<void()> m_acao;
};
