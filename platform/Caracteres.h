#pragma once

#include <QString>

class QLineEdit;

// The text without the halves of characters: a surrogate without its partner is dropped.
QString SemMeiosCaracteres(const QString &text);
// The same, with each half replaced by U+FFFD, so that a stored text shows where a character was lost.
QString MeiosCaracteresSubstituidos(const QString &text);

// A box's length counts UTF-16 units, so the box itself cuts a character typed or pasted at its limit
// between its halves: from now on the box drops such a half at once (the character is refused whole).
// Every window's boxes get it when they are first shown (Form).
void LimitarPorCaractere(QLineEdit *caixa);
