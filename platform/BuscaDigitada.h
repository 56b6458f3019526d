#pragma once

#include <QString>

class QComboBox;
class QKeyEvent;

// Type-to-find on a list box, one for every kind of list. The keys typed within the
// keyboard's interval (QApplication::keyboardInputInterval, measured on Relogio::AgoraMs,
// which tests step) make one text, and the first entry shown (a held entry included) whose
// text starts with it, without regard to case, is the one found; a space is part of the
// text (names have spaces). A pause, an arrow key or the box left starts the next search anew.
class BuscaDigitada
{
public:
    // A key the search takes: true when it types text (entrada is then the entry found,
    // or -1 when none starts so); a key that moves over the entries ends the search and,
    // like any other key, is left to the list (false).
    bool Tecla(const QComboBox *lista, const QKeyEvent *tecla, int &entrada);
    void Encerrar() { m_texto.clear(); }

private:
    QString m_texto;
    qint64 m_ultima = 0;
};
