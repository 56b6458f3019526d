#pragma once

#include <QPointer>

class QWidget;

// Gives the keyboard back to the window the user works in once a modal window or a box
// has closed. A box is parented on the form that shows it, and that form often closes
// straight after it; a window manager then may leave the focus nowhere and never try
// again, so Escape and typing would reach nothing until a click.
namespace FocoDeTrabalho {

// Held while a window is shown modally: until it closes it is where the user works.
// When it closes, the focus is given back as after a box.
class JanelaModal
{
public:
    explicit JanelaModal(QWidget *janela);
    ~JanelaModal();
    JanelaModal(const JanelaModal &) = delete;
    JanelaModal &operator=(const JanelaModal &) = delete;

private:
    QPointer<QWidget> m_janela;
};

// A box or a modal window has just closed. From the event loop (once the form that showed
// the box has closed too) the working window is made active again when no window is, and
// gets a focused control; for a short while after, a loss of the focus to no window (the
// window manager's late answer) is given back the same way.
void AposFechar();

// The program's main window while it shows; none in a test without one.
QWidget *JanelaPrincipal();

// Where the user works now: the top modal window still open, else the top window shown
// modally (a test's hook shows them without modality), else the main window.
QWidget *Janela();

// True while a loss of the focus would still be given back.
bool EmCarencia();
// Ends that while at once, as its timer does (tests, which never wait it out).
void EncerrarCarencia();

} // namespace FocoDeTrabalho
