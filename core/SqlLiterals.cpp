/*
 * Turns values into SQL literal text and builds case-folded search conditions, plus the text
 * cleanup used before storing names. Text passes through SqlQuotedText, which doubles apostrophes
 * and splices NULs; numbers, dates and times become null when zero, empty or non-finite. sanitize
 * takes a quick scan first and copies the text only when something must be dropped or folded.
 */
#include "core/SqlLiterals.h"

#include "platform/Caracteres.h"
#include "platform/NumberFormat.h"

#include <QHash>
#include <array>
#include <cmath>

namespace {
// The body of a literal whose quotes are already doubled, between single quotes.
QString quote(const QString &body)
{
    // With a NUL, the text is split around it: "a", NUL, "b" becomes ('a' || char(0) || 'b'), each
    // piece quoted on its own.
    if (!body.contains(QChar(0)))
        return QLatin1Char('\'') + body + QLatin1Char('\'');
    return QStringLiteral("('") + body.split(QChar(0)).join(QStringLiteral("' || char(0) || '")) + QStringLiteral("')");
}
} // namespace

QString SqlQuotedText(const QString &text)
{
    // Half a character would take the closing quote with it when SQLite reads the literal.
    QString t = MeiosCaracteresSubstituidos(text);
    // Doubling comes after the half-character replacement, so "it's" ends as 'it''s'.
    t.replace(QLatin1Char('\''), QStringLiteral("''"));
    return quote(t);
}

QString SqlTextLiteral(const QString &text)
{
    // Unlike SqlQuotedText, an empty text is stored as null.
    if (text.isEmpty())
        return QStringLiteral("null");
    return SqlQuotedText(text);
}

QString SqlIntLiteral(qint32 value)
{
    // 0 becomes null, like an empty field.
    return value == 0 ? QStringLiteral("null") : QString::number(value);
}

QString SqlFloatLiteral(double value, bool ZeroAsNumber)
{
    if (value == 0.0)
        return ZeroAsNumber ? QStringLiteral("0") : QStringLiteral("null");
    // NaN and infinity also become null.
    if (!std::isfinite(value))
        return QStringLiteral("null");
    // The display's own rounding, with a point whatever the machine's locale.
    return FormatFloat(QStringLiteral("0.00"), value).replace(QLatin1Char(','), QLatin1Char('.'));
}

