#pragma once

#include <QPointer>

#include <functional>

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
// the box has closed too) the working window is made active again when it is not, and
// gets a focused control. For a short while after, a loss of the focus (the window
// manager's late answer) is given back the same way. The keyboard is never taken from
// another program's window. Where the platform can tell, it is taken back only from no
// program's window, the first time too. Where it cannot, the first give-back answers the
// user's own close, but not a close while the user was in another program (a window that
// closes by itself after a slow request), and no later loss is given back.
void AposFechar();

// Who holds the keyboard when none of the program's windows is active.
enum class FocoExterno {
    OutroPrograma,  // a window of another program
    NenhumPrograma, // no program's window (or a window of ours still going)
    Desconhecido,   // the platform cannot tell
};
// Asks the platform (the X server and the window manager under X11).
FocoExterno ConsultarFocoExterno();
// Tests answer the question here; an empty one brings back the platform's answer.
void DefinirConsultaFocoExterno(std::function<FocoExterno()> consulta);
// Where the program is built for a windowing system that can tell, its backend answers here
// (platform/FocoExternoX11.cpp); without one the platform cannot tell.
void DefinirConsultaDaPlataforma(std::function<FocoExterno()> consulta);

// The program's main window while it shows; none in a test without one.
QWidget *JanelaPrincipal();

// Where the user works now: the top modal window still open, else the top window shown
// modally (a test's hook shows them without modality), else the main window.
QWidget *Janela();

// Ends at once the while in which a loss of the focus would still be given back.
void EncerrarCarencia();

} // namespace FocoDeTrabalho
