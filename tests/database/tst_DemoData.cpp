#include "platform/AppHome.h"
#include "support/DemoData.h"
#include "support/FixturesCarga.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>

// The demo database holds the lists a full load from the fake service brings, from
// the same fixtures, so every grid and box of the demo shows names.
class tst_DemoData : public QObject
{
    Q_OBJECT

    QTemporaryDir m_home;
    QSqlDatabase m_db;

    int count(const QString &sql, const QVariant &value = {})
    {
        QSqlQuery q(m_db);
        q.prepare(sql);
        if (value.isValid())
            q.addBindValue(value);
        return q.exec() && q.next() ? q.value(0).toInt() : -1;
    }

private Q_SLOTS:
    void initTestCase()
    {
        DemoData::CriarBanco(m_home.path());
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("demo"));
        m_db.setDatabaseName(m_home.filePath(QStringLiteral("database/morvanta.db3")));
        QVERIFY(m_db.open());
    }

    void cleanupTestCase()
    {
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("demo"));
    }

    void everyListOfTheFullLoad_data()
    {
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QByteArray>("dados");
        for (const auto &t : FixturesCarga::Tabelas())
            QTest::newRow(qPrintable(t.tabela)) << t.tabela << t.dados;
    }
    void everyListOfTheFullLoad()
    {
        QFETCH(QString, tabela);
        QFETCH(QByteArray, dados);
        for (const QJsonValue &e : QJsonDocument::fromJson(dados).array()) {
            const QVariant id = e.toObject().value(QStringLiteral("id")).toVariant();
            QVERIFY2(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE id = ?").arg(tabela), id) == 1,
                     qPrintable(id.toString()));
        }
    }

    // The tests and the demo command start from the build's empty template, never from the
    // database of the program started from the build folder (this test's folder too), which
    // holds the user's work: a fresh build makes the two equal, so only their paths and
    // files tell them apart.
    void templateIsNotTheProgramsDatabase()
    {
        const QString molde = QFileInfo(QStringLiteral(MORVANTA_TEMPLATE_DB)).absoluteFilePath();
        QCOMPARE(molde, QCoreApplication::applicationDirPath() + QStringLiteral("/vazio/morvanta.db3"));
        const bool tinhaHome = qEnvironmentVariableIsSet("MORVANTA_HOME");
        const QByteArray home = qgetenv("MORVANTA_HOME");
        qunsetenv("MORVANTA_HOME");
        const QString programa = AppPath(QStringLiteral("database/morvanta.db3"));
        if (tinhaHome)
            qputenv("MORVANTA_HOME", home);
        QCOMPARE(programa, QCoreApplication::applicationDirPath() + QStringLiteral("/database/morvanta.db3"));
        QVERIFY(molde != programa);
        // Nor one file under two names, where writing to one would change the other.
        std::error_code erro;
        QVERIFY(!std::filesystem::equivalent(QFile::encodeName(molde).toStdString(),
                                             QFile::encodeName(programa).toStdString(), erro));
    }

    // The inventory animal form lists the categories of the sex chosen ("1 - Fêmea" reads
    // sexo_categoria 1, "2 - Macho" 2): the female categories of the load are listed.
    void inventoryCategoriesHaveTheProgramsSexCodes()
    {
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM tb_inventarios_categoria_animais "
                                      "WHERE sexo_categoria IS NULL OR sexo_categoria NOT IN (1, 2)")),
                 0);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM tb_inventarios_categoria_animais WHERE sexo_categoria = 1 "
                                      "AND nome_categoria_animal IN ('Novilha', 'Vaca Primipara')")),
                 2);
    }

    // Every diagnosis code the forms store has its name, and no diagnosis of the demo
    // lots is shown blank.
    void diagnosisCodesHaveNames()
    {
        for (const char *codigo : {"PA", "PG", "PN", "SD", "VA", "VC", "VI", "VS"})
            QVERIFY2(count(QStringLiteral("SELECT COUNT(*) FROM tb_dg_prenhez WHERE id = ? AND nome_prenhez <> ''"),
                           QString::fromLatin1(codigo)) == 1,
                     codigo);
        QVERIFY(count(QStringLiteral("SELECT COUNT(*) FROM tb_dg1 WHERE dg_prenhez IS NOT NULL")) > 0);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM tb_dg1 d LEFT JOIN tb_dg_prenhez p ON p.id = d.dg_prenhez "
                                      "WHERE d.dg_prenhez IS NOT NULL AND p.id IS NULL")),
                 0);
    }
};

QTEST_GUILESS_MAIN(tst_DemoData)
#include "tst_DemoData.moc"
