#include "reports/TargetFile.h"

#include "platform/Exceptions.h"
#include "platform/UserFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

TargetFile::TargetFile(const QString &path) : m_path(path)
{
    const QFileInfo info(path);
    const QString folder = info.absolutePath();
    if (info.fileName().isEmpty() || !QFileInfo(folder).isDir())
        Raise(QStringLiteral("Não foi possível gravar o arquivo \"%1\": a pasta \"%2\" não existe.")
                  .arg(path, QDir::toNativeSeparators(folder)));
    QTemporaryFile temp(folder + QStringLiteral("/.~") + info.fileName() + QStringLiteral(".XXXXXX"));
    temp.setAutoRemove(false);
    if (!temp.open())
        Raise(QStringLiteral("Não foi possível gravar o arquivo \"%1\": a pasta \"%2\" não permite gravação.")
                  .arg(path, QDir::toNativeSeparators(folder)));
    m_temp = temp.fileName();
}

TargetFile::~TargetFile()
{
    if (!m_committed && !m_temp.isEmpty())
        QFile::remove(m_temp);
}

void TargetFile::Commit()
{
    GiveUserPermissions(m_temp);
    std::error_code error;
    // Unlike QFile::rename, this replaces an existing file (also on Windows).
    std::filesystem::rename(std::filesystem::path(m_temp.toStdU16String()),
                            std::filesystem::path(m_path.toStdU16String()), error);
    if (error)
        Fail(QStringLiteral("o arquivo não pôde ser substituído (pode estar aberto em outro programa)."));
    m_committed = true;
}

void TargetFile::Commit(const QString &path)
{
    if (QFileInfo(path).absolutePath() != QFileInfo(m_path).absolutePath())
        Fail(QStringLiteral("o arquivo mudou de pasta durante a gravação."));
    m_path = path;
    Commit();
}

QString TargetFile::DiskFull() { return QStringLiteral("o disco está cheio (não há espaço para gravar o arquivo inteiro)."); }

void TargetFile::FailWrite(int errorNumber) const
{
    // A file-size limit (EFBIG) stops a write as a full disk does.
    if (errorNumber == ENOSPC || errorNumber == EFBIG
#ifdef EDQUOT
        || errorNumber == EDQUOT
#endif
    )
        Fail(DiskFull());
    Fail(QStringLiteral("erro de gravação no disco (%1).").arg(QString::fromLocal8Bit(std::strerror(errorNumber))));
}

void TargetFile::Fail(const QString &reason) const
{
    Raise(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(m_path, reason));
}
