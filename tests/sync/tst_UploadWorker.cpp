/*
 * Tests the shared upload worker through TUploadTeste, a kind built on the pre-lot tables that
 * reads a lot and its animals, builds the document, writes it as a file and posts it, deleting the
 * lot only in the success action. The tests cover how single values are encoded, the member order
 * and file name of the document, how each HTTP answer or transport failure is judged, stopping a
 * run at its first failure, a failing success action, creating the uploads folder, an unknown
 * endpoint, and the guard on unsent bulls and donors. init gives each test a fresh database seeded
 * with three pre-lots, clears the fake service's routes and requests, points the settings URL at
 * it and fixes the clock, whose time shows up in file names as 12122026083015123.
 */
#include "core/Utils.h"
#include "platform/Clock.h"
#include "platform/Exceptions.h"
#include "platform/IniFile.h"
#include "support/FakeWebService.h"
#include "support/FreshDatabase.h"
#include "support/PortaFechada.h"
#include "sync/UploadWorker.h"

#include <nlohmann/json.hpp>

#include <QDir>
#include <QSqlQuery>
#include <QSqlField>
#include <QSqlRecord>
#include <QTcpServer>
#include <QTest>

using nlohmann::ordered_json;

namespace {
const QString kBase = QStringLiteral("/wsmorvanta/php");
// Routes are registered under kBase plus this path, matching the path EnviarRegistro posts to.
const QString kEndpoint = QStringLiteral("/uploads/uploadTeste.php");

// A kind over the pre-lot tables: the frame's reads, document, file, exchange and
// success action, as every real kind uses them.
class TUploadTeste : public TUploadWorker
{
public:
    using TUploadWorker::TUploadWorker;
    ArrIntegers Lotes;
    QString Operacao; // lot kinds

protected:
    // Each run sends exactly the ids in Lotes, in their given order.
    ArrIntegers IdsDoEnvio() const override { return Lotes; }
    void EnviarRegistro(qint32 id) override
    {
        // Query is reused for every statement, so each CurrentRecord is taken before SQL is
        // replaced.
        Query.SQL = QStringLiteral("SELECT * FROM tb_pre_lotes_iatf WHERE id = %1;").arg(id);
        Query.Open();
        ordered_json documento = IniciarDocumento(Query.CurrentRecord(), Operacao);
        // Ordered by sequencia: seed inserts animal -2 (sequencia 2) before -1 (sequencia 1), yet
        // -1 must come first in the document.
        Query.SQL = QStringLiteral("SELECT id_animal FROM tb_animais_pre_lote_iatf WHERE id_lote = %1 ORDER BY sequencia;")
                        .arg(id);
        // The child ids are gathered up front so the loop can reuse Query to read each child's
        // full row.
        for (const qint32 animal : Query.GetArrIntegers(QStringLiteral("id_animal"))) {
            Query.SQL = QStringLiteral("SELECT * FROM tb_animais_pre_lote_iatf WHERE id_animal = %1;").arg(animal);
            Query.Open();
            AdicionarFilho(documento, "animais", Query.CurrentRecord());
        }
        const QString arquivo = NomeArquivo(id, Operacao);
        GravarDocumento(documento, arquivo);
        // Runs only when the answer is accepted; answerJudgement shows that a refusal or an error
        // leaves the lot in place.
        EnviarArquivo(id, arquivo, kEndpoint, [this, id](const QJsonObject &) {
            TSqlRunnable().Run(QStringLiteral("DELETE FROM tb_pre_lotes_iatf WHERE id = %1;").arg(id));
        });
    }
};

// Returns the message of an Exception thrown by the call, or an empty string if nothing was
// thrown; any other exception type propagates.
QString failureOf(const std::function<void()> &call)
{
    try {
        call();
    } catch (const Exception &e) {
        return e.Message();
    }
    return QString();
}

QSqlField field(const QString &name, QMetaType::Type type, const QVariant &value)
{
    // The value need not match the declared type, which lets the "text in integer column" case
    // hold text in an Int field.
    QSqlField f(name, QMetaType(type));
    f.setValue(value);
    return f;
}
} // namespace

class tst_UploadWorker : public QObject
{
    Q_OBJECT

    FakeWebService m_service;
    std::unique_ptr<FreshDatabase> m_db;

    void pointServiceAt(const QString &url)
    {
        // kBase is added here, so callers pass only the scheme, host and port.
        IniFile(SettingsFileName()).WriteString(QStringLiteral("SISTEMA"), QStringLiteral("UrlServico"), url + kBase);
    }

