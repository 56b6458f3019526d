#pragma once

// What the bench programs share: fixture statements that stop the program on a
// failure, runs timed on the wall clock, reported as min and median, with the
// program's and the raw runs alternating, the memory of the process, and the fake
// service in a child process.

#include "support/FakeWebService.h"
#include "sync/Memoria.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QTextStream>
#include <QVector>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <type_traits>

namespace Medidas {

inline void run(QSqlDatabase db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        qFatal("bench: %s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
}

struct Figuras
{
    double min = 0, median = 0;
};

// prepare runs untimed before each timed run; work may take the run's number.
template <typename P, typename F>
Figuras repeated(int times, P prepare, F work)
{
    QVector<double> ms;
    for (int i = 0; i < times; ++i) {
        prepare();
        QElapsedTimer t;
        t.start();
        if constexpr (std::is_invocable_v<F, int>)
            work(i);
        else
            work();
        ms << double(t.nsecsElapsed()) / 1e6;
    }
    std::sort(ms.begin(), ms.end());
    return {ms.first(), ms[ms.size() / 2]};
}

template <typename F>
Figuras repeated(int times, F work)
{
    return repeated(times, [] {}, work);
}

// One side of a comparison: prepare runs untimed before each timed run.
struct Lado
{
    std::function<void()> preparar = [] {};
    std::function<void()> trabalho;
};

struct Comparacao
{
    Figuras programa, cru;
    double razaoMediana = 0; // the median of the rounds' ratios
};

// Program and raw runs alternate within each round, in turns of which goes first,
// so a change in the machine's load moves both sides alike.
inline Comparacao alternados(int rodadas, const Lado &programa, const Lado &cru)
{
    QVector<double> p, c, r;
    auto medir = [](const Lado &lado) {
        lado.preparar();
        QElapsedTimer t;
        t.start();
        lado.trabalho();
        return double(t.nsecsElapsed()) / 1e6;
    };
    for (int i = 0; i < rodadas; ++i) {
        double mp = 0, mc = 0;
        if (i % 2 == 0) {
            mp = medir(programa);
            mc = medir(cru);
        } else {
            mc = medir(cru);
            mp = medir(programa);
        }
        p << mp;
        c << mc;
        r << mp / mc;
    }
    std::sort(p.begin(), p.end());
    std::sort(c.begin(), c.end());
    std::sort(r.begin(), r.end());
    return {{p.first(), p[p.size() / 2]}, {c.first(), c[c.size() / 2]}, r[r.size() / 2]};
}

// Resident memory of this process in bytes: "VmRSS" now, "VmHWM" its peak.
inline qint64 memoria(const char *campo)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray nome = QByteArray(campo) + ':';
    for (const QByteArray &l : f.readAll().split('\n'))
        if (l.startsWith(nome))
            return l.mid(nome.size()).trimmed().split(' ').first().toLongLong() * 1024;
    return -1;
}

// The peak starts again from the memory held now (Linux).
inline void zerarPico()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

inline double mb(qint64 bytes) { return double(bytes) / 1e6; }

struct Memoria
{
    qint64 pico = 0;   // the peak of the run above what the process held before it
    qint64 depois = 0; // what the run still holds after it ended
};

// The resident memory read straight from the kernel's page count, cheap enough to
// sample every millisecond.
inline qint64 residente()
{
    std::FILE *f = std::fopen("/proc/self/statm", "r");
    long paginas = 0, residentes = 0;
    if (!f)
        return -1;
    const int lidos = std::fscanf(f, "%ld %ld", &paginas, &residentes);
    std::fclose(f);
    return lidos == 2 ? qint64(residentes) * 4096 : -1;
}

inline Memoria memoriaDe(const std::function<void()> &trabalho)
{
    // What earlier runs freed goes back first, or it would hide this run's growth.
    DevolverMemoria();
    const qint64 antes = memoria("VmRSS");
    zerarPico();
    // The kernel's peak is kept up to date only when memory is unmapped: memory the
    // allocator gives back another way is seen by sampling alone.
    std::atomic<bool> fim{false};
    std::atomic<qint64> maior{antes};
    std::thread amostras([&] {
        while (!fim.load()) {
            const qint64 agora = residente();
            if (agora > maior.load())
                maior.store(agora);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    trabalho();
    fim.store(true);
    amostras.join();
    return {std::max(memoria("VmHWM"), maior.load()) - antes, memoria("VmRSS") - antes};
}

// A peak is measured in a fresh process, this program started again with "--memoria"
// in front of its arguments: in the process that ran the timed rounds, memory they
// freed but the allocator kept would be reused and hide the growth.
inline bool ehMemoria(int argc, char **argv) { return argc > 1 && qstrcmp(argv[1], "--memoria") == 0; }

// In the child: runs the work once and prints the figures on its last line.
inline int informarMemoria(const std::function<void()> &trabalho)
{
    const Memoria m = memoriaDe(trabalho);
    std::printf("%lld %lld\n", static_cast<long long>(m.pico), static_cast<long long>(m.depois));
    return 0;
}

inline Memoria memoriaEmProcessoNovo(const QStringList &argumentos)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("--memoria")} + argumentos);
    if (!p.waitForFinished(-1) || p.exitCode() != 0)
        qFatal("bench: the memory run failed");
    const QList<QByteArray> campos = p.readAllStandardOutput().trimmed().split('\n').last().split(' ');
    return {campos.value(0).toLongLong(), campos.value(1).toLongLong()};
}

// The line that reports it beside the size of what was exchanged.
inline void linhaMemoria(QTextStream &out, const QString &oque, const Memoria &m, qint64 bytes, const QString &deque)
{
    out << QStringLiteral("peak memory of %1: %2 MB above the start (%3x %4); %5 MB still held after it\n")
               .arg(oque)
               .arg(mb(m.pico), 0, 'f', 1)
               .arg(double(m.pico) / double(bytes), 0, 'f', 2)
               .arg(deque)
               .arg(mb(m.depois), 0, 'f', 1);
}

// The fake service runs in a child process, this program started again with
// "--servico" in front of its arguments: its work (answers of tens of megabytes
// written to the socket) counts neither in the measured time nor in the memory.
inline bool ehServico(int argc, char **argv) { return argc > 1 && qstrcmp(argv[1], "--servico") == 0; }

// In the child: serves and prints its address on the first line.
inline int servir(FakeWebService &servico)
{
    if (!servico.start())
        qFatal("bench: the fake service did not start");
    std::printf("%s\n", qPrintable(servico.url()));
    std::fflush(stdout);
    return QCoreApplication::exec();
}

class ServicoFilho
{
public:
    explicit ServicoFilho(const QStringList &argumentos)
    {
        m_processo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_processo.start(QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("--servico")} + argumentos);
        while (!m_processo.canReadLine())
            if (!m_processo.waitForReadyRead(600000))
                qFatal("bench: the fake service gave no address");
        m_url = QString::fromUtf8(m_processo.readLine()).trimmed();
    }
    ~ServicoFilho()
    {
        m_processo.kill();
        m_processo.waitForFinished();
    }
    ServicoFilho(const ServicoFilho &) = delete;
    ServicoFilho &operator=(const ServicoFilho &) = delete;
    QString url() const { return m_url; }

private:
    QProcess m_processo;
    QString m_url;
};

