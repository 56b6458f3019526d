// Benchmark of the data set's in-memory sort on generated rows: a number with
// ties, a text, and two fields, on rows that arrive shuffled, already in order
// and in reverse. Each case is sorted repeatedly and reported as min and median.
// Usage: bench_ordenacao_dataset [rows ...] (default 5000 50000).
#include "platform/SqlDataSet.h"
#include "support/FreshDatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTextStream>

#include <algorithm>
#include <vector>

namespace {

constexpr int kRepeats = 15;

void generate(const FreshDatabase &fresh, int rows)
{
    QSqlDatabase db = fresh.db();
    db.transaction();
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("CREATE TABLE linhas(id INTEGER PRIMARY KEY, sequencia INTEGER, numero_animal TEXT, "
                               "id_raca INTEGER)")))
        qFatal("bench fixture failed");
    q.prepare(QStringLiteral("INSERT INTO linhas VALUES(?, ?, ?, ?)"));
    for (int i = 1; i <= rows; ++i) {
        const int mixed = int((qint64(i) * 7919) % rows); // a fixed shuffle
        q.addBindValue(i);
        q.addBindValue(mixed / 3); // three rows to a number: ties
        q.addBindValue(QStringLiteral("BR%1").arg(mixed, 6, 10, QLatin1Char('0')));
        q.addBindValue(i % 20);
        if (!q.exec())
            qFatal("bench fixture failed");
    }
    db.commit();
}

void run(QTextStream &out, const QString &what, const QString &arrival, const QString &fields)
{
    SqlDataSet ds(QStringLiteral("SELECT * FROM linhas ORDER BY ") + arrival);
    ds.Open();
    std::vector<double> ms;
    for (int n = 0; n <= kRepeats; ++n) {
        ds.SetSortedFields(QString());
        QElapsedTimer t;
        t.start();
        ds.SetSortedFields(fields);
        if (n > 0) // the first run warms up
            ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    out << QStringLiteral("  %1: min %2 ms  median %3 ms\n")
               .arg(what, -44)
               .arg(ms.front(), 0, 'f', 2)
               .arg(ms[ms.size() / 2], 0, 'f', 2);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QList<int> sizes;
    for (int i = 1; i < argc; ++i)
        if (const int n = QString::fromLocal8Bit(argv[i]).toInt(); n > 0)
            sizes << n;
    if (sizes.isEmpty())
        sizes = {5000, 50000};
    QTextStream out(stdout);
    for (int rows : sizes) {
        FreshDatabase fresh;
        generate(fresh, rows);
        out << QStringLiteral("%1 rows\n").arg(rows);
        run(out, QStringLiteral("number with ties, shuffled"), QStringLiteral("id"), QStringLiteral("sequencia"));
        run(out, QStringLiteral("number with ties, already in order"), QStringLiteral("sequencia, id"),
            QStringLiteral("sequencia"));
        run(out, QStringLiteral("number with ties, reversed"), QStringLiteral("sequencia DESC, id"),
            QStringLiteral("sequencia"));
        run(out, QStringLiteral("text, shuffled"), QStringLiteral("id"), QStringLiteral("numero_animal"));
        run(out, QStringLiteral("two fields, shuffled"), QStringLiteral("id"), QStringLiteral("id_raca, numero_animal DESC"));
        out.flush();
    }
    return 0;
}
