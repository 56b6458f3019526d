#pragma once

#include "core/ProgressWindow.h"

#include <QPointer>

class QLabel;
class QProgressBar;

// The progress window of the full load: one step per table, and the rows written
// of the current table. Exists only while a full load runs.
class TfrmProgressCargaSistema : public TProgressWindow
{
    Q_OBJECT
public:
    explicit TfrmProgressCargaSistema(QWidget *parent = nullptr);

    QLabel *lbOperation = nullptr;
    QProgressBar *pbOperation = nullptr;
    QLabel *lbSubOperation = nullptr;
    QProgressBar *pbSubOperation = nullptr;

    void SetOperationMax(int n);
    void StepOperation();
    void SetOperationCaption(const QString &text);
    void SetSubOperationMax(int n); // the position stays
    void SetSubOperationPosition(int n);
    void SetSubOperationCaption(const QString &text);
    void ResetSubOperation(); // position 0, caption "..."

    // Shows the window in front of the others without taking the focus.
    void Mostrar() { showInFront(true); }
};

// Nil whenever no full load runs.
extern QPointer<TfrmProgressCargaSistema> frmProgressCargaSistema;