    // Two pre-lots with animals and one without.
    void seed()
    {
        // -15 has every column the document test checks, plus two animals inserted out of
        // sequencia order; -16 has one animal and -17 none.
        m_db->exec(QStringLiteral(
            "INSERT INTO tb_pre_lotes_iatf (id, nome_lote, id_fazenda, dose_estrogeno, data_media_parto, hora_importacao, "
            "data_importacao) VALUES (-15, 'São João: d''Ávila', 7, 450.5, '2026-12-12', '08:30:15', '2026-12-12 08:30:15');"
            "INSERT INTO tb_pre_lotes_iatf (id, nome_lote) VALUES (-16, 'Segundo');"
            "INSERT INTO tb_pre_lotes_iatf (id, nome_lote) VALUES (-17, 'Terceiro');"
            "INSERT INTO tb_animais_pre_lote_iatf (id_animal, id_lote, numero_animal, ecc, obs, data_hora_op, sequencia) "
            "VALUES (-2, -15, 'B2', 2.75, '12:30', '2026-12-12T09:00:01.250', 2);"
            "INSERT INTO tb_animais_pre_lote_iatf (id_animal, id_lote, numero_animal, sequencia) VALUES (-1, -15, 'A1', 1);"
            "INSERT INTO tb_animais_pre_lote_iatf (id_animal, id_lote, numero_animal, sequencia) VALUES (-3, -16, 'C3', 1);"));
    }

    // Hidden files are listed too, so no leftover upload file goes unseen.
    QStringList uploadsLeft() const { return QDir(UploadsDir()).entryList(QDir::Files | QDir::Hidden); }

