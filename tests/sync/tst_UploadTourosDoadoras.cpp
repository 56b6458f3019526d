// Upload of bulls and donors created here: the renumbering to the service's id
// trusts nothing in the answer and happens in one unit everywhere the id is named.
#include "core/Utils.h"
#include "platform/Clock.h"
#include "platform/IniFile.h"
#include "support/DialogScript.h"
#include "support/FakeWebService.h"
#include "support/FixturesUpload.h"
#include "support/FreshDatabase.h"
#include "sync/UploadDoadoras.h"
#include "sync/UploadTouros.h"

#include <nlohmann/json.hpp>

#include <QRegularExpression>
#include <QSqlQuery>
#include <QTest>

using namespace FixturesUpload;

namespace {
// Path prefix of the fake service: init writes the service URL with it into the settings, and
// every route is registered as kBase plus the kind's caminho.
const QString kBase = QStringLiteral("/wsmorvanta/php");

// What tells the two kinds apart in the test; the columns that name a record are
// found in the schema itself, so one the worker forgets shows up here.
struct Kind
{
    // tabela is the record's table, membro the JSON member the record is sent under, caminho the
    // endpoint path, and prefixo the expected start of the uploaded file's name.
    QString tabela, membro, caminho, prefixo;
    // Matched against every column name in the schema; for bulls it takes id_touro and id_touro
    // followed by one digit (id_touro2, say), for donors only id_doadora.
    QRegularExpression coluna;
};

Kind kind(bool touros)
{
    if (touros)
        return {"tb_touros", "touro", "/uploads/uploadTouros.php", "upTouros-", QRegularExpression("^id_touro\\d?$")};
    return {"tb_doadoras", "doadora", "/uploads/uploadDoadoras.php", "upDoadoras-", QRegularExpression("^id_doadora$")};
}

// Returns either worker as the shared TUploadCadastros base, with the ids placed in the member its
// kind reads, so executar drives both kinds alike.
std::unique_ptr<TUploadCadastros> worker(bool touros, const ArrIntegers &ids)
{
    if (touros) {
        auto w = std::make_unique<TUploadTouros>();
        w->Touros = ids;
        return w;
    }
    auto w = std::make_unique<TUploadDoadoras>();
    w->Doadoras = ids;
    return w;
}

// Success answer with both ids written as JSON strings: resposta(803, -3) gives
// "new_number":"803","old_number":"-3". The numeric form is written out literally where a test
// needs it.
QByteArray resposta(qint64 novo, qint64 antigo)
{
    return QStringLiteral("{\"success\":true,\"message\":\"\",\"new_number\":\"%1\",\"old_number\":\"%2\"}").arg(novo).arg(antigo).toUtf8();
}
} // namespace

class tst_UploadTourosDoadoras : public QObject
{
    Q_OBJECT

    FakeWebService m_service;
    // Recreated in init and reset in cleanup, so each test starts from a fresh database.
    std::unique_ptr<FreshDatabase> m_db;
    // Milliseconds passed to each Delay call, collected by the hook set in init.
    QList<int> m_pausas;

    // table -> its columns naming a record of the kind
    QMap<QString, QStringList> referencias(const Kind &k) const
    {
        QMap<QString, QStringList> out;
        QSqlQuery t(m_db->db());
        t.exec("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name;");
        while (t.next()) {
            QSqlQuery c(m_db->db());
            c.exec(QStringLiteral("PRAGMA table_info(%1);").arg(t.value(0).toString()));
            while (c.next())
                if (k.coluna.match(c.value(1).toString()).hasMatch())
                    out[t.value(0).toString()] << c.value(1).toString();
        }
        return out;
    }

