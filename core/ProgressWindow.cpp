/*
 * Implements the base of the progress windows: a non-modal, always-on-top dialog without a close
 * box that refuses every close except the one Finish makes, and that holds an input blocker for as
 * long as it is shown and alive. Also provides LeftUtf8, which trims text to a UTF-8 byte budget
 * along grapheme boundaries.
 */
#include "core/ProgressWindow.h"

#include "platform/FocoDeTrabalho.h"
#include "platform/InputBlocker.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QProgressBar>
#include <QScreen>
#include <QTextBoundaryFinder>

TProgressWindow::TProgressWindow(QWidget *parent) : QDialog(parent)
{
    // CustomizeWindowHint with only the title hint leaves out the close, minimise and maximise
    // buttons.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowTitle(QStringLiteral("Progresso da Operação"));
    setModal(false);
}

TProgressWindow::~TProgressWindow() = default;

void TProgressWindow::Finish()
{
    // Set only around done, so closeEvent accepts this close and refuses every other.
    m_finishing = true;
    done(QDialog::Accepted);
    m_finishing = false;
}

void TProgressWindow::setBarPosition(QProgressBar *bar, int n)
{
    // For example with range 0 to 100, 130 becomes 100 and -5 becomes 0.
    bar->setValue(qBound(bar->minimum(), n, bar->maximum()));
}

void TProgressWindow::closeEvent(QCloseEvent *event)
{
    if (m_finishing)
        event->accept();
    else
        event->ignore();
}

void TProgressWindow::showInFront(bool overMainWindow)
{
    // Released only when the window is destroyed, so input stays held back until freeShared
    // deletes it.
    m_semEntrada = std::make_unique<TInputBlocker>(true);
    setFixedSize(sizeHint().expandedTo(minimumSize()));
    QRect area;
    if (overMainWindow)
        if (const QWidget *principal = FocoDeTrabalho::JanelaPrincipal())
            area = principal->frameGeometry();
    // Falls back to the primary screen; with neither area valid the window keeps its position.
    if (!area.isValid()) {
        if (QScreen *screen = QGuiApplication::primaryScreen())
            area = screen->availableGeometry();
    }
    if (area.isValid())
        move(area.center() - rect().center());
    show();
    raise();
}

QString LeftUtf8(const QString &text, int maxBytes)
{
    // Text that already fits is returned whole without scanning.
    if (text.toUtf8().size() <= maxBytes)
        return text;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype end = 0;
    qsizetype bytes = 0;
    for (qsizetype next = finder.toNextBoundary(); next != -1; next = finder.toNextBoundary()) {
        bytes += QStringView(text).mid(end, next - end).toUtf8().size();
        // For example with maxBytes 5, "ãbcde" counts ã as two bytes and stops before "e", giving
        // "ãbcd"; a first grapheme that alone exceeds the limit gives an empty string.
        if (bytes > maxBytes)
            break;
        end = next;
    }
    return text.left(end);
}
