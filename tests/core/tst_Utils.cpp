/*
 * Tests the general helpers: folders and a settings file derived from the MORVANTA_HOME folder,
 * service and update addresses that a setting can override, conversion of JSON values into SQL
 * literals, digit extraction, version comparison and the check for a plain file name. Each SQL
 * literal is run in an in-memory SQLite database and read back, so the test checks what the
 * database makes of it, not only its spelling. Settings are written into the SISTEMA section of
 * the settings file, which is deleted before every test function.
 */
#include "core/Utils.h"
#include "platform/Exceptions.h"
#include "platform/IniFile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

class tst_Utils : public QObject
{
    Q_OBJECT

    QTemporaryDir m_home;

    static QJsonValue json(const QByteArray &text)
    {
        // Wrapped in an array so that scalars parse too.
        return QJsonDocument::fromJson("[" + text + "]").array().first();
    }

    void writeSetting(const QString &key, const QString &value)
    {
        IniFile(SettingsFileName()).WriteString(QStringLiteral("SISTEMA"), key, value);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        // Set before any helper runs, so AppDir and every path built on it land in the temporary
        // folder. The named in-memory connection stays open for the whole run.
        qputenv("MORVANTA_HOME", m_home.path().toUtf8());
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("literals"));
        db.setDatabaseName(QStringLiteral(":memory:"));
        QVERIFY(db.open());
    }

    // Deleting the settings file makes every test start from the built-in defaults, which the
    // first check of installedVersion relies on.
    void init() { QFile::remove(SettingsFileName()); }

    void folders()
    {
        const QString home = m_home.path() + QLatin1Char('/');
        // Each folder ends in "/", and the settings file sits directly in the home folder.
        QCOMPARE(AppDir(), home);
        QCOMPARE(UploadsDir(), home + QStringLiteral("uploads/"));
        QCOMPARE(DownloadsDir(), home + QStringLiteral("downloads/"));
        QCOMPARE(SettingsFileName(), home + QStringLiteral("morvanta.ini"));
    }

    void installedVersion()
    {
        // With no setting the version is "1.00". A stored value replaces it, and a four-part value
        // with a suffix is expected back as its first three numeric parts.
        QCOMPARE(InstalledVersion(), QStringLiteral("1.00"));
        writeSetting(QStringLiteral("Versao"), QStringLiteral("2.51"));
        QCOMPARE(InstalledVersion(), QStringLiteral("2.51"));
        writeSetting(QStringLiteral("Versao"), QStringLiteral("12.345.678.9-beta"));
        QCOMPARE(InstalledVersion(), QStringLiteral("12.345.678"));
    }

    void addresses()
    {
        QVERIFY(ServiceBaseUrl().startsWith(QStringLiteral("https://")));
        QVERIFY(ServiceBaseUrl().endsWith(QStringLiteral("/wsmorvanta/php")));
        QVERIFY(UpdateBaseUrl().startsWith(QStringLiteral("https://")));
        QVERIFY(UpdateBaseUrl().endsWith(QStringLiteral("/wsmorvanta/atualizadorMorvanta/")));
        QCOMPARE(VersionInfoUrl(), UpdateBaseUrl() + QStringLiteral("infoVersao.json"));

        // The service address loses its trailing "/" and the update address gains one, so the
        // version file name can be appended directly.
        writeSetting(QStringLiteral("UrlServico"), QStringLiteral("http://127.0.0.1:81/ws/php/"));
        writeSetting(QStringLiteral("UrlAtualizacao"), QStringLiteral("http://127.0.0.1:81/upd"));
        QCOMPARE(ServiceBaseUrl(), QStringLiteral("http://127.0.0.1:81/ws/php"));
        QCOMPARE(UpdateBaseUrl(), QStringLiteral("http://127.0.0.1:81/upd/"));
        QCOMPARE(VersionInfoUrl(), QStringLiteral("http://127.0.0.1:81/upd/infoVersao.json"));
    }

    void jsonLiterals_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<int>("kind"); // 0 text literal, 1 sanitized text literal, 2 JsonSqlValue
        QTest::addColumn<QString>("literal");
        QTest::addColumn<QVariant>("readBack"); // what SQLite makes of the literal

        // Text literals trim the value and double each single quote, so a quote in the data cannot
        // end the literal. A number or boolean given as text becomes quoted text.
        QTest::newRow("text trimmed") << QByteArray("\"  Fazenda Boa \"") << 0 << "'Fazenda Boa'" << QVariant("Fazenda Boa");
        QTest::newRow("text null") << QByteArray("null") << 0 << "null" << QVariant();
        QTest::newRow("text empty") << QByteArray("\"\"") << 0 << "''" << QVariant("");
        QTest::newRow("text quote doubled") << QByteArray("\"O'Brien\"") << 0 << "'O''Brien'" << QVariant("O'Brien");
        QTest::newRow("text sql") << QByteArray("\"x'); DROP TABLE t; --\"") << 0 << "'x''); DROP TABLE t; --'"
                                  << QVariant("x'); DROP TABLE t; --");
        QTest::newRow("text number") << QByteArray("12") << 0 << "'12'" << QVariant("12");
        // Sanitizing also drops accents, "º", ";" and single quotes, keeps letters, digits,
        // spaces, commas and parentheses, then trims.
        QTest::newRow("sanitized") << QByteArray("\" São João (lote 1), nº 2; 'x' \"") << 1
                                   << "'Sao Joao (lote 1), n 2 x'" << QVariant("Sao Joao (lote 1), n 2 x");
        // JsonSqlValue writes numbers bare, strings quoted but untrimmed, booleans as 1 and 0, and
        // null as null.
        QTest::newRow("value integer") << QByteArray("12") << 2 << "12" << QVariant(12);
        QTest::newRow("value negative") << QByteArray("-3") << 2 << "-3" << QVariant(-3);
        QTest::newRow("value big") << QByteArray("12345678901") << 2 << "12345678901" << QVariant(12345678901LL);
        QTest::newRow("value fraction") << QByteArray("1.5") << 2 << "1.5" << QVariant(1.5);
        QTest::newRow("value null") << QByteArray("null") << 2 << "null" << QVariant();
        QTest::newRow("value text quoted") << QByteArray("\"2024-03-01\"") << 2 << "'2024-03-01'" << QVariant("2024-03-01");
        QTest::newRow("value text untrimmed") << QByteArray("\" a \"") << 2 << "' a '" << QVariant(" a ");
        QTest::newRow("value injection") << QByteArray("\"1; DELETE FROM t\"") << 2 << "'1; DELETE FROM t'"
                                         << QVariant("1; DELETE FROM t");
        QTest::newRow("value quote") << QByteArray("\"x' OR '1'='1\"") << 2 << "'x'' OR ''1''=''1'"
                                     << QVariant("x' OR '1'='1");
        QTest::newRow("value true") << QByteArray("true") << 2 << "1" << QVariant(1);
        QTest::newRow("value false") << QByteArray("false") << 2 << "0" << QVariant(0);
        QTest::newRow("text true") << QByteArray("true") << 0 << "'1'" << QVariant("1");
        QTest::newRow("text false sanitized") << QByteArray("false") << 1 << "'0'" << QVariant("0");
        // SQLite would stop reading the statement at a NUL.
        QTest::newRow("value nul") << QByteArray("\"a\\u0000b\"") << 2 << "('a' || char(0) || 'b')"
                                   << QVariant(QString::fromUtf16(u"a\0b", 3));
        // The leading blank is trimmed first; the NUL then splits the text into pieces joined with
        // char(0), and the quote after it is doubled inside its own piece.
        QTest::newRow("text nul") << QByteArray("\" a\\u0000'\"") << 0 << "('a' || char(0) || '''')"
                                  << QVariant(QString::fromUtf16(u"a\0'", 3));
        // The test expects an out-of-range number to come out as null.
        QTest::newRow("value too large") << QByteArray("1e999") << 2 << "null" << QVariant();
    }

    void jsonLiterals()
    {
        QFETCH(QByteArray, value);
        QFETCH(int, kind);
        QFETCH(QString, literal);
        QFETCH(QVariant, readBack);
        // The machine's locale must not change a number.
        const QLocale before;
        // A Brazilian locale writes 1.5 with a comma, so making it the default shows the literal
        // ignores the locale. It is restored before the comparisons, which return early on
        // failure.
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        const QJsonValue v = json(value);
        const QString got = kind == 2 ? JsonSqlValue(v) : JsonSqlTextLiteral(v, kind == 1);
        QLocale::setDefault(before);
        QCOMPARE(got, literal);
        if (kind == 2)
            QCOMPARE(JsonSqlRawValue(v), literal);

        QSqlQuery q(QSqlDatabase::database(QStringLiteral("literals")));
        QVERIFY(q.exec(QStringLiteral("SELECT ") + got));
        QVERIFY(q.next());
        // Numbers are compared as doubles, which hold 12345678901 exactly; text is compared as
        // text, NUL included.
        if (readBack.isNull())
            QVERIFY(q.value(0).isNull());
        else if (readBack.typeId() == QMetaType::QString)
            QCOMPARE(q.value(0).toString(), readBack.toString());
        else
            QCOMPARE(q.value(0).toDouble(), readBack.toDouble());
    }

    void jsonOtherKindsRefused_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::newRow("array") << QByteArray("[1]");
        QTest::newRow("object") << QByteArray("{\"a\":1}");
    }

    void jsonOtherKindsRefused()
    {
        QFETCH(QByteArray, value);
        const QJsonValue v = json(value);
        // Every kind (plain text, sanitized text and value) must throw for arrays and objects;
        // QFAIL marks a call that returned instead.
        for (int kind = 0; kind < 3; ++kind) {
            try {
                kind == 2 ? JsonSqlValue(v) : JsonSqlTextLiteral(v, kind == 1);
                QFAIL("accepted");
            } catch (const Exception &e) {
                QVERIFY2(e.Message().startsWith(QStringLiteral("Valor JSON inválido para o banco de dados")),
                         qPrintable(e.Message()));
            }
        }
    }

    // JSON text cannot carry them, but a value built in code can.
    void jsonNonFiniteNumbersAreNull()
    {
        for (const double d : {qInf(), -qInf(), qQNaN()}) {
            // Both conversions turn infinities and NaN into null.
            QCOMPARE(JsonSqlValue(QJsonValue(d)), QStringLiteral("null"));
            QCOMPARE(JsonSqlRawValue(QJsonValue(d)), QStringLiteral("null"));
        }
    }

    void digitsOnly_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("digits");
        QTest::newRow("version") << "2.50a" << "250";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("accents") << "ção1é2" << "12";
        QTest::newRow("none") << "versão" << "";
        // Only 0 to 9 are kept; a Unicode digit outside that range is dropped.
        QTest::newRow("arabic-indic digits dropped") << QString::fromUtf8("\u0663") + "7" << "7";
    }

    void digitsOnly()
    {
        QFETCH(QString, text);
        QFETCH(QString, digits);
        QCOMPARE(DigitsOnly(text), digits);
    }

    void compareVersions_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("result");
        // Parts are compared as numbers from the left: "2.10" beats "2.9" since 10 > 9, "2.50"
        // beats "2.5" since 50 > 5, and "2.05" equals "2.5" since both second parts read 5.
        QTest::newRow("newer minor") << "2.51" << "2.50" << 1;
        QTest::newRow("equal") << "2.50" << "2.50" << 0;
        QTest::newRow("older") << "1.00" << "2.00" << -1;
        QTest::newRow("two digits beat one") << "2.10" << "2.9" << 1;
        QTest::newRow("major wins over long minor") << "2.00" << "1.100" << 1;
        QTest::newRow("ten beats nine") << "10.0" << "9.99" << 1;
        // A missing part counts as zero, so "2.5.0" equals "2.5", and a version with no digits at
        // all counts as zero.
        QTest::newRow("trailing zero part") << "2.5.0" << "2.5" << 0;
        QTest::newRow("leading zeros") << "2.05" << "2.5" << 0;
        QTest::newRow("2.50 after 2.5") << "2.50" << "2.5" << 1;
        // Letters are skipped, so "v2.51b" reads as 2.51.
        QTest::newRow("letters ignored") << "v2.51b" << "2.51" << 0;
        QTest::newRow("no digits counts zero") << "2.00" << "beta" << 1;
        // These parts exceed the range of a 64-bit integer, yet the test expects them ordered.
        QTest::newRow("huge parts") << "1.99999999999999999999999" << "1.99999999999999999999998" << 1;
    }

    void compareVersions()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, result);
        QCOMPARE(CompareVersions(a, b), result);
        // Swapping the arguments must negate the result, so each row is checked in both
        // directions.
        QCOMPARE(CompareVersions(b, a), -result);
    }

    void plainFileName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("plain");
        // A plain name is one non-empty part, with blanks inside allowed. Names starting with a
        // dot or blank, or holding a slash, back-slash, drive colon or control character, are
        // refused.
        QTest::newRow("plain") << "morvanta-2.51.zip" << true;
        QTest::newRow("with blank") << "Atualizador Morvanta.exe" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("dot dot") << ".." << false;
        QTest::newRow("dot") << "." << false;
        QTest::newRow("hidden") << ".bashrc" << false;
        QTest::newRow("folder") << "bin/morvanta" << false;
        QTest::newRow("parent") << "../morvanta.ini" << false;
        QTest::newRow("back-slash") << "..\\morvanta.exe" << false;
        QTest::newRow("absolute") << "/etc/passwd" << false;
        QTest::newRow("drive") << "C:morvanta.exe" << false;
        QTest::newRow("control") << QString::fromUtf8("a\nb") << false;
        QTest::newRow("outer blank") << " a.zip" << false;
    }

    void plainFileName()
    {
        QFETCH(QString, name);
        QFETCH(bool, plain);
        QCOMPARE(IsPlainFileName(name), plain);
    }
};

QTEST_MAIN(tst_Utils)
#include "tst_Utils.moc"
