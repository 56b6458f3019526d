/*
 * Holds the file in memory as ordered sections of ordered entries. The constructor loads it and
 * reads search that copy; each write reloads the file, edits the copy and saves all of it through
 * QSaveFile. Blank lines, comment lines and lines before any section are not kept, so a save
 * leaves them out.
 */
#include "platform/IniFile.h"

#include "platform/Exceptions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>

IniFile::IniFile(const QString &fileName) : m_fileName(fileName) { load(); }

void IniFile::load()
{
    m_sections.clear();
    m_readError.clear();
    // A missing file is no error: no sections and no read error, so reads give their defaults and
    // the first write creates the file.
    if (!QFileInfo::exists(m_fileName))
        return;
    QFile f(m_fileName);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        m_readError = f.errorString();
        return;
    }
    const QByteArray data = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        m_readError = f.errorString();
        return;
    }
    const QString all = QString::fromUtf8(data);
    Section *current = nullptr;
    // A line ending in CR LF loses its CR here, so files with either line end read the same.
    for (QString line : all.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const QString t = line.trimmed();
        if (t.isEmpty() || t.startsWith(QLatin1Char(';')))
            continue;
        if (t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']'))) {
            // "[ Geral ]" names section "Geral"; a later header that differs only in case goes on
            // into the first section.
            current = &sectionFor(t.mid(1, t.size() - 2).trimmed());
            continue;
        }
        // Only the first '=' splits, so a value may hold more; a line with no '=', with '=' first,
        // or before any header is dropped.
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0 || !current)
            continue;
        const QString key = line.left(eq).trimmed();
        const QString value = line.mid(eq + 1).trimmed();
        // A repeated key in any case overwrites the value but keeps the first spelling and place:
        // "a=1" then "A=2" reads 2 under "a".
        bool replaced = false;
        for (Entry &e : current->entries)
            if (e.key.compare(key, Qt::CaseInsensitive) == 0) {
                e.value = value;
                replaced = true;
            }
        if (!replaced)
            current->entries.append({key, value});
    }
}

// Another writer may have changed the file since it was read. A file that is there
// but unreadable would be replaced by the few keys of this write: refuse instead.
void IniFile::loadForWrite()
{
    load();
    if (!m_readError.isEmpty())
        Raise(QStringLiteral("Não foi possível ler o arquivo de configurações %1 (%2). O arquivo não foi alterado.")
                  .arg(QDir::toNativeSeparators(m_fileName), m_readError));
}

void IniFile::save() const
{
    QSaveFile f(m_fileName);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Text))
        Raise(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(m_fileName, f.errorString()));
    // Sections are parted by a blank line and each entry is written as key=value with nothing
    // around the '='.
    QByteArray out;
    bool first = true;
    for (const Section &s : m_sections) {
        if (!first)
            out += "\n";
        first = false;
        out += "[" + s.name.toUtf8() + "]\n";
        for (const Entry &e : s.entries)
            out += e.key.toUtf8() + "=" + e.value.toUtf8() + "\n";
    }
    f.write(out);
    // The old file is replaced only when commit succeeds; otherwise it stays as it was and Raise
    // reports why.
    if (!f.commit())
        Raise(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(m_fileName, f.errorString()));
}

// Matched without regard to case; a missing section is appended at the end, empty.
IniFile::Section &IniFile::sectionFor(const QString &section)
{
    for (Section &s : m_sections)
        if (s.name.compare(section, Qt::CaseInsensitive) == 0)
            return s;
    m_sections.append({section, {}});
    return m_sections.last();
}

const IniFile::Entry *IniFile::find(const QString &section, const QString &key) const
{
    for (const Section &s : m_sections)
        if (s.name.compare(section, Qt::CaseInsensitive) == 0)
            for (const Entry &e : s.entries)
                if (e.key.compare(key, Qt::CaseInsensitive) == 0)
                    return &e;
    return nullptr;
}

QString IniFile::ReadString(const QString &section, const QString &key, const QString &defaultValue) const
{
    const Entry *e = find(section, key);
    return e ? e->value : defaultValue;
}

int IniFile::ReadInteger(const QString &section, const QString &key, int defaultValue) const
{
    const Entry *e = find(section, key);
    if (!e)
        return defaultValue;
    bool ok = false;
    // Trimmed, then read as a base-ten number: "12abc" or an empty value gives the default.
    const int v = e->value.trimmed().toInt(&ok);
    return ok ? v : defaultValue;
}

bool IniFile::ReadBool(const QString &section, const QString &key, bool defaultValue) const
{
    // Any non-zero number is true; a value such as "yes" is no number and gives the default.
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

bool IniFile::ValueExists(const QString &section, const QString &key) const { return find(section, key); }

bool IniFile::SectionExists(const QString &section) const
{
    for (const Section &s : m_sections)
        if (s.name.compare(section, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QStringList IniFile::ReadSection(const QString &section) const
{
    QStringList keys;
    for (const Section &s : m_sections)
        if (s.name.compare(section, Qt::CaseInsensitive) == 0)
            for (const Entry &e : s.entries)
                keys << e.key;
    return keys;
}

void IniFile::WriteString(const QString &section, const QString &key, const QString &value)
{
    // Reloaded first so keys another writer saved meanwhile are kept, and so an unreadable file
    // raises before anything changes.
    loadForWrite();
    Section &s = sectionFor(section);
    QString clean = value;
    // A value is kept on one line: "a\r\nb" is saved as "a  b".
    clean.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    bool found = false;
    for (Entry &e : s.entries)
        if (e.key.compare(key, Qt::CaseInsensitive) == 0) {
            e.value = clean;
            found = true;
        }
    if (!found)
        s.entries.append({key, clean});
    save();
}

void IniFile::WriteInteger(const QString &section, const QString &key, int value)
{
    WriteString(section, key, QString::number(value));
}

void IniFile::WriteBool(const QString &section, const QString &key, bool value)
{
    WriteInteger(section, key, value ? 1 : 0);
}

void IniFile::DeleteKey(const QString &section, const QString &key)
{
    loadForWrite();
    // Removes every entry matching in any case; with no match the file is still rewritten.
    for (Section &s : m_sections)
        if (s.name.compare(section, Qt::CaseInsensitive) == 0)
            s.entries.removeIf([&](const Entry &e) { return e.key.compare(key, Qt::CaseInsensitive) == 0; });
    save();
}
