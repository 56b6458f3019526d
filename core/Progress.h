#pragma once

#include "core/ProgressWindow.h"

#include <QPointer>

class QLabel;
class QProgressBar;

// The shared two-bar progress window: an operation bar and a sub-operation bar.
class TfrmProgress : public TProgressWindow
{
    Q_OBJECT
public:
    explicit TfrmProgress(QWidget *parent = nullptr);

    // The operation caption keeps at most this many bytes of UTF-8.
    static constexpr int OperationCaptionBytes = 55;

    QLabel *lbOperation = nullptr;
    QLabel *lbSubOperation = nullptr;
    QProgressBar *pbOperation = nullptr;
    QProgressBar *pbSubOperation = nullptr;

    void SetOperationCaption(const QString &text);
    void SetSubOperationCaption(const QString &text);
    void SetOperationMax(int n);      // minimum 0; the position stays
    void SetSubOperationMax(int n);   // minimum 0 and position 0
    void SetOperationPosition(int n);
    void SetSubOperationPosition(int n);
    // Both steps let the event loop run (the window repaints).
    void StepOperation();
    void StepSubOperation();
    void ResetSubOperation();         // position 0, caption "..."

    // Creates and shows frmProgress (no owner, centred on the main window) when it is nil.
    static void ShowShared();
    // Finishes and frees frmProgress when it exists.
    static void FreeShared();
};

// The process-wide window; nil whenever it does not exist.
extern QPointer<TfrmProgress> frmProgress;

using TTwoBarProgressScope = TProgressScope<TfrmProgress>;