// One line of a comparison: min / median in ms and the median's ratio to base.
inline void linha(QTextStream &out, const QString &nome, const Figuras &f, const Figuras &base, int largura,
                  int casas)
{
    out << QStringLiteral("  %1 %2 / %3 ms   ratio (median) %4\n")
               .arg(nome, -largura)
               .arg(f.min, 0, 'f', casas)
               .arg(f.median, 0, 'f', casas)
               .arg(f.median / base.median, 0, 'f', 2);
}

// "min / median" in ms with two decimals.
inline QString minMediana(const Figuras &f)
{
    return QStringLiteral("%1 / %2").arg(f.min, 0, 'f', 2).arg(f.median, 0, 'f', 2);
}

// Runs a prepared fetch and reads every column of every row, as a list would;
// returns the number of rows.
inline int lerTudo(QSqlQuery &q)
{
    if (!q.exec())
        qFatal("bench raw fetch failed");
    int n = 0;
    const int cols = q.record().count();
    while (q.next()) {
        for (int c = 0; c < cols; ++c)
            (void)q.value(c);
        ++n;
    }
    return n;
}

// The sizes given on the command line, or the default ones.
inline QList<int> tamanhos(int argc, char **argv, const QList<int> &padrao)
{
    QList<int> out;
    for (int i = 1; i < argc; ++i)
        if (const int n = QString::fromLocal8Bit(argv[i]).toInt(); n > 0)
            out << n;
    return out.isEmpty() ? padrao : out;
}

} // namespace Medidas
