#pragma once

#include <QDialog>
#include <functional>

class QKeyEvent;

// Modal results as the windows use them.
enum TModalResult {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7,
    mrClose = 11,
};

// Base of every window: keyboard-driven the way users at the chute expect.
//  - Enter moves to the next control unless a push or tool button has focus (then it
//    presses it); on a check box or radio button it moves on too;
//    a widget with the property "acceptsEnter" set keeps its Enter (grids).
//  - Esc closes with mrCancel.
//  - Keys reach FormKeyDown first (function keys of the work windows).
//  - Esc, the close box and SetModalResult all go through FormCloseQuery/FormClose.
//  - ShowModal goes through a hook so tests never block.
//  - When ShowModal returns, the keyboard goes back to the window the user works in
//    (platform/FocoDeTrabalho.h), whatever the window manager did with it.
class Form : public QDialog
{
    Q_OBJECT
public:
    explicit Form(QWidget *parent = nullptr);
    ~Form() override;

    int ShowModal();
    int ModalResult() const { return m_modalResult; }
    void SetModalResult(int result);

    // Hook: when set, ShowModal shows the window non-modally, calls the hook and
    // closes the window with the hook's result if it is still open.
    using ShowModalHook = std::function<int(Form *)>;
    static void setShowModalHook(ShowModalHook hook);
    static bool hasShowModalHook();

    void done(int result) override;

protected:
    // Return true to consume the key.
    virtual bool FormKeyDown(QKeyEvent *event);
    // Return false to keep the window open.
    virtual bool FormCloseQuery() { return true; }
    virtual void FormClose() {}
    // Called every time the window is shown.
    virtual void FormShow() {}

    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool handleKey(QWidget *focus, QKeyEvent *event);

    int m_modalResult = mrNone;
    bool m_closing = false;
};
