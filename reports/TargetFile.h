#pragma once

#include <QString>

// A file written under a temporary name in the target's folder and renamed over the
// target only once complete, so a failure never leaves a partial file behind.
class TargetFile
{
public:
    // Raises when the folder does not exist or cannot be written.
    explicit TargetFile(const QString &path);
    ~TargetFile();
    TargetFile(const TargetFile &) = delete;
    TargetFile &operator=(const TargetFile &) = delete;

    const QString &TempPath() const { return m_temp; }
    const QString &Path() const { return m_path; }
    // Replaces the target with the temporary file; raises when it cannot.
    void Commit();
    // The same, under another name in the same folder (a name chosen once the file is complete).
    void Commit(const QString &path);
    // The message of a failure to write the target, with the reason.
    [[noreturn]] void Fail(const QString &reason) const;
    // A failed write, by the system's error number: a full disk says so.
    [[noreturn]] void FailWrite(int errorNumber) const;
    // A temporary file of the export that could not be made beside the target, with
    // the folder and the system's cause (errno).
    [[noreturn]] void FailTemporary(int errorNumber) const;
    // The reason of a write that ended by a full disk.
    static QString DiskFull();
    // What a system error number (errno) means for the user, with the system's text after it.
    static QString Cause(int errorNumber);

private:
    QString m_path;
    QString m_temp;
    bool m_committed = false;
};
