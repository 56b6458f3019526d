/*
 * Writes a file all or nothing. The constructor creates an empty temporary file beside the target,
 * the caller writes to TempPath, and Commit renames that file over the target. The destructor
 * deletes the temporary file unless a commit succeeded, so a failure in between leaves the old
 * target untouched. Every error goes through Fail, which puts the target's path before the reason.
 */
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

namespace {

// What stopped a file operation, in the user's words where we have them, with the
// system's own text after it for support.
QString causa(int errorNumber)
{
    // Some calls leave no number behind.
    if (errorNumber == 0)
        return QStringLiteral("causa desconhecida");
    // The system's text is kept for every case; unknown numbers return it alone, with no wording
    // of our own.
    const QString sistema = QString::fromLocal8Bit(std::strerror(errorNumber));
    QString texto;
    switch (errorNumber) {
    case EMFILE:
    case ENFILE:
        texto = QStringLiteral("o limite de arquivos abertos ao mesmo tempo foi atingido");
        break;
    case ENOSPC:
    case EFBIG:
#ifdef EDQUOT
    case EDQUOT:
#endif
        texto = QStringLiteral("o disco está cheio");
        break;
    case EACCES:
    case EPERM:
    case EROFS:
        texto = QStringLiteral("a pasta não permite gravação");
        break;
    case ENOENT:
    case ENOTDIR:
        texto = QStringLiteral("a pasta não existe mais");
        break;
    default:
        return sistema;
    }
    // For example a full disk gives "o disco está cheio (…)" with the system's own message inside
    // the parentheses.
    return QStringLiteral("%1 (%2)").arg(texto, sistema);
}

QString temporario(const QString &folder, int errorNumber)
{
    return QStringLiteral("não foi possível criar um arquivo temporário em %1: %2.")
        .arg(QDir::toNativeSeparators(folder), causa(errorNumber));
}

} // namespace

TargetFile::TargetFile(const QString &path) : m_path(path)
{
    const QFileInfo info(path);
    const QString folder = info.absolutePath();
    // A path ending in a separator has no file name, so it raises here before any file is created.
    if (info.fileName().isEmpty() || !QFileInfo(folder).isDir())
        Raise(QStringLiteral("Não foi possível gravar o arquivo \"%1\": a pasta \"%2\" não existe.")
                  .arg(path, QDir::toNativeSeparators(folder)));
    // The temporary file sits in the target's own folder so the rename at commit stays within one
    // folder; QTemporaryFile replaces the XXXXXX with unique characters.
    QTemporaryFile temp(folder + QStringLiteral("/.~") + info.fileName() + QStringLiteral(".XXXXXX"));
    // The QTemporaryFile object dies at the end of the constructor; without this the file would
    // vanish with it, and removing it becomes the destructor's job.
    temp.setAutoRemove(false);
    // Cleared so a stale errno is not reported; if open sets none, causa says the cause is
    // unknown.
    errno = 0;
    if (!temp.open()) {
        const int erro = errno;
        if (erro == EACCES || erro == EPERM || erro == EROFS)
            Raise(QStringLiteral("Não foi possível gravar o arquivo \"%1\": a pasta \"%2\" não permite gravação.")
                      .arg(path, QDir::toNativeSeparators(folder)));
        Raise(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(path, temporario(folder, erro)));
    }
    // m_temp is set only after a successful open; a constructor that raises runs no destructor, so
    // nothing else needs removing.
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
    // m_committed stays false on failure, so the destructor still deletes the temporary file.
    if (error)
        Fail(QStringLiteral("o arquivo não pôde ser substituído (pode estar aberto em outro programa)."));
    m_committed = true;
}

void TargetFile::Commit(const QString &path)
{
    // The folders are compared as absolute paths; a name in another folder raises, and the
    // temporary file is left for the destructor.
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
    // Any other number reports the system's text only.
    Fail(QStringLiteral("erro de gravação no disco (%1).").arg(QString::fromLocal8Bit(std::strerror(errorNumber))));
}

QString TargetFile::Cause(int errorNumber) { return causa(errorNumber); }

void TargetFile::FailTemporary(int errorNumber) const
{
    // The folder comes from the temporary path, which is the target's folder.
    Fail(temporario(QFileInfo(m_temp).absolutePath(), errorNumber));
}

void TargetFile::Fail(const QString &reason) const
{
    Raise(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(m_path, reason));
}
