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
    // Replaces the target with the temporary file; raises when it cannot.
    void Commit();
    // The message of a failure to write the target, with the reason.
    [[noreturn]] void Fail(const QString &reason) const;

private:
    QString m_path;
    QString m_temp;
    bool m_committed = false;
};
