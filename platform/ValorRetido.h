#pragma once

#include <QObject>
#include <QPointer>
#include <QVariant>

#include <functional>

class QWidget;

// A stored value a control shows and gives back, for every kind of list (the lookup box,
// the fixed lists, the radio group, the check box's third state). The value shows as an
// entry: an item that names it in another spelling ("eCG" as "ECG"), or an entry of its
// own the control adds after its listed ones when no item names it.
//
// While the user is in the control the held entry is one like the others: typing, arrows
// and the open list reach it, and on it the control gives the value back as stored. It
// goes when the user leaves the control holding another entry (the focus moves to another
// control of the program), or when the window sets the control anew (the control calls
// Soltar). The control's own list popup taking the focus, or its window losing activation
// (another program, a message box), is no leaving: the user comes back to the same box.
class ValorRetido : public QObject
{
    Q_OBJECT
public:
    // Lives as a child of the control and watches its focus. mostrando(entrada): the
    // control shows that entry now; tirar(valor, entrada): takes the control's entry of
    // its own away.
    ValorRetido(QWidget *controle, std::function<bool(int)> mostrando,
                std::function<void(const QVariant &, int)> tirar);

    // Another widget that is part of the control (a button of a group): focus moving
    // among the parts stays in the control.
    void Vigiar(QWidget *parte);

    // The value shows as entrada (the control's own number for it); propria: an entry
    // of its own, taken away when the value goes.
    void Reter(const QVariant &valor, int entrada, bool propria);
    // Nothing held any more; an entry of its own goes.
    void Soltar();
    // The control moved to another entry. A move while the user is not in the control is
    // the window's (a default, a reset) and lets the value go at once; the user's own
    // keeps it until they leave.
    void Mudou();

    bool Retendo() const { return m_retendo; }
    // Held, and the control is on its entry: the control gives Valor back.
    bool Mostrando() const { return m_retendo && m_mostrando(m_entrada); }
    const QVariant &Valor() const { return m_valor; }
    int Entrada() const { return m_entrada; }
    bool Propria() const { return m_retendo && m_propria; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool doControle(const QObject *o) const;
    void suspender(bool);
    void sair();

    QPointer<QWidget> m_controle;
    std::function<bool(int)> m_mostrando;
    std::function<void(const QVariant &, int)> m_tirar;
    QVariant m_valor;
    int m_entrada = -1;
    bool m_propria = false;
    bool m_retendo = false;
    // The user is in the control: its focus, or away only to its popup or another window.
    bool m_dentro = false;
    QMetaObject::Connection m_aguardando; // away to another window: where the focus comes back
};
