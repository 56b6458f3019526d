/*
 * Tests the table loaders against a fake web service and a fresh database for each test. Each test
 * points the settings at the service, sets a route with a crafted reply, runs a loader and
 * compares the table's rows with what was there before or with the expected rows. The data-driven
 * test crosses every fixture table with eight kinds of answer. The others check the named loaders
 * against the fixture order, the refusal message for each kind of bad member, digit text read as
 * numbers, and blank text versus null. init must run before each test because it rebuilds the
 * database and clears the routes and recorded requests.
 */
#include "core/DataModuleMain.h"
#include "core/HttpClient.h"
#include "core/Utils.h"
#include "platform/Exceptions.h"
#include "platform/IniFile.h"
#include "support/FakeWebService.h"
#include "support/FixturesCarga.h"
#include "support/FreshDatabase.h"
#include "sync/CargaTabelas.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>
#include <QTest>

#include <memory>

namespace {
// Prefixed both to the service URL written to the settings and to every route path, so the routes
// match the paths the loaders request.
const QString kBase = FixturesCarga::Base;

// The answer of one case, made from the table's good answer.
enum class Caso { Boa, DataNulo, SemData, FaltaMembro, TextoNoNumero, TextoEspecial, Status500, FalhaNoMeio };

// QJsonDocument::array() gives an empty array when the bytes are not a JSON array, so a fixture
// with bad data would make the element edits below index past the end.
QJsonArray elementos(const FixturesCarga::Tabela &t) { return QJsonDocument::fromJson(t.dados).array(); }

// Compact form rebuilds a reply body after one element of the list has been edited.
QByteArray dados(const QJsonArray &a) { return QJsonDocument(a).toJson(QJsonDocument::Compact); }

// Leading and trailing blanks, a quote, an accent, a semicolon, % and _ and a newline: characters
// that change meaning if spliced into SQL text, and blanks that trimming would remove.
const QString kEspecial = QStringLiteral("  D'Ávila; 100% _x\n");

// What a load whose list came empty leaves: the local rows of the tables that keep them.
QStringList aposListaVazia(const FixturesCarga::Tabela &t, const QStringList &antes)
{
    // These three tables keep every old row when the service sends no list.
    if (t.tabela == QLatin1String("tb_cidades") || t.tabela == QLatin1String("tb_partidas_touro")
        || t.tabela == QLatin1String("tb_doadoras"))
        return antes;
    // Every other table ends up empty, except the bulls.
    QStringList locais;
    // Only rows whose first '|' field is zero or negative survive: "-3|X" gives -3 and is kept,
    // "7|Y" gives 7 and is dropped, and a non-numeric field reads as 0 and is kept.
    if (t.tabela == QLatin1String("tb_touros"))
        for (const QString &linha : antes)
            if (linha.section(QLatin1Char('|'), 0, 0).toInt() <= 0)
                locais << linha;
    return locais;
}
} // namespace

class tst_CargaTabelas : public QObject
{
    Q_OBJECT

    FakeWebService m_service;
    // Held by pointer so init can build a new database for each test and cleanup can destroy it.
    std::unique_ptr<FreshDatabase> m_db;

    void apontarServico()
    {
        // Loaders built after this call read the service address from this settings key.
        IniFile(SettingsFileName()).WriteString(QStringLiteral("SISTEMA"), QStringLiteral("UrlServico"),
                                                m_service.url() + kBase);
    }

    // Runs the loader of table i; returns the error text, empty on success.
    QString carregar(int i)
    {
        // Index i must name the same table in DefinicoesCarga() and in FixturesCarga::Tabelas(),
        // because each data row passes one index for both.
        TCargaTabela carga(DefinicoesCarga().at(size_t(i)));
        carga.Init();
        // Sent as the x-access-token header, which the good case checks.
        carga.Token = QString::fromLatin1(FixturesCarga::Token);
        try {
            carga.Executar();
        } catch (const Exception &e) {
            return e.Message();
        }
        return QString();
    }

private Q_SLOTS:
    void initTestCase()
    {
        // A failure here stops the whole run, since no route could be reached.
        QVERIFY(m_service.start());
        // Bounds how long each request may wait on the local service.
        Http::SetDefaultTimeoutMs(10000);
    }

