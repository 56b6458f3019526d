#include "platform/UserFile.h"

#include <QFile>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {
#ifdef Q_OS_UNIX
// Read once: umask() can only be read by setting it, which is not done while files are written.
mode_t userMode()
{
    static const mode_t mode = [] {
        const mode_t mask = umask(0);
        umask(mask);
        return mode_t(0666 & ~mask);
    }();
    return mode;
}
#endif
} // namespace

bool GiveUserPermissions(const QString &path)
{
#ifdef Q_OS_UNIX
    return ::chmod(QFile::encodeName(path).constData(), userMode()) == 0;
#else
    Q_UNUSED(path);
    return true;
#endif
}
