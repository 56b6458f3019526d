#pragma once

#include "core/ProgressWindow.h"

#include <QPointer>

#include <functional>

class QLabel;
class QProgressBar;

// The shared one-bar progress window: a title, a subtitle and one bar.
class TfrmSimpleProgress : public TProgressWindow
{
    Q_OBJECT
public:
    explicit TfrmSimpleProgress(QWidget *parent = nullptr);

    QLabel *lbTitle = nullptr;
    QLabel *lbSubTitle = nullptr;
    QProgressBar *pbOperation = nullptr;

    void SetTitle(const QString &text);
    void SetSubTitle(const QString &text);
    void SetMax(int n);        // position and minimum unchanged
    void SetPosition(int n);
    // Advances the bar and lets the event loop run (the window repaints).
    void StepIt();
    void Reset();              // position 0, subtitle "..."

    // Creates and shows frmSimpleProgress (no owner, centred on the screen) when it is nil.
    static void ShowShared();
    // Finishes and frees frmSimpleProgress when it exists.
    static void FreeShared();
};

// The process-wide window; nil whenever it does not exist.
extern QPointer<TfrmSimpleProgress> frmSimpleProgress;

using TSimpleProgressScope = TProgressScope<TfrmSimpleProgress>;

// Shows passo(1) .. passo(n) and then fim() as the n + 1 steps of frmSimpleProgress (when
// it exists), letting the event loop run after each step.
void PassosSimpleProgress(int n, const std::function<void(int)> &passo, const std::function<void()> &fim);