    void init()
    {
        m_db = std::make_unique<FreshDatabase>();
        apontarServico();
        // With the routes and recorded requests cleared, count() and last() see only the current
        // test's traffic.
        m_service.clearRoutes();
        m_service.requests.clear();
    }
    void cleanup() { m_db.reset(); }

    // Each of the 23 named subclasses must report the same path and table as the fixture at its
    // position; comparing the sizes first catches an added or missing loader before the loop.
    void namedLoadersFollowTheLoadOrder()
    {
        // Built by an immediately called lambda because unique_ptr cannot be copied out of an
        // initializer list into a const vector.
        const std::vector<std::unique_ptr<TCargaTabela>> nomeadas = [] {
            std::vector<std::unique_ptr<TCargaTabela>> v;
            v.push_back(std::make_unique<TCargaEstacoesDeMonta>());
            v.push_back(std::make_unique<TCargaCidades>());
            v.push_back(std::make_unique<TCargaPessoas>());
            v.push_back(std::make_unique<TCargaFazendas>());
            v.push_back(std::make_unique<TCargaTecnicos>());
            v.push_back(std::make_unique<TCargaInseminadores>());
            v.push_back(std::make_unique<TCargaProdutosProtocolo>());
            v.push_back(std::make_unique<TCargaProtocolosPadrao>());
            v.push_back(std::make_unique<TCargaProgramasFomento>());
            v.push_back(std::make_unique<TCargaCategoriasParto>());
            v.push_back(std::make_unique<TCargaDgPrenhez>());
            v.push_back(std::make_unique<TCargaRacas>());
            v.push_back(std::make_unique<TCargaCentraisInseminacao>());
            v.push_back(std::make_unique<TCargaTouros>());
            v.push_back(std::make_unique<TCargaPartidasTouro>());
            v.push_back(std::make_unique<TCargaExperimentos>());
            v.push_back(std::make_unique<TCargaTratamentos>());
            v.push_back(std::make_unique<TCargaCruzamentos>());
            v.push_back(std::make_unique<TCargaDoadoras>());
            v.push_back(std::make_unique<TCargaMotivosDescarte>());
            v.push_back(std::make_unique<TCargaInventarioCores>());
            v.push_back(std::make_unique<TCargaInventarioTipoAnimais>());
            v.push_back(std::make_unique<TCargaInventarioCategoriaAnimais>());
            return v;
        }();
        const auto &fixtures = FixturesCarga::Tabelas();
        QCOMPARE(int(nomeadas.size()), fixtures.size());
        for (int i = 0; i < fixtures.size(); ++i) {
            QCOMPARE(QString::fromLatin1(nomeadas[size_t(i)]->Definicao().caminho), fixtures[i].caminho);
            QCOMPARE(QString::fromLatin1(nomeadas[size_t(i)]->Definicao().tabela), fixtures[i].tabela);
        }
    }

