#pragma once

// What the bench programs share: fixture statements that stop the program on a
// failure, and runs timed on the wall clock, reported as min and median.

#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QTextStream>
#include <QVector>

#include <algorithm>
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

} // namespace Medidas
