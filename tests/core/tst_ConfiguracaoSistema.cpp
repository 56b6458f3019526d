/*
 * Tests TConfiguracaoSistema, which stores the partner, diagnosis, user-preference and inventory
 * records in morvanta.ini under the folder named by MORVANTA_HOME. init gives each test a fresh
 * folder, and cleanup unsets the variable before removing it. Each load reads the file again, so
 * the tests write through one object and read through another. The cases cover defaults for a
 * missing file, other sections and keys surviving a save, long values being cut, non-integer
 * values falling back to defaults, and failures raising Exception with the file left as it was.
 */
#include "core/ConfiguracaoSistema.h"
#include "platform/Exceptions.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_LINUX
#include <sys/fsuid.h>
#include <unistd.h>
#endif

namespace {
// Root reads any file whatever its mode: for the span of this object the thread's
// file access is checked as an unprivileged user's, as the program meets it.
class AsUnprivilegedUser
{
public:
    // Only a process running with effective uid 0 changes anything. setfsuid and setfsgid change
    // only the ids used for file access checks, so the effective uid stays 0 and the destructor
    // can switch back.
    AsUnprivilegedUser()
    {
#ifdef Q_OS_LINUX
        if (geteuid() == 0) {
            setfsgid(65534);
            setfsuid(65534);
            m_dropped = true;
        }
#endif
    }
    ~AsUnprivilegedUser()
    {
#ifdef Q_OS_LINUX
        if (m_dropped) {
            setfsuid(0);
            setfsgid(0);
        }
#endif
    }
    AsUnprivilegedUser(const AsUnprivilegedUser &) = delete;
    AsUnprivilegedUser &operator=(const AsUnprivilegedUser &) = delete;

private:
    // Lets the destructor restore the ids only when the constructor changed them.
    bool m_dropped = false;
};
} // namespace