    // Every table under every kind of answer: either its old rows or its whole new list.
    void loadReplacesTheTableAsOneUnit_data()
    {
        QTest::addColumn<int>("indice");
        // Stored as int and cast back with Caso(caso) when read.
        QTest::addColumn<int>("caso");
        const struct
        {
            Caso caso;
            const char *nome;
        } casos[] = {{Caso::Boa, "good"},
                     {Caso::DataNulo, "data null"},
                     {Caso::SemData, "no data"},
                     {Caso::FaltaMembro, "missing member"},
                     {Caso::TextoNoNumero, "text for number"},
                     {Caso::TextoEspecial, "quote accent ; %"},
                     {Caso::Status500, "status 500"},
                     {Caso::FalhaNoMeio, "fails midway"}};
        const auto &tabelas = FixturesCarga::Tabelas();
        // One row per table and case, named "<table> <case>", so a table with 8 cases yields 8
        // rows.
        for (int i = 0; i < tabelas.size(); ++i)
            for (const auto &c : casos)
                QTest::addRow("%s %s", qPrintable(tabelas[i].tabela), c.nome) << i << int(c.caso);
    }
    void loadReplacesTheTableAsOneUnit()
    {
        QFETCH(int, indice);
        QFETCH(int, caso);
        const FixturesCarga::Tabela &t = FixturesCarga::Tabelas().at(indice);
        // Old rows are seeded and snapshotted so the failing cases can prove the table was left
        // untouched.
        m_db->exec(t.antigas);
        const QStringList antes = FixturesCarga::Linhas(t.tabela);

        QJsonArray lista = elementos(t);
        QByteArray corpo = FixturesCarga::Resposta(t.dados);
        int status = 200;
        switch (Caso(caso)) {
        case Caso::Boa: break;
        case Caso::DataNulo: corpo = R"({"data":null})"; break;
        case Caso::SemData: corpo = R"({"dados":[]})"; break;
        case Caso::FaltaMembro: {
            // Index 1 is the second element, which the loader's messages call "elemento 2", so
            // element numbers in errors count from one.
            QJsonObject o = lista[1].toObject();
            o.remove(t.texto);
            lista[1] = o;
            corpo = FixturesCarga::Resposta(dados(lista));
            break;
        }
        case Caso::TextoNoNumero: {
            QJsonObject o = lista[1].toObject();
            // SQL-looking text in a numeric member; the tb_fazendas count checked afterwards shows
            // the statement never ran.
            o[t.numerico] = QStringLiteral("1; DELETE FROM tb_fazendas");
            lista[1] = o;
            corpo = FixturesCarga::Resposta(dados(lista));
            break;
        }
        case Caso::TextoEspecial: {
            QJsonObject o = lista[0].toObject();
            o[t.texto] = kEspecial;
            lista[0] = o;
            corpo = FixturesCarga::Resposta(dados(lista));
            break;
        }
        case Caso::Status500: status = 500; break;
        case Caso::FalhaNoMeio: {
            // The second row's insert fails after the first was written.
            const QJsonValue id = lista[1].toObject().value(QStringLiteral("id"));
            // Matches the id's JSON type in the trigger condition: id 7 gives "NEW.id = 7", id
            // "A1" gives "NEW.id = 'A1'".
            const QString chave = id.isString() ? QStringLiteral("'%1'").arg(id.toString())
                                                : QString::number(id.toInteger());
            QSqlQuery gatilho(m_db->db());
            // A TEMP trigger lives only on this connection and aborts the insert of the second
            // element after the first has gone in.
            QVERIFY(gatilho.exec(QStringLiteral("CREATE TEMP TRIGGER falha_no_meio BEFORE INSERT ON %1 WHEN NEW.id = %2 "
                                                "BEGIN SELECT RAISE(ABORT, 'falha no meio'); END")
                                     .arg(t.tabela, chave)));
            break;
        }
        }
        // Status defaults to 200 and only the 500 case changes it, so every other case differs in
        // body alone.
        m_service.setRoute("GET", kBase + t.caminho, FakeWebService::Reply::json(corpo, status));

        const QString erro = carregar(indice);
        const QStringList depois = FixturesCarga::Linhas(t.tabela);
        switch (Caso(caso)) {
        case Caso::Boa:
            QCOMPARE(erro, QString());
            QCOMPARE(depois, t.esperadas);
            // Exactly one GET shows the loader neither retries nor asks twice.
            QCOMPARE(m_service.count("GET", kBase + t.caminho), 1);
            QCOMPARE(m_service.last().header("x-access-token"), FixturesCarga::Token);
            // The semen batches and donors ask only for what is newer than the newest here.
            if (t.tabela == QLatin1String("tb_partidas_touro"))
                QCOMPARE(m_service.last().query.queryItemValue(QStringLiteral("codigo_gen")), QStringLiteral("650"));
            if (t.tabela == QLatin1String("tb_doadoras"))
                QCOMPARE(m_service.last().query.queryItemValue(QStringLiteral("codigo_gen")), QStringLiteral("800"));
            break;
        case Caso::DataNulo:
            // A null list is accepted without error and treated as an empty list.
            QCOMPARE(erro, QString());
            QCOMPARE(depois, aposListaVazia(t, antes));
            break;
        case Caso::TextoEspecial: {
            QCOMPARE(erro, QString());
            // The special text must not cost or add a row.
            QCOMPARE(depois.size(), t.esperadas.size());
            // Stored as sent (trimmed, or exactly for the season names) or cleaned; never read as SQL.
            const QString limpo = SanitizeWebText(kEspecial.trimmed(), true);
            const QString linha = depois.join(QLatin1Char('\n'));
            QVERIFY2(linha.contains(kEspecial) || linha.contains(kEspecial.trimmed()) || linha.contains(limpo),
                     qPrintable(linha));
            break;
        }
        case Caso::FaltaMembro:
            QVERIFY2(erro.contains(QStringLiteral("o elemento 2 não tem o campo \"%1\".").arg(t.texto)), qPrintable(erro));
            QCOMPARE(depois, antes);
            break;
        case Caso::TextoNoNumero:
            QVERIFY2(erro.contains(QStringLiteral("o campo \"%1\" do elemento 2 deveria ser").arg(t.numerico)),
                     qPrintable(erro));
            QCOMPARE(depois, antes);
            // tb_fazendas holds seeded rows only when it is the table under test, so any other
            // count would mean the text ran as SQL.
            QCOMPARE(m_db->count(QStringLiteral("tb_fazendas")), t.tabela == QLatin1String("tb_fazendas") ? 1 : 0);
            break;
        case Caso::SemData:
            QVERIFY2(erro.contains(QStringLiteral("o campo \"data\" não foi informado")), qPrintable(erro));
            QCOMPARE(depois, antes);
            break;
        case Caso::Status500:
            // Compared exactly, so the status text is the whole message, with no table name
            // prefixed.
            QCOMPARE(erro, QStringLiteral("Erro na requisição: Status Code = 500"));
            QCOMPARE(depois, antes);
            break;
        case Caso::FalhaNoMeio:
            QVERIFY2(erro.contains(QStringLiteral("falha no meio")), qPrintable(erro));
            QCOMPARE(depois, antes);
            // Nothing of the failed unit is left pending for a later commit, and the next save works.
            m_db->exec(QStringLiteral("DROP TRIGGER falha_no_meio;"));
            // A depth of zero shows the aborted load closed its transaction instead of leaving it
            // open on the shared connection.
            QCOMPARE(dmMain->TransactionDepth(), 0);
            // Running the loader again on the same route must now give exactly the expected rows.
            QCOMPARE(carregar(indice), QString());
            QCOMPARE(FixturesCarga::Linhas(t.tabela), t.esperadas);
            break;
        }
    }

