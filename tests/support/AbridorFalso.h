#pragma once

#include "platform/OpenDocument.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// A stand-in for the desktop's opener, first and alone on PATH: it notes its arguments,
// waits until the test lets it go (so the test sees the window while it runs) and ends
// with the given status. With `espera`, only the openers of the files whose path holds it
// wait, as one does that waits for its viewer; the others end at once.
class AbridorFalso
{
public:
    explicit AbridorFalso(int saida, const QString &espera = QString()) : m_path(qgetenv("PATH"))
    {
        QVERIFY(mkfifo(QFile::encodeName(m_dir.filePath(QStringLiteral("liberar"))).constData(), 0600) == 0);
        QFile script(m_dir.filePath(QStringLiteral("bin/xdg-open")));
        QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("bin")));
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write(QStringLiteral("#!/bin/sh\n"
                                    "printf '%s\\n' \"$#\" \"$1\" >> '%1/chamadas'\n"
                                    "case \"$1\" in *'%3'*) read -r linha < '%1/liberar' ;; esac\n"
                                    "exit %2\n")
                         .arg(m_dir.path(), QString::number(saida), espera)
                         .toUtf8());
        script.close();
        QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        qputenv("PATH", QFile::encodeName(m_dir.filePath(QStringLiteral("bin"))));
    }
    // No opener at all.
    AbridorFalso() : m_path(qgetenv("PATH")) { qputenv("PATH", QFile::encodeName(m_dir.path())); }
    // The program never ends an opener: the test lets its own go, so none outlives it.
    ~AbridorFalso()
    {
        const bool terminaram = QTest::qWaitFor(
            [this] {
                liberar();
                return RunningOpeners() == 0;
            },
            30000);
        if (!terminaram)
            QTest::qFail("an opener of the test is still running", __FILE__, __LINE__);
        if (m_fd >= 0)
            ::close(m_fd);
        qputenv("PATH", m_path);
    }

    // Lets the waiting openers end; false while none has reached its wait. The pipe stays
    // open with a line for each opener, so one that comes to its wait later ends too.
    bool liberar()
    {
        if (m_fd >= 0)
            return true;
        const int fd = ::open(QFile::encodeName(m_dir.filePath(QStringLiteral("liberar"))).constData(),
                              O_WRONLY | O_NONBLOCK);
        if (fd < 0)
            return false;
        if (::write(fd, "\n\n\n\n\n\n\n\n", 8) != 8) {
            ::close(fd);
            return false;
        }
        m_fd = fd;
        return true;
    }
    // Each call's argument count and first argument.
    QStringList chamadas() const
    {
        QFile f(m_dir.filePath(QStringLiteral("chamadas")));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }
    static bool rodando() { return RunningOpeners() > 0; }

private:
    QTemporaryDir m_dir;
    QByteArray m_path;
    int m_fd = -1;
};

