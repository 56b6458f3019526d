/*
 * Builds the full-load progress window from four stacked widgets: a bold caption and a bar for the
 * table step, and another caption and bar for the rows of the current table. Both bars start at 0
 * of 100. The load sets each bar's maximum and then steps or positions it, mostly through the base
 * window's setBarPosition. The captions change independently of the bars.
 */
#include "sync/ProgressCargaSistema.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

// Being a QPointer, it reads null once the window is destroyed.
QPointer<TfrmProgressCargaSistema> frmProgressCargaSistema;

namespace {
QLabel *boldLabel(const char *name, QWidget *parent)
{
    auto *label = new QLabel(QStringLiteral("..."), parent);
    label->setObjectName(QString::fromLatin1(name));
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    return label;
}

QProgressBar *bar(const char *name, QWidget *parent)
{
    auto *b = new QProgressBar(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setRange(0, 100);
    b->setValue(0);
    b->setTextVisible(true);
    b->setAlignment(Qt::AlignCenter);
    return b;
}
} // namespace

TfrmProgressCargaSistema::TfrmProgressCargaSistema(QWidget *parent) : TProgressWindow(parent)
{
    setObjectName(QStringLiteral("frmProgressCargaSistema"));
    setWindowTitle(QStringLiteral("Progresso das Operações"));
    lbOperation = boldLabel("lbOperation", this);
    pbOperation = bar("pbOperation", this);
    lbSubOperation = boldLabel("lbSubOperation", this);
    pbSubOperation = bar("pbSubOperation", this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lbOperation);
    layout->addWidget(pbOperation);
    layout->addWidget(lbSubOperation);
    layout->addWidget(pbSubOperation);
    setMinimumWidth(460);
}

void TfrmProgressCargaSistema::SetOperationMax(int n)
{
    // The value is read before setRange, which may reset it, and is set again afterwards. For
    // example, SetOperationMax(12) at position 3 gives the range 0 to 12 with 3 kept, and
    // SetOperationMax(-1) gives 0 to 0.
    const int position = pbOperation->value();
    pbOperation->setRange(0, qMax(0, n));
    setBarPosition(pbOperation, position);
}

void TfrmProgressCargaSistema::StepOperation() { setBarPosition(pbOperation, pbOperation->value() + 1); }

void TfrmProgressCargaSistema::SetOperationCaption(const QString &text) { lbOperation->setText(text); }

void TfrmProgressCargaSistema::SetSubOperationMax(int n)
{
    // Same keep-the-position step as SetOperationMax, applied to the row bar.
    const int position = pbSubOperation->value();
    pbSubOperation->setRange(0, qMax(0, n));
    setBarPosition(pbSubOperation, position);
}

void TfrmProgressCargaSistema::SetSubOperationPosition(int n) { setBarPosition(pbSubOperation, n); }

void TfrmProgressCargaSistema::SetSubOperationCaption(const QString &text) { lbSubOperation->setText(text); }

void TfrmProgressCargaSistema::ResetSubOperation()
{
    // Sets the value directly rather than through setBarPosition, and leaves the bar's range as it
    // was.
    pbSubOperation->setValue(0);
    lbSubOperation->setText(QStringLiteral("..."));
}
