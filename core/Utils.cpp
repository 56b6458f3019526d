/*
 * Settings-file readers, application folders and conversions of JSON values to SQL literals, plus
 * small text helpers. Every setting read opens the settings file again through setting() or
 * IniFile, so an edit takes effect on the next call. JSON values go through JsonSqlValue or
 * JsonSqlTextLiteral, which refuse arrays and objects with an exception; CompareVersions orders
 * dotted version strings numerically.
 */
#include "core/Utils.h"

#include "platform/AppHome.h"
#include "platform/Exceptions.h"
#include "platform/IniFile.h"

#include <QDir>
#include <QVariant>

#include <cmath>

namespace {
const char *const kSection = "SISTEMA";

QString withSlash(const QString &path) { return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/'); }

// A key that is missing, empty or only spaces yields the default.
QString setting(const char *key, const QString &defaultValue)
{
    const QString v = IniFile(SettingsFileName())
                          .ReadString(QLatin1String(kSection), QLatin1String(key), QString())
                          .trimmed();
    return v.isEmpty() ? defaultValue : v;
}

// Only called from refuse, after text, numbers, Booleans and null are ruled out.
QString jsonTypeName(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Array: return QStringLiteral("lista");
    case QJsonValue::Object: return QStringLiteral("objeto");
    default: return QStringLiteral("desconhecido");
    }
}

[[noreturn]] void refuse(const QJsonValue &value)
{
    Raise(QStringLiteral("Valor JSON inválido para o banco de dados: esperado texto, número ou valor lógico, recebido %1.")
              .arg(jsonTypeName(value)));
}

// A JSON number as SQL reads it: C locale, integers without a fraction. A Boolean
// is the 1 or 0 that the database's flag columns hold.
QString numberText(const QJsonValue &value)
{
    if (value.isBool())
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    const QVariant v = value.toVariant();
    // Integral JSON numbers keep every digit: 12 gives "12", while 2.5 takes the shortest form
    // that reads back exactly, "2.5".
    if (v.typeId() == QMetaType::LongLong)
        return QString::number(v.toLongLong());
    return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
}

// Digits of each dot-separated part, leading zeros dropped; trailing zero parts dropped.
QStringList versionParts(const QString &version)
{
    QStringList parts;
    for (const QString &p : version.split(QLatin1Char('.'))) {
        QString d = DigitsOnly(p);
        // "007" becomes "7" and a part with no digits counts as "0".
        while (d.size() > 1 && d.startsWith(QLatin1Char('0')))
            d.remove(0, 1);
        parts << (d.isEmpty() ? QStringLiteral("0") : d);
    }
    // So "1.10.0" and "1.10" give the same parts, [1, 10].
    while (!parts.isEmpty() && parts.last() == QLatin1String("0"))
        parts.removeLast();
    return parts;
}
} // namespace

QString AppDir() { return withSlash(QDir::fromNativeSeparators(AppHome())); }
QString UploadsDir() { return AppDir() + QStringLiteral("uploads/"); }
QString DownloadsDir() { return AppDir() + QStringLiteral("downloads/"); }
QString SettingsFileName() { return AppPath(QStringLiteral("morvanta.ini")); }

// At most 10 characters of the stored version, "1.00" when unset.
QString InstalledVersion() { return setting("Versao", QStringLiteral("1.00")).left(10); }

QString DefaultServiceUrl() { return QStringLiteral("https://app.morvanta.com.br/wsmorvanta/php"); }
QString DefaultUpdateUrl() { return QStringLiteral("https://app.morvanta.com.br/wsmorvanta/atualizadorMorvanta/"); }

QString ServiceBaseUrl()
{
    QString url = setting("UrlServico", DefaultServiceUrl());
    // Every trailing slash is dropped, however many were typed.
    while (url.endsWith(QLatin1Char('/')))
        url.chop(1);
    return url;
}

QString UpdateBaseUrl() { return withSlash(setting("UrlAtualizacao", DefaultUpdateUrl())); }
int TransferLimitMs()
{
    constexpr int kDefault = 30 * 60 * 1000;
    const int ms = IniFile(SettingsFileName()).ReadInteger(QLatin1String(kSection), QStringLiteral("LimiteTransferenciaMs"), kDefault);
    // Zero or negative values fall back to 30 minutes.
    return ms > 0 ? ms : kDefault;
}

QString VersionInfoFileName() { return QStringLiteral("infoVersao.json"); }
QString VersionInfoUrl() { return UpdateBaseUrl() + VersionInfoFileName(); }

QString JsonSqlTextLiteral(const QJsonValue &value, bool Sanitize)
{
    // Null or missing fields become SQL null; an empty string becomes '' instead.
    if (value.isNull() || value.isUndefined())
        return QStringLiteral("null");
    QString text;
    if (value.isString())
        text = value.toString();
    else if (value.isDouble() || value.isBool())
        text = numberText(value);
    else
        refuse(value);
    // Numbers and Booleans are quoted here too: 5 becomes '5' and true becomes '1'. Trimming comes
    // before sanitizing.
    text = text.trimmed();
    if (Sanitize)
        text = SanitizeWebText(text, true);
    return SqlQuotedText(text);
}

QString JsonSqlValue(const QJsonValue &value)
{
    if (value.isNull() || value.isUndefined())
        return QStringLiteral("null");
    // SQL would read "inf" or "nan" as a column name.
    if (value.isDouble() && !std::isfinite(value.toDouble()))
        return QStringLiteral("null");
    // Unlike JsonSqlTextLiteral, numbers stay unquoted and strings are neither trimmed nor
    // sanitized.
    if (value.isDouble() || value.isBool())
        return numberText(value);
    if (value.isString())
        return SqlQuotedText(value.toString());
    // Arrays and objects reach here and raise; refuse never returns.
    refuse(value);
}

QString JsonSqlRawValue(const QJsonValue &value) { return JsonSqlValue(value); }

QString DigitsOnly(const QString &text)
{
    QString out;
    for (const QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            out += c;
    return out;
}

bool VersionHasNumber(const QString &version) { return !DigitsOnly(version).isEmpty(); }

int CompareVersions(const QString &a, const QString &b)
{
    const QStringList pa = versionParts(a);
    const QStringList pb = versionParts(b);
    // Missing parts count as 0: "1.2" against "1.10" compares 2 with 10, fewer digits first,
    // giving -1; "1.0" equals "1".
    for (qsizetype i = 0; i < qMax(pa.size(), pb.size()); ++i) {
        const QString x = i < pa.size() ? pa[i] : QStringLiteral("0");
        const QString y = i < pb.size() ? pb[i] : QStringLiteral("0");
        // Same digit count: text order is number order; no overflow for long parts.
        if (x.size() != y.size())
            return x.size() < y.size() ? -1 : 1;
        if (const int c = x.compare(y); c != 0)
            return c < 0 ? -1 : 1;
    }
    return 0;
}

bool IsPlainFileName(const QString &name)
{
    // Rejects empty names, leading dots, surrounding spaces, both slash kinds, colons and control
    // characters below 0x20.
    if (name.isEmpty() || name.startsWith(QLatin1Char('.')) || name.trimmed() != name)
        return false;
    for (const QChar c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.unicode() < 0x20)
            return false;
    return true;
}