    // The members a loader reads, one bad value each: refused before anything is written.
    void badMemberRefusesTheElement_data()
    {
        QTest::addColumn<QString>("classe");
        QTest::addColumn<QByteArray>("elemento");
        QTest::addColumn<QString>("erro");
        QTest::newRow("id fraction") << "TCargaRacas" << QByteArray(R"({"id":1.5,"nome":"X"})")
                                     << R"(o campo "id" do elemento 2 deveria ser um número inteiro, mas veio 1.5.)";
        QTest::newRow("id null") << "TCargaRacas" << QByteArray(R"({"id":null,"nome":"X"})")
                                 << R"(o campo "id" do elemento 2 deveria ser um número inteiro, mas veio null.)";
        QTest::newRow("empty raw") << "TCargaTecnicos" << QByteArray(R"({"id":3,"nome":"X","crmv":"1","ativo":""})")
                                   << R"(o campo "ativo" do elemento 2 deveria ser um número, mas veio "".)";
        QTest::newRow("season null") << "TCargaEstacoesDeMonta"
                                     << QByteArray(R"({"id":3,"nome":null,"abrev_estacao":"A"})")
                                     << R"(o campo "nome" do elemento 2 deveria ser um texto, mas veio null.)";
        QTest::newRow("text object") << "TCargaRacas" << QByteArray(R"({"id":3,"nome":{"a":1}})")
                                     << R"(o campo "nome" do elemento 2 deveria ser um texto, mas veio um objeto.)";
        QTest::newRow("id past 32 bits") << "TCargaRacas" << QByteArray(R"({"id":4294967297,"nome":"X"})")
                                         << R"(o campo "id" do elemento 2 deveria ser um número inteiro, mas veio 4294967297.)";
        QTest::newRow("id past 32 bits as text") << "TCargaRacas" << QByteArray(R"({"id":"2147483648","nome":"X"})")
                                                 << R"(o campo "id" do elemento 2 deveria ser um número inteiro, mas veio "2147483648".)";
        QTest::newRow("not an object") << "TCargaRacas" << QByteArray(R"([1,2])")
                                       << "o elemento 2 da lista não é um objeto.";
        QTest::newRow("service bull takes a local id") << "TCargaTouros"
                                                       << QByteArray(R"({"id":-1,"nome":"X","id_raca":1,"id_central":1,"ativo":1,"codigo_gen":1})")
                                                       << R"(o campo "id" do elemento 2 deveria ser um número maior que zero, mas veio -1.)";
        QTest::newRow("service donor takes a local id") << "TCargaDoadoras"
                                                        << QByteArray(R"({"id":0,"id_fazenda":1,"id_raca":1,"nome":"X","rgd":"","ativo":1,"codigo_gen":1})")
                                                        << R"(o campo "id" do elemento 2 deveria ser um número maior que zero, mas veio 0.)";
    }
    void badMemberRefusesTheElement()
    {
        QFETCH(QString, classe);
        QFETCH(QByteArray, elemento);
        QFETCH(QString, erro);
        // Looks up the definition by class name; the matching fixture is then found by table name,
        // the last match winning.
        const TDefinicaoCarga &d = DefinicaoCarga(qPrintable(classe));
        const FixturesCarga::Tabela *t = nullptr;
        for (const auto &f : FixturesCarga::Tabelas())
            if (f.tabela == QLatin1String(d.tabela))
                t = &f;
        QVERIFY(t);
        m_db->exec(t->antigas);
        const QStringList antes = FixturesCarga::Linhas(t->tabela);
        QJsonArray lista = elementos(*t);
        // Wrapped in brackets and taken back out so a row's text can hold any JSON value, an array
        // included.
        lista[1] = QJsonDocument::fromJson("[" + elemento + "]").array().at(0);
        m_service.setRoute("GET", kBase + t->caminho, FakeWebService::Reply::json(FixturesCarga::Resposta(dados(lista))));

        TCargaTabela carga(d);
        carga.Init();
        try {
            carga.Executar();
            QFAIL("no error");
        } catch (const Exception &e) {
            // The element message is prefixed with the loader's caption, so the data rows hold
            // only the part after the colon.
            QCOMPARE(e.Message(), QStringLiteral("Resposta inválida do servidor na carga de %1: %2")
                                      .arg(QString::fromUtf8(d.legenda), erro));
        }
        // A refused element leaves the table as seeded, including the elements before it.
        QCOMPARE(FixturesCarga::Linhas(t->tabela), antes);
    }

