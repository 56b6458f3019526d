/*
 * Type-to-find keystroke handling. Each typing key either extends or restarts the search text,
 * then the entries are scanned in order for the first one that starts with it.
 */
#include "platform/BuscaDigitada.h"

#include "platform/Relogio.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>


bool BuscaDigitada::Tecla(const QComboBox *lista, const QKeyEvent *tecla, int &entrada)
{
    entrada = -1;
    const QString texto = tecla->text();
    // Keys with no printable text, or held with Ctrl or Alt, are not search keys. Only the
    // navigation keys among them reset the text.
    if (texto.isEmpty() || !texto.at(0).isPrint() || (tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        switch (tecla->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
            Encerrar();
            break;
        default: // a key that types nothing (Shift, an accent) leaves the search going
            break;
        }
        return false;
    }
    const qint64 agora = Relogio::AgoraMs();
    // For example, "m" then "a" within the interval search "ma"; after a pause, "a" alone starts a
    // new search.
    if (m_texto.isEmpty() || agora - m_ultima >= QApplication::keyboardInputInterval())
        m_texto = texto;
    else
        m_texto += texto;
    m_ultima = agora;
    // The loop stops at the first match, because entrada becomes non-negative.
    for (int i = 0; i < lista->count() && entrada < 0; ++i)
        if (lista->itemText(i).startsWith(m_texto, Qt::CaseInsensitive))
            entrada = i;
    return true;
}