    // Records -3 and -7 created here, 12 already sent; each named once by every column
    // of the schema that can name one.
    void semear(const Kind &k)
    {
        // Negative ids are the records created here; 12 stands for one already sent and must come
        // through every test untouched.
        m_db->exec(QStringLiteral("INSERT INTO %1(id, ativo, codigo_gen) VALUES (-3, 1, 5), (-7, 1, 6), (12, 1, 7);")
                       .arg(k.tabela));
        // The name carries an apostrophe (doubled for SQL), a colon and double quotes, so the
        // uploaded document can be checked against SanitizeWebText.
        m_db->exec(QStringLiteral("UPDATE %1 SET %2 = 'D''ÁGUA: \"Um\"' WHERE id = -3;")
                       .arg(k.tabela, k.tabela == u"tb_touros" ? "nome_touro" : "nome_doadora"));
        const auto refs = referencias(k);
        // Counts tables, not columns: the scan must find at least ten tables naming the kind.
        QVERIFY(refs.size() >= 10);
        // Each matching column gets three rows of its own, one per id, with only that column set;
        // so after seeding vezes(k, -3) is 1 plus the number of matching columns.
        for (auto it = refs.cbegin(); it != refs.cend(); ++it)
            for (const QString &c : it.value())
                m_db->exec(QStringLiteral("INSERT INTO %1(%2) VALUES (-3), (-7), (12);").arg(it.key(), c));
    }

    // Every row of the record's table and of the tables naming it, except those of
    // the ids given: equal texts mean nothing else changed.
    QString retrato(const Kind &k, const QString &fora = QStringLiteral("0")) const
    {
        // COALESCE turns a NULL column into 0, so NOT IN yields true instead of NULL and the row
        // stays. With fora "-3, -7, 803, 807", a row naming 12 in one column and NULL in another
        // is kept, while any row naming one of those ids is dropped.
        QString out = Retrato(*m_db, k.tabela, QStringLiteral("id NOT IN (%1)").arg(fora));
        const auto refs = referencias(k);
        for (auto it = refs.cbegin(); it != refs.cend(); ++it) {
            QStringList cond;
            for (const QString &c : it.value())
                cond << QStringLiteral("COALESCE(%1, 0) NOT IN (%2)").arg(c, fora);
            out += Retrato(*m_db, it.key(), cond.join(" AND "));
        }
        return out;
    }

    // How many times the id is named, over all the referencing columns (and the record).
    int vezes(const Kind &k, qint64 id) const
    {
        // Starts with the record's own row, then adds, column by column, the rows naming the id; a
        // row naming it in two columns counts twice.
        int n = m_db->count(k.tabela, QStringLiteral("id = %1").arg(id));
        const auto refs = referencias(k);
        for (auto it = refs.cbegin(); it != refs.cend(); ++it)
            for (const QString &c : it.value())
                n += m_db->count(it.key(), QStringLiteral("%1 = %2").arg(c).arg(id));
        return n;
    }

    QStringList executar(bool touros, const ArrIntegers &ids)
    {
        // Collects the texts of the boxes shown while it lives; the worker sits in an inner scope
        // so it is gone before those texts are read.
        DialogScript script;
        {
            auto w = worker(touros, ids);
            w->Token = QStringLiteral("tok");
            ExecutarComoJanela(*w);
        }
        return script.texts();
    }

private Q_SLOTS:
    // The fake service is started once for all tests; each init only clears its routes and
    // recorded requests.
    void initTestCase() { QVERIFY(m_service.start()); }

    void init()
    {
        m_db = std::make_unique<FreshDatabase>();
        m_service.clearRoutes();
        m_service.requests.clear();
        // Points the worker at the fake service; the fixed clock gives every generated file name
        // the same time part.
        IniFile(SettingsFileName()).WriteString("SISTEMA", "UrlServico", m_service.url(kBase));
        Clock::setFixed(QDateTime(QDate(2026, 12, 12), QTime(8, 30, 15, 123)));
        m_pausas.clear();
        Delay::setHook([this](int ms) { m_pausas << ms; });
    }

    void cleanup()
    {
        // Undoes the hook and the clock before the database goes, so no later test sees them.
        Delay::setHook({});
        Clock::clearFixed();
        m_db.reset();
    }

