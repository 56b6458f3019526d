/*
 * Resolves the program folder: a non-empty MORVANTA_HOME, path-cleaned, wins over the executable's
 * folder. Relative paths are joined onto that folder.
 */
#include "platform/AppHome.h"

#include <QCoreApplication>
#include <QDir>

QString AppHome()
{
    const QString env = qEnvironmentVariable("MORVANTA_HOME");
    if (!env.isEmpty())
        return QDir::cleanPath(env);
    return QCoreApplication::applicationDirPath();
}

QString AppPath(const QString &relative) { return QDir(AppHome()).filePath(relative); }
