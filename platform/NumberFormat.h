#pragma once

#include <QString>

// Numbers shown to the user use the Brazilian separators whatever the machine's
// locale: "1.234,50".

// Picture formats as the windows give them: '0' a digit always shown, '#' a
// digit shown when needed, ',' in the integer part groups thousands, '.' marks
// the decimals ("###,##0.00" -> "1.234,50", "##0.00" -> "1234,50").
// Text before and after the picture is kept.
QString FormatFloat(const QString &format, double value);

// Reads a typed decimal: "1.234,5", "1234,5", "-0,25"; "1.234" is a thousand.
// Empty or unreadable text gives 0 and ok = false.
double ParseDecimal(const QString &text, bool *ok = nullptr);