    void renumeraEmTodaParte_data()
    {
        QTest::addColumn<bool>("touros");
        QTest::newRow("bulls") << true;
        QTest::newRow("donors") << false;
    }
    void renumeraEmTodaParte()
    {
        QFETCH(bool, touros);
        const Kind k = kind(touros);
        semear(k);
        // semear names both records once per column, so the counts must agree before any
        // renumbering.
        const int nomes3 = vezes(k, -3), nomes7 = vezes(k, -7);
        QCOMPARE(nomes3, nomes7);
        // Everything that touches neither the old nor the new ids; it must read the same after the
        // upload.
        const QString resto = retrato(k, "-3, -7, 803, 807");
        // Text of -3's row with only its id changed to 803: the renumbered row must match it in
        // every other column.
        const QString linha3 = Retrato(*m_db, k.tabela, "id = -3").replace("\n-3|", "\n803|");
        QStringList arquivos;
        // Answers by the id found in the posted document: -3 gets its ids as text (803), -7 as
        // numbers (807), so both forms are accepted.
        m_service.setHandler("POST", kBase + k.caminho, [&](const FakeWebService::Request &r) {
            arquivos << r.files.at(0).fileName;
            const auto doc = nlohmann::json::parse(r.files.at(0).content.toStdString());
            const qint64 id = doc.at(k.membro.toStdString()).at("id").get<qint64>();
            // the answer's ids as numbers once, as text once
            return FakeWebService::Reply::json(id == -3 ? resposta(803, -3)
                                                        : "{\"success\":true,\"new_number\":807,\"old_number\":-7}");
        });

        // Two records, yet a single box at the end of the run.
        QCOMPARE(executar(touros, {-3, -7}), QStringList{"Upload efetuado com sucesso."});

        // No trace of the old ids remains, and each new id is named exactly as often as its old
        // one was.
        QCOMPARE(vezes(k, -3) + vezes(k, -7), 0);
        QCOMPARE(vezes(k, 803), nomes3);
        QCOMPARE(vezes(k, 807), nomes7);
        QCOMPARE(Retrato(*m_db, k.tabela, "id = 803"), linha3);
        QCOMPARE(retrato(k, "-3, -7, 803, 807"), resto);
        // Zero here, against one in respostaRuimNaoMudaNada where -7 stays local.
        QCOMPARE(m_db->count(touros ? "view_lista_touros_off" : "view_lista_doadoras_off"), 0);

        QCOMPARE(m_service.requests.size(), 2);
        const auto doc = nlohmann::ordered_json::parse(m_service.requests.at(0).files.at(0).content.toStdString());
        // The document holds one member only: the record, under membro.
        QCOMPARE(doc.size(), size_t(1));
        const auto &reg = doc.at(k.membro.toStdString());
        QCOMPARE(reg.at("id").get<int>(), -3);
        QCOMPARE(reg.at("codigo_gen").get<int>(), 5);
        QCOMPARE(QString::fromStdString(reg.at(touros ? "nome_touro" : "nome_doadora").get<std::string>()),
                 SanitizeWebText(QStringLiteral("D'ÁGUA: \"Um\""), true));
        // The minus sign is not in the name: id -3 gives a name starting with prefixo followed by
        // "3-".
        QVERIFY(arquivos.at(0).startsWith(k.prefixo + "3-"));
        QVERIFY(ArquivosDeUpload().isEmpty());
        // One 500 ms pause per record sent.
        QCOMPARE(m_pausas, (QList<int>{500, 500}));
    }

