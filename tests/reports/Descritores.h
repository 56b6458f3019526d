#pragma once

// The descriptors the test process holds open, read from /proc (Linux).

#include <QSemaphore>
#include <QSet>
#include <QThreadPool>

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
        // Closed by another thread while the folder was read: not held.
        if (n <= 0)
            continue;
        if (!comNotificadores && qstrcmp(alvo, "anon_inode:[eventfd]") == 0)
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

// While it lives, Qt's thread pool starts no thread: a new thread's event loop needs
// descriptors of its own, and GLib ends the process when it cannot have them, as under a
// lowered limit of open files. One thread, started beforehand and kept, does the pool's
// work meanwhile (a progress window painting hands it pieces of its picture).
class PoolSemNovasThreads
{
public:
    PoolSemNovasThreads()
        : m_pool(QThreadPool::globalInstance()), m_maximo(m_pool->maxThreadCount()), m_expira(m_pool->expiryTimeout())
    {
        m_pool->setExpiryTimeout(-1);
        QSemaphore pronta;
        m_pool->start([&pronta] { pronta.release(); });
        pronta.acquire();
        m_pool->setMaxThreadCount(1);
    }
    ~PoolSemNovasThreads()
    {
        m_pool->setMaxThreadCount(m_maximo);
        m_pool->setExpiryTimeout(m_expira);
    }
    PoolSemNovasThreads(const PoolSemNovasThreads &) = delete;
    PoolSemNovasThreads &operator=(const PoolSemNovasThreads &) = delete;

private:
    QThreadPool *m_pool;
    int m_maximo;
    int m_expira;
};
