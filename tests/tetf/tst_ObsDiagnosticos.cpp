/*
 * A data-driven Qt Test checks that a diagnosis remark containing "%1", "%2" or "%3" is saved
 * exactly as given. It covers eleven tables: five IATF rounds, four TETF rounds and the two
 * generic diagnoses. tipos() pairs each table with its upload queue, its expected operation name
 * and a gravar closure that runs the real animal class on animal 1. The data function crosses
 * every table with five remark cases, and init and cleanup give each row a fresh database. Each
 * row seeds two animals of lot 800, saves animal 1 and then checks animal 1, the untouched animal
 * 2 and the single queue entry.
 */
#include "iatf/diagnosis/AnimalDgGenericoIatf.h"
#include "iatf/diagnosis/AnimalIatfDg.h"
#include "platform/Exceptions.h"
#include "support/FreshDatabase.h"
#include "tetf/diagnosis/AnimalDgGenericoTetf.h"
#include "tetf/diagnosis/AnimalTetfDg.h"

#include <QSqlQuery>
#include <QTest>

#include <functional>
#include <memory>

// A remark is a value like any other: a "%1", "%2" or "%3" in it is stored as typed,
// in every diagnosis round of both lot kinds and in both generic diagnoses.
// Animal 1 of lot 800 is diagnosed; animal 2 of the same table keeps its row.
namespace {
struct Tipo
{
    // tabela is the diagnosis table, fila the upload queue table checked after saving, and
    // operacao the operation name expected in that queue.
    QString tabela;
    QString fila;
    QString operacao;
    // Loads animal 1, diagnoses it empty and saves it; the remark is set when one is given.
    std::function<void(const QString *)> gravar;
};

// The arguments are captured by value, and each call builds a new Animal, so nothing carries over
// between data rows; the round classes take the round number and the generic classes take nothing.
template <typename Animal, typename... Args>
std::function<void(const QString *)> gravar(Args... args)
{
    return [=](const QString *obs) {
        Animal animal(args...);
        // A failed QCOMPARE returns from this lambda only, so Gravar is skipped but the failure is
        // still recorded.
        auto r = animal.Carregar(1);
        QCOMPARE(r.id_animal, 1);
        // With no remark given, the one loaded from the row is kept; this is the "carried over"
        // case.
        if (obs)
            r.obs = *obs;
        r.dg_prenhez = QStringLiteral("VC");
        // The diagnosis is calculated before Gravar, so the saved row reflects "VC".
        animal.CalcularPorDiagnostico(r);
        animal.Gravar(r);
    };
}

QList<Tipo> tipos()
{
    QList<Tipo> t;
    // For n = 1 this gives tb_dg1 with operation DG1, and so on up to tb_dg5; the TETF loop stops
    // at tb_tedg4.
    for (int n = 1; n <= 5; ++n)
        t << Tipo{QStringLiteral("tb_dg%1").arg(n), QStringLiteral("tb_uploads_iatf"), QStringLiteral("DG%1").arg(n),
                  gravar<TAnimalIatfDg>(n)};
    for (int n = 1; n <= 4; ++n)
        t << Tipo{QStringLiteral("tb_tedg%1").arg(n), QStringLiteral("tb_uploads_tetf"), QStringLiteral("DG%1").arg(n),
                  gravar<TAnimalTetfDg>(n)};
    // Both generic tables are expected to queue under DG2.
    t << Tipo{QStringLiteral("tb_animais_dg_generico_iatf"), QStringLiteral("tb_uploads_iatf"), QStringLiteral("DG2"),
              gravar<TAnimalDgGenericoIatf>()};
    t << Tipo{QStringLiteral("tb_animais_dg_generico_tetf"), QStringLiteral("tb_uploads_tetf"), QStringLiteral("DG2"),
              gravar<TAnimalDgGenericoTetf>()};
    return t;
}
} // namespace

class TestObsDiagnosticos : public QObject
{
    Q_OBJECT
    std::unique_ptr<FreshDatabase> db;

    // "<nada>" is returned when the query fails or finds no row, so a missing value fails the
    // comparison with a visible text.
    QString valor(const QString &sql)
    {
        QSqlQuery q(db->db());
        if (!q.exec(sql) || !q.next())
            return QStringLiteral("<nada>");
        return q.value(0).toString();
    }

private Q_SLOTS:
    // Qt Test runs init and cleanup around every data row, so each row starts from an empty, fresh
    // database.
    void init() { db = std::make_unique<FreshDatabase>(); }
    void cleanup() { db.reset(); }