QString SqlDateLiteral(TDateTime value)
{
    // The negated test also sends NaN to null, not only zero and negative values.
    if (!(value.Value > 0.0))
        return QStringLiteral("null");
    return QLatin1Char('\'') + value.Format(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('\'');
}

QString SqlDateTimeLiteral(TDateTime value)
{
    if (!(value.Value > 0.0))
        return QStringLiteral("null");
    return QLatin1Char('\'') + value.Format(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QLatin1Char('\'');
}

QString SqlTimeLiteral(TDateTime value)
{
    if (!(value.Value > 0.0))
        return QStringLiteral("null");
    return QLatin1Char('\'') + value.Format(QStringLiteral("HH:mm:ss")) + QLatin1Char('\'');
}

namespace {
// instr() and lower() read a text by its length, NUL characters included.
QString position(const QString &column, const QString &text)
{
    return QStringLiteral("instr(lower(%1), lower(%2))").arg(column, SqlQuotedText(text));
}
} // namespace

// Any position from 1 up matches; instr returns 0 when the text is absent.
QString SqlContainsText(const QString &column, const QString &text) { return position(column, text) + QStringLiteral(" > 0"); }

QString SqlStartsWithText(const QString &column, const QString &text) { return position(column, text) + QStringLiteral(" = 1"); }

bool IsEmptyText(const QString &text) { return text.isEmpty(); }
bool IsZeroValue(double value) { return value == 0.0; }
// Same test as the date literals, so this is true exactly when they would write null.
bool IsEmptyDate(TDateTime value) { return !(value.Value > 0.0); }

namespace {
const QHash<QChar, QChar> &foldingTable()
{
    // Built once on first call; maps each listed accented letter to its plain letter, keeping the
    // case.
    static const QHash<QChar, QChar> table = [] {
        QHash<QChar, QChar> t;
        auto add = [&t](const char16_t *letters, char16_t plain) {
            for (const char16_t *p = letters; *p; ++p)
                t.insert(QChar(*p), QChar(plain));
        };
        add(u"áàãâä", u'a');
        add(u"ÁÀÃÂÄ", u'A');
        add(u"éèê", u'e');
        add(u"ÉÈÊ", u'E');
        add(u"íì", u'i');
        add(u"ÍÌ", u'I');
        add(u"óòöõô", u'o');
        add(u"ÓÒÖÕÔ", u'O');
        add(u"úùü", u'u');
        add(u"ÚÙÜ", u'U');
        add(u"ç", u'c');
        add(u"Ç", u'C');
        add(u"ñ", u'n');
        add(u"Ñ", u'N');
        return t;
    }();
    return table;
}

// Characters removed when removeSpecials is set; alreadyClean indexes only the entries below 128,
// because any character from 128 up already takes the slow path.
const char16_t kSpecials[] = {0x3C, 0x3E, 0x21, 0x40, 0x23, 0x24, 0x25, 0xA8, 0x26, 0x2A, 0x28, 0x29,
                              0x5F, 0x2B, 0x3D, 0x7B, 0x7D, 0x5B, 0x5D, 0x3F, 0x3B, 0x3A, 0x2C, 0x7C,
                              0x22, 0x7E, 0x5E, 0xB4, 0x60, 0xE6, 0xC6, 0xF8, 0xA3, 0xD8, 0x192, 0xAA,
                              0xBA, 0xBF, 0xAE, 0xBD, 0xBC, 0xDF, 0xB5, 0xFE, 0xFD, 0xDD};

// True when sanitize would return the text unchanged: every folded letter and
// every special character outside plain ASCII sends the text the long way.
bool alreadyClean(const QString &text, bool removeSpecials, bool keepWebPunctuation)
{
    static const auto asciiSpecial = [] {
        std::array<bool, 128> t{};
        for (char16_t s : kSpecials)
            if (s < 128)
                t[s] = true;
        return t;
    }();
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // The apostrophe is always removed, so it alone also forces the slow path.
        if (u >= 128 || u == u'\'')
            return false;
        if (removeSpecials && asciiSpecial[u]
            && !(keepWebPunctuation && (u == u'(' || u == u')' || u == u',')))
            return false;
    }
    return true;
}

QString sanitize(const QString &text, bool removeSpecials, bool keepWebPunctuation)
{
    // Most names need no change: they are shared, not copied character by character.
    if (alreadyClean(text, removeSpecials, keepWebPunctuation))
        return text;
    const auto &fold = foldingTable();
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char('\''))
            continue;
        if (removeSpecials) {
            bool special = false;
            // Linear scan over the table; the fast path avoids it for plain texts.
            for (char16_t s : kSpecials)
                if (c.unicode() == s) {
                    special = true;
                    break;
                }
            // For uploads, parentheses and commas survive even when specials are removed.
            if (special && keepWebPunctuation
                && (c == QLatin1Char('(') || c == QLatin1Char(')') || c == QLatin1Char(',')))
                special = false;
            if (special)
                continue;
        }
        // Only accented letters fold; plain ASCII goes as it is.
        out += c.unicode() < 0x80 ? c : fold.value(c, c);
    }
    // Example: "Ação" with no specials removed returns "Acao".
    return out;
}
} // namespace

// Both differ only in keepWebPunctuation.
QString SanitizeText(const QString &text, bool RemoveSpecials) { return sanitize(text, RemoveSpecials, false); }
QString SanitizeWebText(const QString &text, bool RemoveSpecials) { return sanitize(text, RemoveSpecials, true); }