class tst_ConfiguracaoSistema : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_home;

    // Replaces the whole file with the given bytes.
    void writeIni(const QByteArray &content)
    {
        QFile f(TConfiguracaoSistema::FileName());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    // Empty when the file cannot be read.
    QByteArray readIni()
    {
        QFile f(TConfiguracaoSistema::FileName());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private Q_SLOTS:
    void init()
    {
        m_home = std::make_unique<QTemporaryDir>();
        qputenv("MORVANTA_HOME", m_home->path().toUtf8());
    }
    void cleanup()
    {
        qunsetenv("MORVANTA_HOME");
        m_home.reset();
    }

    void fileIsInTheProgramFolder()
    {
        QCOMPARE(TConfiguracaoSistema::FileName(), QDir(m_home->path()).filePath(QStringLiteral("morvanta.ini")));
    }

    // A missing file gives default records, with -1 for the preference, and reading does not
    // create the file.
    void missingFileReadsDefaults()
    {
        TConfiguracaoSistema c;
        QCOMPARE(c.CarregarParceiro(), TRecordParceiro());
        QCOMPARE(c.CarregarDiagnostico(), TRecordDiagnostico());
        QCOMPARE(c.CarregarPreferenciasUsuario(), -1);
        QCOMPARE(c.CarregarInventarios(), TRecordInventarios());
        QVERIFY(!QFile::exists(TConfiguracaoSistema::FileName()));
    }

    void roundTrip()
    {
        // Values with commas, '=', ';', brackets and accents, a lowercase state and an empty phone
        // all have to come back unchanged.
        TRecordParceiro p;
        p.Nome = QStringLiteral("Agropecuária São José, Filial 2");
        p.RazaoSocial = QStringLiteral("A = B; C [Ltda]");
        p.Logradouro = QStringLiteral("Rod. BR-163, km 12,5");
        p.Bairro = QStringLiteral("; Zona Rural");
        p.Cep = QStringLiteral("78.000-000");
        p.Cidade = QStringLiteral("Cuiabá");
        p.Uf = QStringLiteral("mt");
        p.Email = QStringLiteral("contato@fazenda.com.br");
        p.Fone1 = QStringLiteral("(65) 3333-4444");
        p.Fone2 = QString();
        const TRecordDiagnostico d{1, 0};
        const TRecordInventarios i{0, 1};
        {
            TConfiguracaoSistema c;
            c.GravarParceiro(p);
            c.GravarDiagnostico(d);
            c.GravarPreferenciasUsuario(42);
            c.GravarInventarios(i);
        }
        // Each read goes to the file: a fresh object sees the values.
        TConfiguracaoSistema c;
        QCOMPARE(c.CarregarParceiro(), p);
        QCOMPARE(c.CarregarDiagnostico(), d);
        QCOMPARE(c.CarregarPreferenciasUsuario(), 42);
        QCOMPARE(c.CarregarInventarios(), i);

        // Values are written plainly as UTF-8, with no quoting or escaping, as the contains checks
        // below require.
        const QByteArray ini = readIni();
        for (const char *section : {"[PARCEIRO]", "[DIAGNOSTICO]", "[PREFERENCIAS_USUARIO]", "[INVENTARIOS]"})
            QVERIFY2(ini.contains(section), section);
        QVERIFY(ini.contains("Nome=Agropecuária São José, Filial 2\n"));
        QVERIFY(ini.contains("IdEstacaoMonta=42\n"));
        QVERIFY(ini.contains("InventarioDg=0\nInventarioIatf=1\n"));

        // 0 and negative numbers are kept as written, distinct from the -1 a missing key gives.
        c.GravarPreferenciasUsuario(0); // no season chosen
        QCOMPARE(c.CarregarPreferenciasUsuario(), 0);
        c.GravarPreferenciasUsuario(-7);
        QCOMPARE(c.CarregarPreferenciasUsuario(), -7);
    }

    // Sections written elsewhere (reader, installed version) survive a save.
    void otherSectionsSurvive()
    {
        // SISTEMA and LEITOR belong to other code, and the PARCEIRO section carries an extra key
        // that the record does not know.
        writeIni("[SISTEMA]\nVersao=2.50\n\n[LEITOR]\nPorta=/dev/ttyUSB0\nVelocidade=9600\n\n"
                 "[PARCEIRO]\nNome=Velho\nExtra=fica\n");
        TConfiguracaoSistema c;
        TRecordParceiro p;
        p.Nome = QStringLiteral("Novo");
        c.GravarParceiro(p);
        c.GravarDiagnostico({1, 1});
        const QByteArray ini = readIni();
        QVERIFY(ini.contains("[SISTEMA]\nVersao=2.50\n"));
        QVERIFY(ini.contains("Porta=/dev/ttyUSB0\nVelocidade=9600\n"));
        // Saving the partner updates only its own keys: Extra stays and the old Nome is replaced.
        QVERIFY(ini.contains("Extra=fica\n"));
        QVERIFY(ini.contains("Nome=Novo\n"));
        QVERIFY(!ini.contains("Velho"));
    }

    // A value longer than its field reads as its first characters.
    void longValuesAreCut()
    {
        // 70 characters, 35 of them two bytes long in UTF-8; the cut keeps 60 characters, not 60
        // bytes.
        const QString name70 = QString(35, QChar(0x00E9)) + QString(35, QLatin1Char('n'));
        writeIni("[PARCEIRO]\nNome=" + name70.toUtf8() + "\nUf=SPX\nCep=78000-000-99\nFone1=" + QByteArray(25, '9')
                 + "\nEmail=" + QByteArray(120, 'e') + "\nFone2=" + QByteArray(19, '1') + "\xF0\x9F\x90\x82\n");
        const TRecordParceiro p = TConfiguracaoSistema().CarregarParceiro();
        QCOMPARE(p.Nome, name70.left(60));
        // The limits shown: Uf 2, Cep 10, Fone1 20 and Email 100 characters.
        QCOMPARE(p.Uf, QStringLiteral("SP"));
        QCOMPARE(p.Cep, QStringLiteral("78000-000-"));
        QCOMPARE(p.Fone1, QString(20, QLatin1Char('9')));
        QCOMPARE(p.Email.size(), 100);
        // A character outside the basic plane is not split in half.
        QCOMPARE(p.Fone2, QString(19, QLatin1Char('1')));
    }

    void integerThatIsNotANumberReadsDefault_data()
    {
        // The same text goes into three keys; diagnostico is the expected value of both integer
        // flags, and estacao the expected preference.
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<int>("diagnostico");
        QTest::addColumn<int>("estacao");
        QTest::newRow("number") << QByteArray("1") << 1 << 1;
        // Blanks around a number are accepted; text, empty, decimal and out-of-range values fall
        // back to 0 for the flags and -1 for the preference.
        QTest::newRow("blanks around") << QByteArray(" 1 ") << 1 << 1;
        QTest::newRow("text") << QByteArray("sim") << 0 << -1;
        QTest::newRow("empty") << QByteArray("") << 0 << -1;
        QTest::newRow("decimal") << QByteArray("1.5") << 0 << -1;
        QTest::newRow("too big") << QByteArray("99999999999") << 0 << -1;
        QTest::newRow("negative") << QByteArray("-3") << -3 << -3;
    }
    void integerThatIsNotANumberReadsDefault()
    {
        QFETCH(QByteArray, value);
        QFETCH(int, diagnostico);
        QFETCH(int, estacao);
        writeIni("[DIAGNOSTICO]\nConsiderarDgAnterior=" + value + "\n[PREFERENCIAS_USUARIO]\nIdEstacaoMonta=" + value
                 + "\n[INVENTARIOS]\nInventarioIatf=" + value + "\n");
        TConfiguracaoSistema c;
        QCOMPARE(c.CarregarDiagnostico().ConsiderarDgAnterior, diagnostico);
        // Keys missing from the file read as 0.
        QCOMPARE(c.CarregarDiagnostico().AbrirAnimaisSemOrigem, 0);
        QCOMPARE(c.CarregarPreferenciasUsuario(), estacao);
        QCOMPARE(c.CarregarInventarios().InventarioIatf, diagnostico);
        QCOMPARE(c.CarregarInventarios().InventarioDg, 0);
    }

    // A file that is there but cannot be read (here: writable, not readable) must not
    // be replaced by the few keys of the next save.
    void unreadableFileIsNeverOverwritten()
    {
#ifndef Q_OS_UNIX
        QSKIP("file modes stand for the lock another program holds");
#else
        const QByteArray content = "[SISTEMA]\nVersao=2.50\nUrlServico=https://servico.exemplo/wsmorvanta/php\n\n"
                                   "[PARCEIRO]\nNome=Fazenda Boa Vista\n";
        writeIni(content);
        // The folder is opened to everyone so the unprivileged id can create files in it. The file
        // itself is left writable but not readable.
        QVERIFY(QFile::setPermissions(m_home->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                           | QFileDevice::ExeOwner | QFileDevice::ReadOther
                                                           | QFileDevice::WriteOther | QFileDevice::ExeOther));
        QVERIFY(QFile::setPermissions(TConfiguracaoSistema::FileName(),
                                      QFileDevice::WriteOwner | QFileDevice::WriteOther));
        QString message;
        {
            const AsUnprivilegedUser user;
            // Shows that the file really cannot be read under the dropped ids before the save is
            // tried.
            QVERIFY(!QFile(TConfiguracaoSistema::FileName()).open(QIODevice::ReadOnly));
            try {
                // The save has to read the existing file first, so it raises instead of writing
                // just its own few keys.
                TConfiguracaoSistema().GravarDiagnostico({1, 1});
            } catch (const Exception &e) {
                message = e.Message();
            }
        }
        QVERIFY2(message.startsWith(QStringLiteral("Não foi possível ler o arquivo de configurações "))
                     && message.endsWith(QStringLiteral("O arquivo não foi alterado.")),
                 qPrintable(message));
        // Read permission is given back, since readIni runs as the test's own user.
        QFile::setPermissions(TConfiguracaoSistema::FileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QCOMPARE(readIni(), content);
        // The folder must hold only the original file, with no temporary or replacement file left
        // beside it.
        QCOMPARE(QDir(m_home->path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("morvanta.ini")});
#endif
    }

    void writeFailureRaises()
    {
        // A folder in the file's place cannot be written, whoever runs the test.
        QVERIFY(QDir(m_home->path()).mkdir(QStringLiteral("morvanta.ini")));
        TConfiguracaoSistema c;
        QVERIFY_THROWS_EXCEPTION(Exception, c.GravarDiagnostico({1, 1}));
        // After the failed save the object still reads defaults.
        QCOMPARE(c.CarregarDiagnostico(), TRecordDiagnostico());
    }
};

// QTEST_MAIN builds the application object and runs each private slot as a test.
QTEST_MAIN(tst_ConfiguracaoSistema)
#include "tst_ConfiguracaoSistema.moc"
