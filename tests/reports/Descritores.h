#pragma once

// The descriptors the test process holds open, read from /proc (Linux).

#include <QSet>

#include <cstdlib>
#include <dirent.h>
#include <sys/resource.h>

// The numbers of the files, sockets and pipes the process holds open.
inline QSet<int> descritores()
{
    QSet<int> abertos;
    DIR *pasta = opendir("/proc/self/fd");
    if (!pasta)
        return abertos;
    while (const dirent *e = readdir(pasta))
        if (e->d_name[0] != '.')
            abertos.insert(std::atoi(e->d_name));
    abertos.remove(dirfd(pasta));
    closedir(pasta);
    return abertos;
}

// A limit of open files that leaves the process `folga` more descriptors.
inline rlim_t limiteComFolga(int folga)
{
    const QSet<int> abertos = descritores();
    int livres = 0;
    for (int n = 0;; ++n) {
        if (abertos.contains(n))
            continue;
        if (livres == folga)
            return rlim_t(n);
        ++livres;
    }
}
