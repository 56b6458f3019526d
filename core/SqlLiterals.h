#pragma once

#include "platform/DateTime.h"

#include <QString>

// Values enter SQL text only through these: each returns a literal or "null".
QString SqlTextLiteral(const QString &text);
// The text always quoted, an empty one as ''. A NUL character, at which SQLite
// would stop reading the statement, is spliced in as char(0).
QString SqlQuotedText(const QString &text);
QString SqlIntLiteral(qint32 value);
// Two decimals rounded as the display rounds them (from 15 significant digits:
// 2.675 -> 2.68), so what is stored is what was shown.
QString SqlFloatLiteral(double value, bool ZeroAsNumber = false);
QString SqlDateLiteral(TDateTime value);
QString SqlDateTimeLiteral(TDateTime value);
QString SqlTimeLiteral(TDateTime value);

// The condition "column holds the typed text": anywhere in it, or at its start, ASCII
// letters in either case (as LIKE), every character matching itself. Not LIKE: it
// stops reading a text at a NUL character, so a search holding one matched more.
// The column is a name from code, never input.
QString SqlContainsText(const QString &column, const QString &text);
QString SqlStartsWithText(const QString &column, const QString &text);

bool IsEmptyText(const QString &text);
bool IsZeroValue(double value);
bool IsEmptyDate(TDateTime value);

// Folds accented letters and drops special characters (and always the apostrophe).
QString SanitizeText(const QString &text, bool RemoveSpecials);
// The same for uploads; keeps parentheses and commas.
QString SanitizeWebText(const QString &text, bool RemoveSpecials);