    QString snapshot(qint32 lote) const
    {
        QString s;
        QSqlQuery q(m_db->db());
        // quote() keeps NULL distinct from text, and a lot without animals ends in "-"; an absent
        // lot gives an empty string.
        q.exec(QStringLiteral("SELECT quote(nome_lote) || quote(dose_estrogeno) || coalesce((SELECT group_concat(id_animal || numero_animal) "
                              "FROM tb_animais_pre_lote_iatf WHERE id_lote = p.id), '-') FROM tb_pre_lotes_iatf p WHERE id = %1;")
                   .arg(lote));
        if (q.next())
            s = q.value(0).toString();
        return s;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_service.start()); }

    void init()
    {
        m_db = std::make_unique<FreshDatabase>();
        m_service.clearRoutes();
        m_service.requests.clear();
        pointServiceAt(m_service.url());
        Clock::setFixed(QDateTime(QDate(2026, 12, 12), QTime(8, 30, 15, 123)));
        seed();
    }

    void cleanup()
    {
        Clock::clearFixed();
        m_db.reset();
    }

    void valueEncodings_data()
    {
        QTest::addColumn<QSqlField>("campo");
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("null integer") << field("id", QMetaType::Int, QVariant(QMetaType(QMetaType::Int))) << QByteArray("null");
        QTest::newRow("null text") << field("obs", QMetaType::QString, QVariant(QMetaType(QMetaType::QString))) << QByteArray("null");
        QTest::newRow("integer") << field("id_raca", QMetaType::Int, qlonglong(7)) << QByteArray("7");
        QTest::newRow("negative id") << field("id", QMetaType::Int, qlonglong(-15)) << QByteArray("-15");
        // Doubles go out as text with three decimals: 450.5 becomes "450.500" and 2.0004 rounds to
        // "2.000".
        QTest::newRow("float") << field("peso", QMetaType::Double, 450.5) << QByteArray("\"450.500\"");
        QTest::newRow("float zero") << field("peso", QMetaType::Double, 0.0) << QByteArray("\"0.000\"");
        QTest::newRow("float rounding") << field("ecc", QMetaType::Double, 2.0004) << QByteArray("\"2.000\"");
        QTest::newRow("date") << field("data_dg", QMetaType::QString, "2026-12-12") << QByteArray("\"2026-12-12\"");
        // A date-time in T form goes out with a space and without its fraction of a second.
        QTest::newRow("date and time") << field("data_hora_op", QMetaType::QString, "2026-12-12T08:30:15.250")
                                       << QByteArray("\"2026-12-12 08:30:15\"");
        QTest::newRow("time") << field("hora_inseminacao", QMetaType::QString, "08:30:15") << QByteArray("\"08:30:15\"");
        // Colons survive only in time-shaped values of time columns; in obs the same text becomes
        // "083015", and in a date column holding words the colon is dropped too.
        QTest::newRow("time shape in free text") << field("obs", QMetaType::QString, "08:30:15") << QByteArray("\"083015\"");
        QTest::newRow("date column with words") << field("data", QMetaType::QString, "ontem: 12") << QByteArray("\"ontem 12\"");
        // Accents are removed, and the colon, apostrophe and double quotes are dropped.
        QTest::newRow("text sanitised") << field("nome_lote", QMetaType::QString, QStringLiteral("São João: d'Ávila \"x\""))
                                        << QByteArray("\"Sao Joao dAvila x\"");
        // Backslash and newline survive as JSON escapes in the dumped text.
        QTest::newRow("escaped") << field("obs", QMetaType::QString, QStringLiteral("a\\b\nc")) << QByteArray("\"a\\\\b\\nc\"");
        QTest::newRow("text in integer column") << field("id_raca", QMetaType::Int, "abc") << QByteArray("\"abc\"");
    }
    void valueEncodings()
    {
        QFETCH(QSqlField, campo);
        QFETCH(QByteArray, json);
        // Compared byte for byte with the dump of the value alone.
        QCOMPARE(QByteArray::fromStdString(DocumentoUpload::Valor(campo).dump()), json);
    }

    // Member order: "operacao" first, then every column in table order, then the
    // child array, present only when it has elements.
    void documentFollowsTheRowsAtSendTime()
    {
        m_service.setRoute("POST", kBase + kEndpoint, FakeWebService::Reply::json(R"({"success":true,"message":"ok"})"));
        TUploadTeste w(TiposUpload::LotesIatf);
        w.Token = QStringLiteral("tok");
        // One lot with animals and one without, to show the child array is left out when it is
        // empty.
        w.Lotes = {-15, -17};
        w.Operacao = QStringLiteral("dg2");
        w.Executar();

        QCOMPARE(m_service.requests.size(), 2);
        QStringList columns;
        QSqlQuery q(m_db->db());
        // Column order straight from the schema, so a new column must appear in the document in
        // its table position.
        q.exec(QStringLiteral("PRAGMA table_info(tb_pre_lotes_iatf);"));
        while (q.next())
            columns << q.value(1).toString();

        const auto &first = m_service.requests.at(0);
        QCOMPARE(first.header("x-access-token"), QByteArray("tok"));
        QCOMPARE(first.files.size(), 1);
        QCOMPARE(first.files.at(0).field, QStringLiteral("datafile"));
        // The name is "lote-iatf", the id without its sign, the operation, then the fixed clock as
        // day, month, year, hours, minutes, seconds and milliseconds: 12/12/2026 08:30:15.123
        // gives 12122026083015123.
        QCOMPARE(first.files.at(0).fileName, QStringLiteral("lote-iatf-15-dg2-12122026083015123.json"));
        const ordered_json doc = ordered_json::parse(first.files.at(0).content.toStdString());
        QCOMPARE(doc.size(), size_t(1));
        const ordered_json &lote = doc.at("lote");
        QStringList keys;
        for (const auto &item : lote.items())
            keys << QString::fromStdString(item.key());
        QCOMPARE(keys, QStringList{"operacao"} + columns + QStringList{"animais"});
        QVERIFY(lote.at("operacao") == "dg2");
        QVERIFY(lote.at("id") == -15);
        QVERIFY(lote.at("id_fazenda") == 7);
        QVERIFY(lote.at("nome_lote") == "Sao Joao dAvila");
        QVERIFY(lote.at("dose_estrogeno") == "450.500");
        QVERIFY(lote.at("data_media_parto") == "2026-12-12");
        QVERIFY(lote.at("hora_importacao") == "08:30:15");
        QVERIFY(lote.at("data_importacao") == "2026-12-12 08:30:15");
        QVERIFY(lote.at("id_raca").is_null());
        const ordered_json &animais = lote.at("animais");
        QCOMPARE(animais.size(), size_t(2));
        QVERIFY(animais.at(0).at("id_animal") == -1); // child order as read
        QVERIFY(animais.at(1).at("ecc") == "2.750");
        // "12:30" in obs loses its colon and becomes "1230".
        QVERIFY(animais.at(1).at("obs") == "1230");
        QVERIFY(animais.at(1).at("data_hora_op") == "2026-12-12 09:00:01");
        QVERIFY(animais.at(0).at("obs").is_null());

        // The second request is the lot sent second, -17.
        const ordered_json empty = ordered_json::parse(m_service.requests.at(1).files.at(0).content.toStdString());
        QVERIFY(!empty.at("lote").contains("animais"));
        QVERIFY(empty.at("lote").at("id") == -17);

        // Accepted: removed locally, and no upload file stays.
        QCOMPARE(m_db->count("tb_pre_lotes_iatf", "id IN (-15, -17)"), 0);
        QCOMPARE(m_db->count("tb_animais_pre_lote_iatf", "id_lote = -15"), 0);
        QVERIFY(uploadsLeft().isEmpty());
    }

    void fileNameOfAKindWithoutOperation()
    {
        TUploadTeste w(TiposUpload::PreLotesIatf);
        // With PreLotesIatf the name starts with "upPreLotesIatf" and the operation is ignored:
        // both calls return the same path, inside UploadsDir().
        QCOMPARE(w.NomeArquivo(-3), UploadsDir() + "upPreLotesIatf-3-12122026083015123.json");
        QCOMPARE(w.NomeArquivo(-3, QStringLiteral("dg1")), UploadsDir() + "upPreLotesIatf-3-12122026083015123.json");
    }

    // Only HTTP 200 with a JSON object whose "success" is true removes the record.
    void answerJudgement_data()
    {
        QTest::addColumn<FakeWebService::Reply>("reply");
        QTest::addColumn<bool>("noService");
        QTest::addColumn<bool>("removed");
        QTest::addColumn<QString>("message"); // beginning of the failure
        using R = FakeWebService::Reply;
        QTest::newRow("success") << R::json(R"({"success":true})") << false << true << "";
        // 1 counts as true and 0 as false, but the text "true" and null are rejected as not
        // logical.
        QTest::newRow("success as number") << R::json(R"({"success":1})") << false << true << "";
        // A refusal shows the service's message as sent, HTML included, after the lot's id; a
        // message of 7 appears as "7".
        QTest::newRow("refused") << R::json(R"({"success":false,"message":"Lote <b>fechado</b>"})") << false << false
                                 << "Lote: [ -15 ] Lote <b>fechado</b>";
        QTest::newRow("refused without message") << R::json(R"({"success":false})") << false << false << "Lote: [ -15 ] ";
        QTest::newRow("refused as zero") << R::json(R"({"success":0,"message":7})") << false << false << "Lote: [ -15 ] 7";
        QTest::newRow("no success") << R::json(R"({"message":"gravado"})") << false << false
                                    << "Lote: [ -15 ] Resposta inválida do servidor: o campo \"success\" não foi informado.";
        QTest::newRow("success as text") << R::json(R"({"success":"true"})") << false << false
                                         << "Lote: [ -15 ] Resposta inválida do servidor: o campo \"success\" não é um valor lógico.";
        QTest::newRow("success null") << R::json(R"({"success":null})") << false << false
                                      << "Lote: [ -15 ] Resposta inválida do servidor: o campo \"success\" não é um valor lógico.";
        // Only the start is checked here, since the rest of the message comes from the JSON
        // parser.
        QTest::newRow("not json") << R::text("<html>ok</html>") << false << false << "Lote: [ -15 ] Resposta inválida do servidor: ";
        QTest::newRow("json array") << R::json("[true]") << false << false
                                    << "Lote: [ -15 ] Resposta inválida do servidor: a resposta não é um objeto JSON.";
        // 401 gives the credentials message without the lot prefix; other error codes give the
        // status and the body, joined by \r, and the body takes the place of a missing message.
        QTest::newRow("401") << R::json(R"({"success":true})", 401) << false << false << "Usuário ou senha inválidos.";
        QTest::newRow("500 with message") << R::json(R"({"success":true,"message":"falhou"})", 500) << false << false
                                          << "Erro no upload: Status Code = 500\rfalhou";
        QTest::newRow("500 without message") << R::json(R"({"erro":1})", 500) << false << false
                                             << "Erro no upload: Status Code = 500\r{\"erro\":1}";
        QTest::newRow("404") << R::text("not found", 404) << false << false << "Erro no upload: Status Code = 404\rnot found";
        R cut = R::json(R"({"success":true})");
        // Announces 200 bytes for a shorter body, so the transfer ends before the promised length.
        cut.announcedLength = 200;
        // A transfer failure is told in the HTTP layer's own words, never judged as an answer.
        QTest::newRow("connection cut") << cut << false << false << "Connection closed";
        // noService is set, so the worker is pointed at a port where nothing listens; the reply is
        // never used.
        QTest::newRow("refused connection") << R::json("{}") << true << false << "Connection refused";
    }
    void answerJudgement()
    {
        QFETCH(FakeWebService::Reply, reply);
        QFETCH(bool, noService);
        QFETCH(bool, removed);
        QFETCH(QString, message);
        m_service.setRoute("POST", kBase + kEndpoint, reply);
        const PortaFechada closed;
        if (noService) {
            QVERIFY(closed.ok());
            // No other service can take the port meanwhile.
            QTcpServer other;
            QVERIFY(!other.listen(QHostAddress::LocalHost, closed.porta()));
            pointServiceAt(closed.endereco());
        }
        // Taken before the run, so a lot that was not removed must read exactly the same
        // afterwards.
        const QString before = snapshot(-15);
        QString got;
        {
            // The worker lives in its own scope and is destroyed before the uploads folder is
            // checked.
            TUploadTeste w(TiposUpload::LotesIatf);
            w.Lotes = {-15};
            w.Operacao = QStringLiteral("iatf1");
            got = failureOf([&] { w.Executar(); });
        }
        if (removed) {
            QVERIFY2(got.isEmpty(), qPrintable(got));
            QCOMPARE(m_db->count("tb_pre_lotes_iatf", "id = -15"), 0);
        } else {
            QVERIFY2(!got.isEmpty() && got.startsWith(message), qPrintable(got));
            QCOMPARE(snapshot(-15), before);
        }
        // No upload file is left in any case, accepted or not.
        QVERIFY(uploadsLeft().isEmpty());
        // With the port closed no request arrives, so there is nothing to count.
        if (!noService)
            QCOMPARE(m_service.requests.size(), 1);
    }

    // The first failure ends the run: earlier records stay done, later ones untouched.
    void runStopsAtTheFirstFailure()
    {
        int calls = 0;
        m_service.setHandler("POST", kBase + kEndpoint, [&calls](const FakeWebService::Request &) {
            // Only the second post, for -16, is refused.
            return ++calls == 2 ? FakeWebService::Reply::json(R"({"success":false,"message":"recusado"})")
                                : FakeWebService::Reply::json(R"({"success":true})");
        });
        const QString second = snapshot(-16), third = snapshot(-17);
        TUploadTeste w(TiposUpload::PreLotesIatf);
        w.Lotes = {-15, -16, -17};
        // With PreLotesIatf the refusal comes through as the bare message, whereas with LotesIatf
        // answerJudgement sees it prefixed by the lot id.
        QCOMPARE(failureOf([&] { w.Executar(); }), QStringLiteral("recusado"));
        // -17 is never posted.
        QCOMPARE(calls, 2);
        QCOMPARE(m_db->count("tb_pre_lotes_iatf", "id = -15"), 0);
        QCOMPARE(snapshot(-16), second);
        QCOMPARE(snapshot(-17), third);
        QVERIFY(uploadsLeft().isEmpty());
    }

    // A failed success action leaves the record for the next run; the file goes anyway.
    void failingSuccessActionKeepsTheRecord()
    {
        m_service.setRoute("POST", kBase + kEndpoint, FakeWebService::Reply::json(R"({"success":true})"));
        QSqlQuery trigger(m_db->db());
        // The temporary trigger aborts any delete on the table, so the success action's DELETE
        // fails with this text.
        QVERIFY(trigger.exec(QStringLiteral("CREATE TEMP TRIGGER falha BEFORE DELETE ON tb_pre_lotes_iatf BEGIN "
                                            "SELECT RAISE(ABORT, 'disco cheio'); END;")));
        const QString before = snapshot(-15);
        TUploadTeste w(TiposUpload::PreLotesIatf);
        w.Lotes = {-15};
        QVERIFY(failureOf([&] { w.Executar(); }).contains(QStringLiteral("disco cheio")));
        QCOMPARE(snapshot(-15), before);
        QVERIFY(uploadsLeft().isEmpty());
        m_db->exec(QStringLiteral("DROP TRIGGER falha;"));
        // The same worker runs again once the trigger is dropped, and the lot it kept is sent and
        // removed.
        w.Executar();
        QCOMPARE(m_db->count("tb_pre_lotes_iatf", "id = -15"), 0);
    }

    void uploadsFolderIsCreatedAndAnUnwritableOneStopsTheRecord()
    {
        m_service.setRoute("POST", kBase + kEndpoint, FakeWebService::Reply::json(R"({"success":true})"));
        // The run must create the missing folder itself before writing the file.
        QDir(UploadsDir()).removeRecursively();
        {
            TUploadTeste w(TiposUpload::PreLotesIatf);
            w.Lotes = {-17};
            w.Executar();
        }
        QVERIFY(QDir(UploadsDir()).exists());
        QCOMPARE(m_db->count("tb_pre_lotes_iatf", "id = -17"), 0);

        // A file where the folder should be: nothing is posted, nothing removed.
        QDir(UploadsDir()).removeRecursively();
        // cleanPath drops the trailing separator, so the file takes the folder's own path.
        QFile blocker(QDir::cleanPath(UploadsDir()));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        m_service.requests.clear();
        TUploadTeste w(TiposUpload::PreLotesIatf);
        w.Lotes = {-15};
        // The failure comes before anything is posted, and the lot stays.
        QVERIFY(failureOf([&] { w.Executar(); }).startsWith(QStringLiteral("Não foi possível criar a pasta de uploads")));
        QVERIFY(m_service.requests.isEmpty());
        QCOMPARE(m_db->count("tb_pre_lotes_iatf", "id = -15"), 1);
        // The blocking file is removed so later tests can create the folder.
        QFile::remove(QDir::cleanPath(UploadsDir()));
    }

    void unknownEndpointIsRefused()
    {
        TUploadTeste w(TiposUpload::LotesIatf);
        const QString arquivo = w.NomeArquivo(-15, QStringLiteral("x"));
        // Written first, so the test can show the file is deleted even when the endpoint is
        // refused.
        TUploadWorker::GravarDocumento(ordered_json::object(), arquivo);
        // An empty endpoint gives the lot-prefixed error, sends nothing and removes the file.
        QCOMPARE(failureOf([&] { w.EnviarArquivo(-15, arquivo, QString(), {}); }),
                 QStringLiteral("Lote: [ -15 ] Endereço de upload desconhecido."));
        QVERIFY(m_service.requests.isEmpty());
        QVERIFY(!QFile::exists(arquivo));
    }

    // Unsent local bulls (and, for some kinds, donors) stop a run before anything is built.
    void guardOnUnsentBullsAndDonors_data()
    {
        QTest::addColumn<bool>("touro");
        QTest::addColumn<bool>("doadora");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        const QString touros = QStringLiteral("É necessário efetuar o upload dos Touros.");
        const QString doadoras = QStringLiteral("É necessário efetuar o upload das Doadoras.");
        // A local bull blocks IATF and TETF pre-lots, a local donor only TETF pre-lots;
        // diagnosis-only lots and inventories ignore both. An empty message means no exception.
        QTest::newRow("bull, IATF pre-lot") << true << false << 0 << touros;
        QTest::newRow("bull, diagnosis-only lot") << true << false << 1 << "";
        QTest::newRow("bull, TETF pre-lot") << true << false << 2 << touros;
        QTest::newRow("donor, TETF pre-lot") << false << true << 2 << doadoras;
        QTest::newRow("donor, IATF pre-lot") << false << true << 0 << "";
        QTest::newRow("both, inventory") << true << true << 3 << "";
        QTest::newRow("sent bull, IATF pre-lot") << false << false << 0 << "";
    }
    void guardOnUnsentBullsAndDonors()
    {
        QFETCH(bool, touro);
        QFETCH(bool, doadora);
        QFETCH(int, kind);
        QFETCH(QString, message);
        // The kind column of the data rows indexes this array.
        const TTipoUpload *kinds[] = {&TiposUpload::PreLotesIatf, &TiposUpload::LotesApenasDg, &TiposUpload::PreLotesTetf,
                                      &TiposUpload::Inventarios};
        // Bull 12 has a positive id and counts as already sent, so on its own it never blocks.
        m_db->exec(QStringLiteral("INSERT INTO tb_touros (id, nome_touro) VALUES (12, 'ENVIADO');"));
        if (touro)
            m_db->exec(QStringLiteral("INSERT INTO tb_touros (id, nome_touro) VALUES (-4, 'LOCAL');"));
        if (doadora)
            m_db->exec(QStringLiteral("INSERT INTO tb_doadoras (id, nome_doadora) VALUES (-9, 'LOCAL');"));
        TUploadTeste w(*kinds[kind]);
        QCOMPARE(failureOf([&] { w.VerificarCadastrosPendentes(); }), message);
        // The guard runs before any document is built or any request is made.
        QVERIFY(m_service.requests.isEmpty());
    }
};

QTEST_MAIN(tst_UploadWorker)
#include "tst_UploadWorker.moc"
