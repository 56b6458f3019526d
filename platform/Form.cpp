#include "platform/Form.h"

#include "platform/Caracteres.h"
#include "platform/FocoDeTrabalho.h"
#include "platform/SlotGuard.h"

#include <QAbstractButton>
#include <QApplication>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QShowEvent>
#include <QTimer>

namespace {
Form::ShowModalHook &hookRef()
{
    static Form::ShowModalHook hook;
    return hook;
}
} // namespace

Form::Form(QWidget *parent) : QDialog(parent)
{
    // Keys are seen before the focused control, like a form with KeyPreview.
    qApp->installEventFilter(this);
}

Form::~Form() { qApp->removeEventFilter(this); }

void Form::setShowModalHook(ShowModalHook hook) { hookRef() = std::move(hook); }
bool Form::hasShowModalHook() { return static_cast<bool>(hookRef()); }

int Form::ShowModal()
{
    m_modalResult = mrNone;
    const FocoDeTrabalho::JanelaModal aberta(this);
    if (hookRef()) {
        setModal(false);
        show();
        const int r = hookRef()(this);
        if (isVisible())
            done(r == mrNone ? mrCancel : r);
        if (m_modalResult == mrNone)
            m_modalResult = r == mrNone ? mrCancel : r;
        return m_modalResult;
    }
    exec();
    return m_modalResult == mrNone ? mrCancel : m_modalResult;
}

void Form::SetModalResult(int result)
{
    if (result == mrNone)
        return;
    done(result);
}

void Form::done(int result)
{
    if (m_closing)
        return;
    // QDialog reports the close box and reject() as 0.
    const int mr = result == QDialog::Rejected ? int(mrCancel) : result;
    bool canClose = true;
    Guard([&] { canClose = FormCloseQuery(); });
    if (!canClose)
        return;
    m_closing = true;
    Guard([&] { FormClose(); });
    m_modalResult = mr;
    QDialog::done(mr);
    m_closing = false;
}

bool Form::FormKeyDown(QKeyEvent *) { return false; }

void Form::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        Guard([this] { FormShow(); });
}

bool Form::eventFilter(QObject *watched, QEvent *event)
{
    // Every box, before it is first shown, keeps its length limit on a character boundary.
    if (event->type() == QEvent::Polish)
        if (auto *caixa = qobject_cast<QLineEdit *>(watched))
            LimitarPorCaractere(caixa);
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return QDialog::eventFilter(watched, event);
    auto *w = static_cast<QWidget *>(watched);
    if (w->window() != this && isVisible() && isEnabled()) {
        // Enter on the open list of one of our combos: the list keeps the choice,
        // then the focus moves on, as Enter does everywhere else.
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            for (QWidget *p = w->parentWidget(); p; p = p->parentWidget()) {
                auto *combo = qobject_cast<QComboBox *>(p);
                if (combo && combo->window() == this) {
                    QPointer<QComboBox> guard(combo);
                    QTimer::singleShot(0, this, [this, guard] {
                        if (guard && focusWidget() == guard && !guard->view()->isVisible())
                            focusNextChild();
                    });
                    break;
                }
            }
        }
        return QDialog::eventFilter(watched, event);
    }
    // A disabled window (busy with a long operation) takes no keys.
    if (w->window() != this || !isVisible() || !isEnabled())
        return QDialog::eventFilter(watched, event);
    // Only the first delivery (to the focused control), not its propagation to parents.
    QWidget *focus = QApplication::focusWidget();
    if (focus ? (w != focus) : (w != this))
        return QDialog::eventFilter(watched, event);
    return handleKey(focus, static_cast<QKeyEvent *>(event));
}

bool Form::handleKey(QWidget *focus, QKeyEvent *event)
{
    bool consumed = false;
    Guard([&] { consumed = FormKeyDown(event); });
    if (consumed)
        return true;

    const int key = event->key();
    if (key == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        done(mrCancel);
        return true;
    }
    if ((key == Qt::Key_Return || key == Qt::Key_Enter)
        && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        if (focus && focus->property("acceptsEnter").toBool())
            return false;
        // Check boxes and radio buttons are no buttons here: Enter moves on
        // rather than ticking them.
        if (auto *button = qobject_cast<QAbstractButton *>(focus);
            button && !qobject_cast<QCheckBox *>(focus) && !qobject_cast<QRadioButton *>(focus)) {
            if (button->isEnabled())
                button->click();
            return true;
        }
        if (auto *combo = qobject_cast<QComboBox *>(focus); combo && combo->view()->isVisible())
            return false; // the open list accepts the highlighted entry itself
        focusNextChild();
        return true;
    }
    return false;
}
