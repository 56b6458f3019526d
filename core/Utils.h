#pragma once

#include "core/SqlLiterals.h" // SanitizeWebText lives with its twin SanitizeText

#include <QJsonValue>
#include <QString>

// Program folders, each ending with "/".
QString AppDir();
QString UploadsDir();
QString DownloadsDir();

// The settings file "morvanta.ini" in the program folder.
QString SettingsFileName();

// Key "Versao" of section "SISTEMA", default "1.00", cut to 10 characters.
QString InstalledVersion();

// Addresses of the vendor's service and update site. Section "SISTEMA" of the
// settings file may replace them: "UrlServico" and "UrlAtualizacao".
QString DefaultServiceUrl();
QString DefaultUpdateUrl();
QString ServiceBaseUrl(); // no trailing "/": every request path begins with one
QString UpdateBaseUrl();  // always ends with "/"
// Key "LimiteTransferenciaMs": the longest one request may take, from sending to
// its last byte, in milliseconds; 30 minutes when missing or not a positive number.
int TransferLimitMs();
QString VersionInfoFileName();
QString VersionInfoUrl();

// JSON values into SQL text. A string is always a quoted literal, a number is
// written in the C locale (an infinite one or NaN as "null"), a Boolean as 1 or 0,
// null is "null"; an array or object is refused with an Exception.
QString JsonSqlTextLiteral(const QJsonValue &value, bool Sanitize);
QString JsonSqlValue(const QJsonValue &value);
QString JsonSqlRawValue(const QJsonValue &value);

// The characters '0'..'9' of the text, in order.
QString DigitsOnly(const QString &text);

// Versions compare by their dot-separated numbers ("2.10" > "2.9", "10.0" > "9.99");
// a missing part counts as 0, other characters inside a part are ignored.
bool VersionHasNumber(const QString &version);
int CompareVersions(const QString &a, const QString &b);

// A name to take from a manifest or an answer: no folder part, not "." or "..", not hidden.
bool IsPlainFileName(const QString &name);