    // A text of digits is what a service that quotes its numbers sends.
    void numbersAsDigitTextAreTakenAsNumbers()
    {
        TCargaRacas carga;
        // Both values are trimmed: " 12 " becomes qint64 12 and "  Gir\t" becomes "Gir".
        const QVariantList v = carga.LerElemento(QJsonObject{{"id", " 12 "}, {"nome", "  Gir\t"}}, 1);
        QCOMPARE(v, (QVariantList{qint64(12), QStringLiteral("Gir")}));
    }

    // Blanks are stored as an empty text, not as null; only null is null.
    void blankTextIsStoredEmpty()
    {
        const TDefinicaoCarga &d = DefinicaoCarga("TCargaTecnicos");
        m_service.setRoute("GET", kBase + QLatin1String(d.caminho),
                           FakeWebService::Reply::json(FixturesCarga::Resposta(
                               R"([{"id":3,"nome":" ","crmv":null,"ativo":"1"},{"id":4,"nome":"\t","crmv":"","ativo":1}])")));
        TCargaTecnicos carga;
        carga.Init();
        carga.Token = QString::fromLatin1(FixturesCarga::Token);
        carga.Executar();
        QSqlQuery q(m_db->db());
        // One string per row: id, type of the name, the name in brackets ('-' if null), type of
        // crmv, type and value of ativo.
        QVERIFY(q.exec(QStringLiteral("SELECT id || ':' || typeof(nome_tecnico) || '[' || IFNULL(nome_tecnico, '-') || ']' "
                                      "|| typeof(crmv) || '|' || typeof(ativo) || ativo FROM tb_tecnicos ORDER BY id")));
        QStringList linhas;
        while (q.next())
            linhas << q.value(0).toString();
        // " " and "\t" trim to empty text and are stored as text; null crmv stays null while ""
        // stays text; ativo given as "1" and as 1 both end up integer 1.
        QCOMPARE(linhas, (QStringList{"3:text[]null|integer1", "4:text[]text|integer1"}));
    }
};

// The Q_OBJECT class is declared in this file, so its moc output is included here.
QTEST_MAIN(tst_CargaTabelas)
#include "tst_CargaTabelas.moc"
