/*
 * Drops or replaces lone UTF-16 surrogates. meio tests one position, primeiroMeio finds the first
 * lone half, and trocarMeios rebuilds the text only when one exists. LimitarPorCaractere hooks
 * limpar to a box's textChanged once per box, so edits are cleaned as they happen.
 */
#include "platform/Caracteres.h"

#include <QLineEdit>

namespace {
// Whether the unit at i is half of a character: a surrogate without its partner.
bool meio(const QString &t, qsizetype i)
{
    const QChar c = t.at(i);
    if (c.isHighSurrogate())
        return i + 1 >= t.size() || !t.at(i + 1).isLowSurrogate();
    if (c.isLowSurrogate())
        return i == 0 || !t.at(i - 1).isHighSurrogate();
    return false;
}

qsizetype primeiroMeio(const QString &t)
{
    for (qsizetype i = 0; i < t.size(); ++i)
        if (t.at(i).isSurrogate() && meio(t, i))
            return i;
    return -1;
}

QString trocarMeios(const QString &text, bool substituir)
{
    // A text with no lone half is returned as it is, without building a copy.
    if (primeiroMeio(text) < 0)
        return text;
    QString r;
    r.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A paired surrogate is kept; a lone one is dropped or becomes U+FFFD.
        if (!text.at(i).isSurrogate() || !meio(text, i))
            r += text.at(i);
        else if (substituir)
            r += QChar::ReplacementCharacter;
    }
    return r;
}

void limpar(QLineEdit *caixa)
{
    const QString t = caixa->text();
    // This early return also ends the textChanged that setText below fires again.
    if (primeiroMeio(t) < 0)
        return;
    // The cursor moves left once for each half dropped before it: a cursor at 5 with one lone half
    // at 2 ends at 4.
    int cursor = caixa->cursorPosition();
    for (qsizetype i = 0; i < t.size() && i < caixa->cursorPosition(); ++i)
        if (t.at(i).isSurrogate() && meio(t, i))
            --cursor;
    // QLineEdit::setText clears the modified flag, so it is saved and put back.
    const bool modificada = caixa->isModified();
    caixa->setText(SemMeiosCaracteres(t));
    caixa->setCursorPosition(cursor);
    caixa->setModified(modificada);
}
} // namespace

QString SemMeiosCaracteres(const QString &text) { return trocarMeios(text, false); }

QString MeiosCaracteresSubstituidos(const QString &text) { return trocarMeios(text, true); }

void LimitarPorCaractere(QLineEdit *caixa)
{
    static const char *const marca = "limitePorCaractere";
    // The property marks a box already hooked, so calling this again never connects twice.
    if (caixa->property(marca).toBool())
        return;
    caixa->setProperty(marca, true);
    QObject::connect(caixa, &QLineEdit::textChanged, caixa, [caixa] { limpar(caixa); });
    limpar(caixa);
}
