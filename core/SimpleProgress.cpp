/*
 * Single progress window shared through the global frmSimpleProgress, plus a helper that drives it
 * as a counted loop. PassosSimpleProgress tests the pointer before every use, because the window
 * may not exist or may close while events are processed between steps.
 */
#include "core/SimpleProgress.h"

#include "platform/BusyWindow.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

// QPointer turns null by itself when the window is destroyed, which is what the nil checks below
// rely on.
QPointer<TfrmSimpleProgress> frmSimpleProgress;

TfrmSimpleProgress::TfrmSimpleProgress(QWidget *parent) : TProgressWindow(parent)
{
    setObjectName(QStringLiteral("frmSimpleProgress"));
    lbTitle = new QLabel(QStringLiteral("..."), this);
    lbTitle->setObjectName(QStringLiteral("lbTitle"));
    lbTitle->setAlignment(Qt::AlignCenter);
    lbSubTitle = new QLabel(QStringLiteral("..."), this);
    lbSubTitle->setObjectName(QStringLiteral("lbSubTitle"));
    lbSubTitle->setAlignment(Qt::AlignCenter);
    pbOperation = new QProgressBar(this);
    pbOperation->setObjectName(QStringLiteral("pbOperation"));
    pbOperation->setRange(0, 100);
    pbOperation->setValue(0);
    pbOperation->setTextVisible(false);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lbTitle);
    layout->addWidget(lbSubTitle);
    layout->addWidget(pbOperation);
    setMinimumWidth(420);
}

void TfrmSimpleProgress::SetTitle(const QString &text) { lbTitle->setText(text); }

void TfrmSimpleProgress::SetSubTitle(const QString &text) { lbSubTitle->setText(text); }

void TfrmSimpleProgress::SetMax(int n)
{
    const int position = pbOperation->value();
    pbOperation->setMaximum(n);
    // A maximum below the position leaves the bar full rather than empty.
    setBarPosition(pbOperation, position);
}

void TfrmSimpleProgress::SetPosition(int n) { setBarPosition(pbOperation, n); }

void TfrmSimpleProgress::StepIt()
{
    SetPosition(pbOperation->value() + 1);
    ProcessMessages();
}

void TfrmSimpleProgress::Reset()
{
    // The maximum is kept; only the position and subtitle restart.
    pbOperation->setValue(0);
    lbSubTitle->setText(QStringLiteral("..."));
}

void TfrmSimpleProgress::ShowShared() { showShared(frmSimpleProgress, false); }
void TfrmSimpleProgress::FreeShared() { freeShared(frmSimpleProgress); }

void PassosSimpleProgress(int n, const std::function<void(int)> &passo, const std::function<void()> &fim)
{
    // fim counts as one more step: for n = 3 the maximum is 4, the subtitles read 1/4, 2/4, 3/4,
    // and the bar reaches 4 only after fim returns.
    const int passos = n + 1;
    if (frmSimpleProgress) {
        frmSimpleProgress->Reset();
        frmSimpleProgress->SetMax(passos);
    }
    for (int i = 1; i <= n; ++i) {
        passo(i);
        if (frmSimpleProgress) {
            frmSimpleProgress->SetSubTitle(QStringLiteral("%1/%2").arg(QString::number(i), QString::number(passos)));
            frmSimpleProgress->SetPosition(i);
        }
        // Lets the bar repaint and other events run; with n = 0 the loop is skipped and only fim
        // runs.
        QCoreApplication::processEvents();
    }
    fim();
    if (frmSimpleProgress)
        frmSimpleProgress->SetPosition(passos);
}
