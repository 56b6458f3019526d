#pragma once

// The descriptors the test process holds open, read from /proc (Linux).

#include <QSet>

#include <cstdlib>
#include <dirent.h>
#include <sys/resource.h>
#include <unistd.h>

// The numbers of the files, sockets and pipes the process holds open. Without the
// event notifiers of the threads Qt starts and ends on its own (its thread pool), which
// come and go with time, not with what the program opened.
inline QSet<int> descritores(bool comNotificadores = false)
{
    QSet<int> abertos;
    DIR *pasta = opendir("/proc/self/fd");
    if (!pasta)
        return abertos;
    while (const dirent *e = readdir(pasta)) {
        if (e->d_name[0] == '.')
            continue;
        char alvo[64] = {};
        const QByteArray link = QByteArray("/proc/self/fd/") + e->d_name;
        const ssize_t n = readlink(link.constData(), alvo, sizeof alvo - 1);
        if (!comNotificadores && n > 0 && qstrcmp(alvo, "anon_inode:[eventfd]") == 0)
            continue;
        abertos.insert(std::atoi(e->d_name));
    }
    abertos.remove(dirfd(pasta));
    closedir(pasta);
    return abertos;
}

// A limit of open files that leaves the process `folga` more descriptors.
inline rlim_t limiteComFolga(int folga)
{
    const QSet<int> abertos = descritores(true);
    int livres = 0;
    for (int n = 0;; ++n) {
        if (abertos.contains(n))
            continue;
        if (livres == folga)
            return rlim_t(n);
        ++livres;
    }
}
