#pragma once

#include <QString>
#include <QStringList>
#include <QList>

// Our own reader and writer of ini files: a value is kept as written (commas,
// accents, back-slashes), sections and keys are matched without regard to case,
// and each write is saved at once, through a temporary file that replaces the
// old one only when complete. A file that exists but cannot be read reads as
// defaults, and every write to it raises and leaves it as it is.
class IniFile
{
public:
    explicit IniFile(const QString &fileName);

    QString FileName() const { return m_fileName; }
    // Why an existing file could not be read; empty when it was read or is missing.
    QString ReadError() const { return m_readError; }

    QString ReadString(const QString &section, const QString &key, const QString &defaultValue) const;
    // A missing key or a value that is not a whole number reads as the default.
    int ReadInteger(const QString &section, const QString &key, int defaultValue) const;
    bool ReadBool(const QString &section, const QString &key, bool defaultValue) const;
    bool ValueExists(const QString &section, const QString &key) const;
    bool SectionExists(const QString &section) const;
    QStringList ReadSection(const QString &section) const;

    void WriteString(const QString &section, const QString &key, const QString &value);
    void WriteInteger(const QString &section, const QString &key, int value);
    void WriteBool(const QString &section, const QString &key, bool value);
    void DeleteKey(const QString &section, const QString &key);

private:
    struct Entry
    {
        QString key;
        QString value;
    };
    struct Section
    {
        QString name;
        QList<Entry> entries;
    };

    void load();
    void loadForWrite();
    void save() const;
    const Entry *find(const QString &section, const QString &key) const;
    Section &sectionFor(const QString &section);

    QString m_fileName;
    QString m_readError;
    QList<Section> m_sections;
};