    void obsGuardadaComoDigitada_data();
    void obsGuardadaComoDigitada();
};

void TestObsDiagnosticos::obsGuardadaComoDigitada_data()
{
    QTest::addColumn<QString>("tabela");
    QTest::addColumn<QString>("fila");
    QTest::addColumn<QString>("operacao");
    QTest::addColumn<QString>("antes"); // the row's remark before the form opens
    QTest::addColumn<bool>("digitada"); // the user types the remark; otherwise it stays as it was
    QTest::addColumn<QString>("obs");
    for (const Tipo &t : tipos()) {
        // Each row is named after its table and case, and the first three columns are filled here.
        auto linha = [&](const char *caso) -> QTestData & {
            return QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(t.tabela, QLatin1String(caso))))
                << t.tabela << t.fila << t.operacao;
        };
        linha("custo") << QString() << true << QStringLiteral("custo 10%3 ao dia");
        linha("%1") << QString() << true << QStringLiteral("%1");
        linha("%2") << QString() << true << QStringLiteral("%2");
        // The single quotes around %4 check that quoting survives as well as the markers do.
        linha("all three") << QString() << true << QStringLiteral("50%1 %2%3 '%4'");
        // The remark the opening carried over from the insemination or transfer.
        linha("carried over") << QStringLiteral("TE %1 ok") << false << QStringLiteral("TE %1 ok");
    }
}

void TestObsDiagnosticos::obsGuardadaComoDigitada()
{
    QFETCH(QString, tabela);
    QFETCH(QString, fila);
    QFETCH(QString, operacao);
    QFETCH(QString, antes);
    QFETCH(bool, digitada);
    QFETCH(QString, obs);
    const bool generico = tabela.contains(QLatin1String("generico"));
    // Lot 800 goes into both lot tables, because the diagnosis table may belong to either kind;
    // the four-argument arg fills all markers in a single pass, so a "%1" inside the carried-over
    // remark reaches the INSERT unchanged.
    db->exec(QStringLiteral("INSERT INTO tb_lotes_iatf(id, nome_lote) VALUES(800, 'LOTE I');"
                            "INSERT INTO tb_lotes_tetf(id, nome_lote) VALUES(800, 'LOTE T');"
                            "INSERT INTO %1(id_animal, id_lote, data_dg, origem_animal, obs%2) VALUES"
                            "(1, 800, '2025-06-01', 'X1', %3%4), (2, 800, '2025-06-01', 'X1', 'outra'%4);")
                 .arg(tabela, generico ? QStringLiteral(", tipo_dg") : QString(),
                      antes.isNull() ? QStringLiteral("NULL") : QLatin1Char('\'') + antes + QLatin1Char('\''),
                      generico ? QStringLiteral(", 'DG2'") : QString()));

    const Tipo *tipo = nullptr;
    const QList<Tipo> todos = tipos();
    for (const Tipo &t : todos)
        if (t.tabela == tabela)
            tipo = &t;
    QVERIFY(tipo);
    // A platform Exception becomes a test failure that carries its message.
    try {
        tipo->gravar(digitada ? &obs : nullptr);
    } catch (const Exception &e) {
        QFAIL(qPrintable(e.Message()));
    }

    QCOMPARE(valor(QStringLiteral("SELECT obs FROM %1 WHERE id_animal = 1").arg(tabela)), obs);
    QCOMPARE(valor(QStringLiteral("SELECT dg_prenhez FROM %1 WHERE id_animal = 1").arg(tabela)), QStringLiteral("VC"));
    // Animal 2 keeps its remark and has no diagnosis, which COALESCE turns into '-'.
    QCOMPARE(valor(QStringLiteral("SELECT obs || '|' || COALESCE(dg_prenhez, '-') FROM %1 WHERE id_animal = 2").arg(tabela)),
             QStringLiteral("outra|-"));
    // group_concat covers the whole queue, so any second entry would show up as an extra
    // comma-separated item.
    QCOMPARE(valor(QStringLiteral("SELECT group_concat(id_lote || ':' || nome_operacao) FROM %1").arg(fila)),
             QStringLiteral("800:") + operacao);
}

QTEST_MAIN(TestObsDiagnosticos)
#include "tst_ObsDiagnosticos.moc"
