/*
 * Builds the shared two-bar progress window: a caption and percent bar for the whole operation and
 * another pair for the current sub-operation. Positions are clamped into each bar's range through
 * the base class, and the step methods also run pending events so the window repaints during long
 * work. ShowShared and FreeShared create and dispose the single instance held in frmProgress.
 */
#include "core/Progress.h"

#include "platform/BusyWindow.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

// A QPointer reads null once the window is deleted, which is what showShared and freeShared test
// before acting.
QPointer<TfrmProgress> frmProgress;

namespace {
// Every bar starts with range 0 to 100; the Max setters change the range later, and the text shows
// the percentage of whatever range is set.
QProgressBar *percentBar(const QString &name, QWidget *parent)
{
    auto *bar = new QProgressBar(parent);
    bar->setObjectName(name);
    bar->setRange(0, 100);
    bar->setValue(0);
    bar->setTextVisible(true);
    bar->setFormat(QStringLiteral("%p%"));
    bar->setAlignment(Qt::AlignCenter);
    return bar;
}
} // namespace

TfrmProgress::TfrmProgress(QWidget *parent) : TProgressWindow(parent)
{
    setObjectName(QStringLiteral("frmProgress"));
    lbOperation = new QLabel(QStringLiteral("..."), this);
    lbOperation->setObjectName(QStringLiteral("lbOperation"));
    pbOperation = percentBar(QStringLiteral("pbOperation"), this);
    lbSubOperation = new QLabel(QStringLiteral("..."), this);
    lbSubOperation->setObjectName(QStringLiteral("lbSubOperation"));
    lbSubOperation->setAlignment(Qt::AlignCenter);
    pbSubOperation = percentBar(QStringLiteral("pbSubOperation"), this);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lbOperation);
    layout->addWidget(pbOperation);
    layout->addWidget(lbSubOperation);
    layout->addWidget(pbSubOperation);
    setMinimumWidth(460);
}

void TfrmProgress::SetOperationCaption(const QString &text)
{
    // For example a caption of 60 single-byte characters keeps its first 55.
    lbOperation->setText(LeftUtf8(text, OperationCaptionBytes));
}

void TfrmProgress::SetSubOperationCaption(const QString &text) { lbSubOperation->setText(text); }

void TfrmProgress::SetOperationMax(int n)
{
    // Read before setRange and set again clamped, since QProgressBar resets itself when its value
    // falls outside a new range; a position of 30 under a new maximum of 20 ends at 20.
    const int position = pbOperation->value();
    pbOperation->setRange(0, n);
    setBarPosition(pbOperation, position);
}

void TfrmProgress::SetSubOperationMax(int n)
{
    pbSubOperation->setRange(0, n);
    pbSubOperation->setValue(0);
}

void TfrmProgress::SetOperationPosition(int n) { setBarPosition(pbOperation, n); }

void TfrmProgress::SetSubOperationPosition(int n) { setBarPosition(pbSubOperation, n); }

void TfrmProgress::StepOperation()
{
    // Stepping past the maximum leaves the bar at its maximum.
    setBarPosition(pbOperation, pbOperation->value() + 1);
    ProcessMessages();
}

void TfrmProgress::StepSubOperation()
{
    setBarPosition(pbSubOperation, pbSubOperation->value() + 1);
    ProcessMessages();
}

void TfrmProgress::ResetSubOperation()
{
    // The range is left as it was.
    pbSubOperation->setValue(0);
    lbSubOperation->setText(QStringLiteral("..."));
}

void TfrmProgress::ShowShared() { showShared(frmProgress, true); }
void TfrmProgress::FreeShared() { freeShared(frmProgress); }