    // The first record goes through, the second meets the answer: it and everything
    // else stay byte-identical, and the box says why.
    void respostaRuimNaoMudaNada_data()
    {
        QTest::addColumn<bool>("touros");
        QTest::addColumn<QByteArray>("corpo");
        QTest::addColumn<QString>("erro");
        // Shared start of every answer-validation message; only the refusal case shows the
        // service's own text instead.
        const QString invalida = "Resposta inválida do servidor: ";
        const struct
        {
            const char *nome;
            QByteArray corpo;
            QString erro;
        } casos[] = {
            {"new 0", resposta(0, -7), invalida + "o campo \"new_number\" não é um número válido."},
            {"new as words", "{\"success\":true,\"new_number\":\"oitocentos\",\"old_number\":-7}",
             invalida + "o campo \"new_number\" não é um número válido."},
            {"new negative", resposta(-9, -7), invalida + "o campo \"new_number\" não é um número válido."},
            {"new fractional", "{\"success\":true,\"new_number\":808.5,\"old_number\":-7}",
             invalida + "o campo \"new_number\" não é um número válido."},
            {"new beyond 32 bits", resposta(4294967296LL, -7), invalida + "o campo \"new_number\" não é um número válido."},
            {"new missing", "{\"success\":true,\"old_number\":-7}", invalida + "o campo \"new_number\" não é um número válido."},
            {"old of another record", resposta(808, -3), invalida + "o campo \"old_number\" (-3) não é o registro enviado (-7)."},
            {"old missing", "{\"success\":true,\"new_number\":808}", invalida + "o campo \"old_number\" (0) não é o registro enviado (-7)."},
            {"new of a sent record", resposta(12, -7), invalida + "o número 12 já está em uso."},
            {"new just given to the first", resposta(803, -7), invalida + "o número 803 já está em uso."},
            {"success as text", "{\"success\":\"true\",\"new_number\":808,\"old_number\":-7}",
             invalida + "o campo \"success\" não é um valor lógico."},
            {"success missing", "{\"new_number\":808,\"old_number\":-7}", invalida + "o campo \"success\" não foi informado."},
            {"refused at length", "{\"success\":false,\"message\":\"" + QByteArray(5000, 'z') + "\"}",
             QString(500, u'z') + QChar(0x2026)},
        };
        // Each case runs for both kinds, with rows named like "new 0, bulls".
        for (const auto &c : casos)
            for (const bool t : {true, false})
                QTest::addRow("%s, %s", c.nome, t ? "bulls" : "donors") << t << c.corpo << c.erro;
    }
    void respostaRuimNaoMudaNada()
    {
        QFETCH(bool, touros);
        QFETCH(QByteArray, corpo);
        QFETCH(QString, erro);
        const Kind k = kind(touros);
        semear(k);
        const int nomes3 = vezes(k, -3);
        const QString resto = retrato(k, "-3, 803");
        int posts = 0;
        // The first post renumbers -3 to 803; the second, for -7, gets the case's body, so "new
        // just given to the first" collides with an id assigned earlier in the same run.
        m_service.setHandler("POST", kBase + k.caminho, [&](const FakeWebService::Request &) {
            return FakeWebService::Reply::json(++posts == 1 ? resposta(803, -3) : corpo);
        });

        // Only the error box appears; the success box of the first record is not shown.
        QCOMPARE(executar(touros, {-3, -7}), QStringList{erro});

        // The first record stays fully renumbered, while -7 and everything else match the earlier
        // snapshot.
        QCOMPARE(vezes(k, 803), nomes3);
        QCOMPARE(retrato(k, "-3, 803"), resto);
        // -7 is still local, so the view shows exactly one row.
        QCOMPARE(m_db->count(touros ? "view_lista_touros_off" : "view_lista_doadoras_off"), 1);
        QVERIFY(ArquivosDeUpload().isEmpty());
    }

    // A statement that fails halfway through the renumbering takes the earlier ones back.
    void falhaNoMeioDesfazTudo_data() { renumeraEmTodaParte_data(); }
    void falhaNoMeioDesfazTudo()
    {
        QFETCH(bool, touros);
        const Kind k = kind(touros);
        semear(k);
        const int nomes3 = vezes(k, -3);
        // Default fora, so the snapshot covers every row except those naming id 0 or holding NULL
        // in a referencing column.
        const QString antes = retrato(k);
        m_service.setRoute("POST", kBase + k.caminho, FakeWebService::Reply::json(resposta(803, -3)));
        // tb_tedg2 comes after the record itself and several of the tables naming it.
        QSqlQuery gatilho(m_db->db());
        QVERIFY(gatilho.exec("CREATE TRIGGER tg_falha BEFORE UPDATE ON tb_tedg2"
                             " BEGIN SELECT RAISE(ABORT, 'falha simulada'); END;"));

        // The trigger's text reaches the single box shown.
        const QStringList caixas = executar(touros, {-3});
        QCOMPARE(caixas.size(), 1);
        QVERIFY2(caixas.at(0).contains("falha simulada"), qPrintable(caixas.at(0)));
        // All statements done before tb_tedg2 have been rolled back together: nothing differs, and
        // 803 appears nowhere.
        QCOMPARE(retrato(k), antes);
        QCOMPARE(vezes(k, 803), 0);

        m_db->exec("DROP TRIGGER tg_falha;");
        // With the trigger gone the same record uploads and renumbers fully, so the failed run
        // left it ready to send again.
        QCOMPARE(executar(touros, {-3}), QStringList{"Upload efetuado com sucesso."});
        QCOMPARE(vezes(k, 803), nomes3);
        QCOMPARE(vezes(k, -3), 0);
    }
};

QTEST_MAIN(tst_UploadTourosDoadoras)
#include "tst_UploadTourosDoadoras.moc"
