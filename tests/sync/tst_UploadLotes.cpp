/*
 * Drives the upload workers for IATF, TETF, diagnosis-only and pre-lot batches and for oocyte
 * collections against a fake web service and a fresh database for each test, and checks what they
 * post, delete and refuse. Before each test, `init` gives every worker the same starting state:
 * new rows, no routes, the service address in the settings file, a fixed clock and the seeded
 * fixtures. Each worker is checked in three ways: through its per-animal validators on hand-built
 * rows, through `Executar` on queued rounds, and through database triggers that make the local
 * delete fail. The JSON file each request carries is parsed back and inspected, and `Retrato`
 * snapshots show that a failed success action leaves the rows as they were.
 */
#include "core/Progress.h"
#include "core/Utils.h"
#include "platform/Clock.h"
#include "platform/Exceptions.h"
#include "platform/IniFile.h"
#include "support/FakeWebService.h"
#include "support/FixturesUpload.h"
#include "support/FreshDatabase.h"
#include "sync/UploadColetaOvulos.h"
#include "sync/UploadLotesApenasDg.h"
#include "sync/UploadLotesIatf.h"
#include "sync/UploadLotesTetf.h"
#include "sync/UploadPreLotesIatf.h"
#include "sync/UploadPreLotesTetf.h"
#include "sync/RitmoProgresso.h"

#include <nlohmann/json.hpp>

#include <QLabel>
#include <QProgressBar>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

using nlohmann::ordered_json;
using namespace FixturesUpload;

namespace {
// Prefix for every fake route; `init` also writes it into the settings as the service address, so
// the workers post under it.
const QString kBase = QStringLiteral("/wsmorvanta/php");

// Returns the message of an `Exception` thrown by the call, or an empty string if the call
// returns. Other exception types pass through and fail the test, so an empty result always means
// the call succeeded.
QString failureOf(const std::function<void()> &call)
{
    try {
        call();
    } catch (const Exception &e) {
        return e.Message();
    }
    return QString();
}

// A diagnosis row with the columns the checks read; a TETF row names the recipient
// and counts the days since transfer.
QSqlRecord animalDg(const QString &dg, const QString &origemAnimal, const QString &origemPrenhez, int diasGestacao,
                    int diasInseminacao, bool tetf = false)
{
    QSqlRecord r;
    auto add = [&r](const char *name, QMetaType::Type type, const QVariant &value) {
        QSqlField f{QString::fromLatin1(name), QMetaType(type)};
        f.setValue(value);
        r.append(f);
    };
    // A null QString becomes a typed null QVariant, so the field reads as SQL NULL. An empty
    // string stays an empty value, which lets the data rows compare "no diagnosis" with "empty
    // text".
    const auto texto = [](const QString &s) { return s.isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(s); };
    // Every expected message names "A7", so the number is fixed here; only the column name changes
    // with the kind of lot.
    add(tetf ? "numero_receptora" : "numero_animal", QMetaType::QString, QStringLiteral("A7"));
    add("dg_prenhez", QMetaType::QString, texto(dg));
    add("origem_animal", QMetaType::QString, texto(origemAnimal));
    add("origem_prenhez", QMetaType::QString, texto(origemPrenhez));
    add("dias_gestacao", QMetaType::Int, diasGestacao);
    // The second day count is inseminations for IATF and transfers for TETF, and the validators
    // compare it with `dias_gestacao`.
    add(tetf ? "dias_transferencia" : "dias_inseminacao", QMetaType::Int, diasInseminacao);
    return r;
}

// Parses the first attached file of a recorded request as JSON. `ordered_json` keeps the keys in
// the order they were written, and this helper expects at least one file.
ordered_json document(const FakeWebService::Request &r) { return ordered_json::parse(r.files.at(0).content.toStdString()); }
} // namespace

// Each private slot runs between `init` and `cleanup`. Slots ending in `_data` feed rows to the
// slot of the same name without the suffix.
class tst_UploadLotes : public QObject
{
    Q_OBJECT

    FakeWebService m_service;
    // Held by pointer so that `init` can build a new database and `cleanup` can drop it, and no
    // rows leak from one test into the next.
    std::unique_ptr<FreshDatabase> m_db;

    // Gives a POST to the path a canned success reply. A path that is never accepted gets no
    // route, so a stray post to it shows up in the test.
    void accept(const QString &path)
    {
        m_service.setRoute("POST", kBase + path, FakeWebService::Reply::json(R"({"success":true,"message":"ok"})"));
    }

private Q_SLOTS:
    // The service is started once and shared, and its routes and recorded requests are cleared per
    // test in `init`.
    void initTestCase() { QVERIFY(m_service.start()); }

    // The database has to exist before `Semear` and `EnviarTouroLocal` fill it. Routes and
    // requests are cleared so that a handler from the previous test cannot answer here.
    void init()
    {
        m_db = std::make_unique<FreshDatabase>();
        m_service.clearRoutes();
        m_service.requests.clear();
        IniFile(SettingsFileName()).WriteString(QStringLiteral("SISTEMA"), QStringLiteral("UrlServico"), m_service.url(kBase));
        // A fixed clock makes the time stamp at the end of each upload file name predictable: day,
        // month and year, then hours, minutes, seconds and milliseconds, all as digits with
        // nothing between them.
        Clock::setFixed(QDateTime(QDate(2026, 12, 12), QTime(8, 30, 15, 123)));
        Semear(*m_db);
        EnviarTouroLocal(*m_db);
    }

    void cleanup()
    {
        // Restores the default pace of 40 ms, because the progress test sets 0 or a very long
        // interval.
        TRitmoProgresso::DefinirIntervaloMs(40);
        Clock::clearFixed();
        m_db.reset();
    }

    void validarAnimalIatf_data()
    {
        // The row is built with a real SELECT, so the record has driver-made column names and true
        // NULLs, as the worker sees them when it reads a lot.
        QTest::addColumn<QString>("sql"); // the row, as SELECT ... AS column
        QTest::addColumn<QString>("expected");
        const QString completo = QStringLiteral("SELECT 'A7' AS numero_animal, 0 AS es_descarte, 12 AS id_touro, 'P1' AS partida_touro, "
                                                "3 AS id_inseminador, 2 AS id_tecnico, 1 AS id_categoria_partos, 5 AS id_raca");
        QTest::newRow("complete") << completo << "";
        // A discarded animal needs none of the other fields.
        QTest::newRow("discarded without anything")
            << "SELECT 'A7' AS numero_animal, 1 AS es_descarte, NULL AS id_touro, NULL AS partida_touro, NULL AS id_inseminador, "
               "NULL AS id_tecnico, NULL AS id_categoria_partos, NULL AS id_raca"
            << "";
        // An empty `partida_touro` counts as missing, like NULL. The lines come in a fixed order,
        // and each ends with a carriage return, including the last one.
        QTest::newRow("every line in order")
            << "SELECT 'A7' AS numero_animal, NULL AS es_descarte, NULL AS id_touro, '' AS partida_touro, NULL AS id_inseminador, "
               "NULL AS id_tecnico, NULL AS id_categoria_partos, NULL AS id_raca"
            << "Animal: A7 - Não informou o touro.\rAnimal: A7 - Não informou a partida.\rAnimal: A7 - Não informou o inseminador.\r"
               "Animal: A7 - Não informou o técnico.\rAnimal: A7 - Não informou a categoria de partos.\r"
               "Animal: A7 - Não informou a raça.\r";
        // Only the breed is turned to NULL, to show that one missing field gives exactly one line.
        QTest::newRow("breed only") << QString(completo).replace("5 AS id_raca", "NULL AS id_raca")
                                    << "Animal: A7 - Não informou a raça.\r";
    }
    void validarAnimalIatf()
    {
        QFETCH(QString, sql);
        QFETCH(QString, expected);
        QSqlQuery q(m_db->db());
        // `next()` puts the query on its only row before `record()` reads it.
        QVERIFY(q.exec(sql) && q.next());
        QCOMPARE(TUploadLotesIatf().ValidarAnimalIatf(q.record()), expected);
    }

    void validarAnimalDg_data()
    {
        QTest::addColumn<QString>("operacao");
        QTest::addColumn<bool>("permitir");
        QTest::addColumn<QSqlRecord>("linha");
        QTest::addColumn<QString>("expected");
        const QString div = QStringLiteral("Animal: A7 - Dias de Gestação e Dias de Inseminação são divergentes.\r");
        const QString inv = QStringLiteral("Animal: A7 - Dias de Gestação é inválido.\r");
        // Missing diagnosis lines name the round's number taken from the operation name, here DG1.
        QTest::newRow("DG1 without diagnosis") << "dg1" << false << animalDg({}, "IATF1", {}, 0, 40)
                                               << "Animal: A7 - Diagnóstico de prenhez não foi informado no DG1.\r";
        // An empty diagnosis text is treated like NULL.
        QTest::newRow("DG1 empty text") << "dg1" << false << animalDg("", "IATF1", {}, 0, 40)
                                        << "Animal: A7 - Diagnóstico de prenhez não foi informado no DG1.\r";
        // With `PermitirSemDg` set, a missing diagnosis is no longer reported.
        QTest::newRow("DG1 with permission") << "dg1" << true << animalDg({}, "IATF1", {}, 0, 40) << "";
        // An animal that came from an earlier round (IATF1 in DG2) is not asked for a diagnosis.
        QTest::newRow("DG2 carried from IATF1") << "dg2" << false << animalDg({}, "IATF1", {}, 0, 40) << "";
        QTest::newRow("DG2 of IATF2") << "dg2" << false << animalDg({}, "IATF2", {}, 0, 40)
                                      << "Animal: A7 - Diagnóstico de prenhez não foi informado no DG2.\r";
        QTest::newRow("DG3 of RP3") << "dg3" << false << animalDg({}, "RP3", {}, 0, 40)
                                    << "Animal: A7 - Diagnóstico de prenhez não foi informado no DG3.\r";
        QTest::newRow("DG4 of IATF4") << "dg4" << false << animalDg({}, "IATF4", {}, 0, 40)
                                      << "Animal: A7 - Diagnóstico de prenhez não foi informado no DG4.\r";
        // DG5 never reports a missing diagnosis, even for an animal of its own round.
        QTest::newRow("DG5 never asks") << "dg5" << false << animalDg({}, "IATF5", {}, 0, 40) << "";
        // 30 days of gestation against 31 days since insemination gives only the divergence line.
        QTest::newRow("divergent days") << "dg2" << false << animalDg("PN", "IATF2", "IATF2", 30, 31) << div;
        // Equal counts of 18 give no divergence, but the gestation is still reported as invalid.
        QTest::newRow("too few days") << "dg2" << false << animalDg("PN", "IATF2", "RP2", 18, 18) << inv;
        // 10 against 12 gives both lines, divergence first. The permission only waives a missing
        // diagnosis.
        QTest::newRow("both, even with permission") << "dg3" << true << animalDg("PN", "IATF1", "IATF1", 10, 12) << div + inv;
        // A pregnancy with origin IATF5 and one from natural service (TOURO, next row) skip the
        // day checks.
        QTest::newRow("IATF5 pregnancy not checked") << "dg5" << false << animalDg("PN", "IATF5", "IATF5", 10, 12) << "";
        QTest::newRow("natural service not checked") << "dg2" << false << animalDg("PN", "IATF2", "TOURO", 10, 12) << "";
        // When both apply, the missing-diagnosis line comes before the divergence line.
        QTest::newRow("missing and divergent") << "dg1" << false << animalDg({}, "IATF1", "IATF1", 30, 31)
                                               << "Animal: A7 - Diagnóstico de prenhez não foi informado no DG1.\r" + div;
    }
    void validarAnimalDg()
    {
        QFETCH(QString, operacao);
        QFETCH(bool, permitir);
        QFETCH(QSqlRecord, linha);
        QFETCH(QString, expected);
        TUploadLotesIatf w;
        w.PermitirSemDg = permitir;
        QCOMPARE(w.ValidarAnimalDg(linha, operacao), expected);
    }

    void ajustarDiagnosticosSemDg_data()
    {
        QTest::addColumn<QString>("operacao");
        QTest::addColumn<bool>("permitir");
        QTest::addColumn<QString>("origem");
        QTest::addColumn<QString>("dg");
        // `sent` is what `dg_prenhez` holds after the adjustment. A null value and an empty one
        // both read as "" through `toString()`.
        QTest::addColumn<QString>("sent");
        // An empty diagnosis in the animal's own round becomes "SD" when the permission is set.
        QTest::newRow("DG1 empty") << "dg1" << true << "IATF1" << "" << "SD";
        // Without the permission the row is left as it was.
        QTest::newRow("DG1 without permission") << "dg1" << false << "IATF1" << "" << "";
        QTest::newRow("DG1 recorded") << "dg1" << true << "IATF1" << "VC" << "VC";
        // An "SD" carried over from an earlier round is cleared, so the later round does not send
        // it again.
        QTest::newRow("DG2 carried SD") << "dg2" << true << "IATF1" << "SD" << "";
        QTest::newRow("DG2 carried RP1 empty") << "dg2" << true << "RP1" << "" << "";
        QTest::newRow("DG2 carried with diagnosis") << "dg2" << true << "IATF1" << "PN" << "PN";
        // RP2 counts as DG2's own round, like IATF2.
        QTest::newRow("DG2 own empty") << "dg2" << true << "RP2" << "" << "SD";
        QTest::newRow("DG3 carried from 2") << "dg3" << true << "IATF2" << "SD" << "";
        QTest::newRow("DG3 own") << "dg3" << true << "IATF3" << "" << "SD";
        QTest::newRow("DG4 own RP4") << "dg4" << true << "RP4" << "" << "SD";
        QTest::newRow("DG4 carried RP3") << "dg4" << true << "RP3" << "SD" << "";
        QTest::newRow("DG5 own") << "dg5" << true << "IATF5" << "" << "SD";
        QTest::newRow("DG5 carried") << "dg5" << true << "RP4" << "SD" << "";
        // An origin that no round claims keeps its diagnosis as recorded.
        QTest::newRow("DG2 unknown origin") << "dg2" << true << "TOURO" << "SD" << "SD";
    }
    void ajustarDiagnosticosSemDg()
    {
        QFETCH(QString, operacao);
        QFETCH(bool, permitir);
        QFETCH(QString, origem);
        QFETCH(QString, dg);
        QFETCH(QString, sent);
        TUploadLotesIatf w;
        w.PermitirSemDg = permitir;
        QSqlRecord linha = animalDg(dg, origem, {}, 0, 0);
        w.AjustarDiagnosticosSemDg(linha, operacao);
        QCOMPARE(linha.value("dg_prenhez").toString(), sent);
    }

    // A lot leaves with its last queued round; then its merged lot when it was the last member.
    void lotLeavesWithItsLastQueuedRound()
    {
        accept("/uploads/iatf/uploadIatf1.php");
        accept("/uploads/iatf/uploadDg1.php");
        // Another member keeps merged lot 4 while lot -2 is still queued.
        m_db->exec("INSERT INTO tb_lotes_iatf (id, nome_lote, id_lote_mesclado) VALUES (-3, 'Lote Tres', 4);");
        // Each run uses a new worker with only the given queue ids. The pending-records check is
        // called before `Executar`.
        auto run = [](ArrIntegers registros) {
            TUploadLotesIatf w;
            w.Token = "tok";
            w.Registros = registros;
            w.VerificarCadastrosPendentes();
            w.Executar();
        };
        // Queue row 1 is lot -1's IATF1 round. Afterwards the queue row is gone but the lot and
        // its two IATF1 rows stay, because its DG1 round is still queued.
        run({1});
        QCOMPARE(m_db->count("tb_uploads_iatf", "id = 1"), 0);
        QCOMPARE(m_db->count("tb_lotes_iatf", "id = -1"), 1);
        QCOMPARE(m_db->count("tb_iatf1", "id_lote = -1"), 2);
        const ordered_json iatf1 = document(m_service.last());
        QCOMPARE(m_service.last().path, kBase + "/uploads/iatf/uploadIatf1.php");
        // The file name carries the lot number without its sign, the operation, and the fixed
        // stamp.
        QCOMPARE(m_service.last().files.at(0).fileName, QStringLiteral("lote-iatf-1-iatf1-12122026083015123.json"));
        QVERIFY(iatf1.at("lote").at("operacao") == "iatf1");
        // Only the diagnosis round carries `sem_origem`. The IATF1 document has no such key.
        QVERIFY(!iatf1.at("lote").contains("sem_origem"));
        QCOMPARE(iatf1.at("lote").at("animais").size(), size_t(2));

        // DG1 is the last queued round of lot -1, so the lot, its DG1 rows and its `sem_origem`
        // rows all leave with it.
        run({2});
        QCOMPARE(m_service.last().path, kBase + "/uploads/iatf/uploadDg1.php");
        const ordered_json dg1 = document(m_service.last());
        QVERIFY(dg1.at("lote").at("sem_origem").at(0).at("numero_animal") == "SO1");
        QVERIFY(dg1.at("lote").at("sem_origem").at(0).at("obs") == "Sem brinco achada");
        QCOMPARE(m_db->count("tb_lotes_iatf", "id = -1"), 0);
        QCOMPARE(m_db->count("tb_dg1", "id_lote = -1") + m_db->count("tb_animais_sem_origem", "id_lote = -1"), 0);

        // Lot -2 leaves, but merged lot 4 stays because lot -3 still points at it.
        run({3});
        QCOMPARE(m_db->count("tb_lotes_iatf", "id = -2"), 0);
        QCOMPARE(m_db->count("tb_lotes_mesclados_iatf", "id = 4"), 1);
        // Lot -3 is swapped for lot -7, which has one queued round. Sending that round removes the
        // last member, so merged lot 4 goes as well.
        m_db->exec("DELETE FROM tb_lotes_iatf WHERE id = -3;"
                   "INSERT INTO tb_lotes_iatf (id, nome_lote, id_lote_mesclado) VALUES (-7, 'Lote Sete', 4);"
                   "INSERT INTO tb_uploads_iatf (id, id_lote, id_operacao, nome_operacao) VALUES (9, -7, 1, 'IATF1');");
        run({9});
        QCOMPARE(m_db->count("tb_lotes_iatf", "id = -7"), 0);
        QCOMPARE(m_db->count("tb_lotes_mesclados_iatf", "id = 4"), 0);
        // No upload files remain after the successful runs.
        QVERIFY(ArquivosDeUpload().isEmpty());
    }

    // While a round is read the window names its lot and round; its animals are drawn
    // at the pace of the progress (after every one when the interval is nil, at the end
    // only when it is long), and the last one always before the round is sent.
    void progressShowsTheLotAndItsAnimals_data()
    {
        // `intervalo` is the pace in ms given to `TRitmoProgresso`. `desenhosNoMeio` counts the
        // sub-bar values strictly between 0 and its maximum.
        QTest::addColumn<int>("intervalo");
        QTest::addColumn<int>("desenhosNoMeio");
        // With two animals and a nil interval, the value 1 is drawn once in the middle, then 2 at
        // the end.
        QTest::newRow("every animal") << 0 << 1;
        // An interval far longer than the run skips the middle value, so the only draw is the
        // final 2/2.
        QTest::newRow("long interval") << 3600000 << 0;
    }
    void progressShowsTheLotAndItsAnimals()
    {
        QFETCH(int, intervalo);
        QFETCH(int, desenhosNoMeio);
        TRitmoProgresso::DefinirIntervaloMs(intervalo);
        QStringList visto;
        // Takes a snapshot of the window at the moment of the post. The sub-bar is already full at
        // 2/2, and the operation bar still reads 0/1, because a round is counted only after it is
        // sent.
        m_service.setHandler("POST", kBase + "/uploads/iatf/uploadIatf1.php", [&visto](const FakeWebService::Request &) {
            if (frmProgress)
                visto << frmProgress->lbOperation->text() << frmProgress->lbSubOperation->text()
                      << QStringLiteral("%1/%2").arg(frmProgress->pbSubOperation->value()).arg(frmProgress->pbSubOperation->maximum())
                      << QStringLiteral("%1/%2").arg(frmProgress->pbOperation->value()).arg(frmProgress->pbOperation->maximum());
            return FakeWebService::Reply::json(R"({"success":true})");
        });
        TUploadLotesIatf w;
        w.Token = "tok";
        w.Registros = {1};
        // The progress window must already exist once the worker is constructed, since the
        // connection below needs its bar.
        QVERIFY(frmProgress);
        int noMeio = 0;
        connect(frmProgress->pbSubOperation, &QProgressBar::valueChanged, this, [&noMeio](int valor) {
            noMeio += valor > 0 && valor < frmProgress->pbSubOperation->maximum() ? 1 : 0;
        });
        w.Executar();
        // The default pace is put back at once, before the comparisons. `cleanup` does the same
        // again.
        TRitmoProgresso::DefinirIntervaloMs(40);
        QCOMPARE(visto, (QStringList{"Lote: [ -1 ] Lote Um", "IATF1", "2/2", "0/1"}));
        QCOMPARE(noMeio, desenhosNoMeio);
        // Once the round has been sent, the operation bar reaches 1.
        QCOMPARE(frmProgress->pbOperation->value(), 1);
    }

    // The success action of a round is one unit: a failure in its last statement
    // leaves the queue row and the lot, and the next run sends the round again.
    void successUnitFailsWhole()
    {
        accept("/uploads/iatf/uploadIatf1.php");
        QSqlQuery trigger(m_db->db());
        // The temporary trigger aborts any delete on merged lots. For row 3 that delete is the
        // last step of the success action, because lot -2 is the last member of merged lot 4.
        QVERIFY(trigger.exec("CREATE TEMP TRIGGER falha BEFORE DELETE ON tb_lotes_mesclados_iatf BEGIN "
                             "SELECT RAISE(ABORT, 'disco cheio'); END;"));
        // `Retrato` snapshots of the queue row, the lot, its IATF1 rows and the merged lots, so
        // that the comparison after the failure proves the whole unit was rolled back.
        const QString antes = Retrato(*m_db, "tb_uploads_iatf", "id = 3") + Retrato(*m_db, "tb_lotes_iatf", "id = -2")
                              + Retrato(*m_db, "tb_iatf1", "id_lote = -2") + Retrato(*m_db, "tb_lotes_mesclados_iatf", "1");
        TUploadLotesIatf w;
        w.Registros = {3};
        // The post succeeds first, and then the local delete fails. The trigger's message reaches
        // the caller.
        QVERIFY(failureOf([&] { w.Executar(); }).contains("disco cheio"));
        QCOMPARE(Retrato(*m_db, "tb_uploads_iatf", "id = 3") + Retrato(*m_db, "tb_lotes_iatf", "id = -2")
                     + Retrato(*m_db, "tb_iatf1", "id_lote = -2") + Retrato(*m_db, "tb_lotes_mesclados_iatf", "1"),
                 antes);
        m_db->exec("DROP TRIGGER falha;");
        w.Executar();
        // Two requests: the round was posted in the failed run and posted again in this one.
        QCOMPARE(m_service.requests.size(), 2);
        QCOMPARE(m_db->count("tb_lotes_iatf", "id = -2") + m_db->count("tb_lotes_mesclados_iatf", "id = 4"), 0);
    }

    // Faulty animals refuse the round whole: one message with the lot and every line,
    // no file, nothing posted.
    // (The animals come in the order the lot's index gives them.)
    void checksRefuseTheRound()
    {
        accept("/uploads/iatf/uploadDg1.php");
        // Both animals of lot -1 lose their DG1 diagnosis, so each one gives a line.
        m_db->exec("UPDATE tb_dg1 SET dg_prenhez = NULL WHERE id_lote = -1;");
        TUploadLotesIatf w;
        w.Registros = {2};
        // The header uses "Lote: -1 - name", unlike the progress caption. A102 comes before A101
        // because of the lot's index order.
        QCOMPARE(failureOf([&] { w.Executar(); }),
                 QStringLiteral("Lote: -1 - Lote Um\r"
                                "Animal: A102 - Diagnóstico de prenhez não foi informado no DG1.\r"
                                "Animal: A101 - Diagnóstico de prenhez não foi informado no DG1.\r"));
        QVERIFY(m_service.requests.isEmpty());
        QVERIFY(ArquivosDeUpload().isEmpty());
        // Since the round was refused, its queue row stays.
        QCOMPARE(m_db->count("tb_uploads_iatf", "id = 2"), 1);

        // With the permission the animals go with "SD"; the table keeps its NULL.
        w.PermitirSemDg = true;
        w.Executar();
        const ordered_json doc = document(m_service.last());
        QVERIFY(doc.at("lote").at("animais").at(0).at("dg_prenhez") == "SD");
        QVERIFY(doc.at("lote").at("animais").at(1).at("dg_prenhez") == "SD");
        // The lot stays because its IATF1 round (queue row 1) was not sent in this test.
        QCOMPARE(m_db->count("tb_lotes_iatf", "id = -1"), 1); // IATF1 is still queued
        // "SD" exists only in the posted document. The table keeps NULL.
        QCOMPARE(m_db->count("tb_dg1", "id_lote = -1 AND dg_prenhez IS NULL"), 2);
    }

    // An operation outside the kind's list reads no table and posts nowhere.
    void unknownOperationIsRefused_data()
    {
        QTest::addColumn<QString>("nome");
        // An empty `expected` means the round was sent; any other value is the whole refusal
        // message.
        QTest::addColumn<QString>("expected"); // empty: sent
        // A real table name is still refused. The message shows the name after lowercasing.
        QTest::newRow("existing table") << "LOTES_IATF" << "Lote: [ -1 ] Operação de upload desconhecida: \"lotes_iatf\".";
        // Text that looks like SQL is refused before any table is read.
        QTest::newRow("made-up") << "DG9; DROP" << "Lote: [ -1 ] Operação de upload desconhecida: \"dg9; drop\".";
        // Surrounding blanks are trimmed and case is ignored, so " Dg1 " is taken as dg1.
        QTest::newRow("case and blanks") << " Dg1 " << "";
    }
    void unknownOperationIsRefused()
    {
        QFETCH(QString, nome);
        QFETCH(QString, expected);
        accept("/uploads/iatf/uploadDg1.php");
        QSqlQuery q(m_db->db());
        // The name is bound, not spliced into the SQL, so the odd rows reach the worker exactly as
        // written.
        q.prepare("UPDATE tb_uploads_iatf SET nome_operacao = ? WHERE id = 2;");
        q.addBindValue(nome);
        QVERIFY(q.exec());
        TUploadLotesIatf w;
        w.Registros = {2};
        QCOMPARE(failureOf([&] { w.Executar(); }), expected);
        QCOMPARE(m_service.requests.size(), expected.isEmpty() ? 1 : 0);
        QCOMPARE(m_db->count("tb_uploads_iatf", "id = 2"), expected.isEmpty() ? 0 : 1);
        QVERIFY(ArquivosDeUpload().isEmpty());
    }

    // Sent as recorded, unguarded; the lot leaves with its last round.
    void diagnosisOnlyLots()
    {
        accept("/uploads/apenas_dg/uploadDg1.php");
        accept("/uploads/apenas_dg/uploadDg2.php");
        // A local bull with a negative id does not stop the diagnosis-only worker's pending check.
        m_db->exec("INSERT INTO tb_touros (id, nome_touro) VALUES (-9, 'LOCAL');");
        TUploadLotesApenasDg w;
        w.Registros = {1};
        w.VerificarCadastrosPendentes();
        w.Executar();
        // The lot number 5 comes from lot -5, as with IATF.
        QCOMPARE(m_service.last().files.at(0).fileName, QStringLiteral("lote-apenas-dg-5-dg1-12122026083015123.json"));
        const ordered_json dg1 = document(m_service.last());
        QVERIFY(dg1.at("lote").at("operacao") == "dg1");
        // Diagnosis-only rounds skip the checks and the "SD" filling, so a NULL diagnosis is
        // posted as null.
        QVERIFY(dg1.at("lote").at("animais").at(0).at("dg_prenhez").is_null());
        // The weight is sent as text with three decimals.
        QVERIFY(dg1.at("lote").at("animais").at(0).at("peso_animal_kg") == "410.250");
        QVERIFY(!dg1.at("lote").contains("sem_origem"));
        QCOMPARE(m_db->count("tb_uploads_apenas_dg", "id = 1"), 0);
        QCOMPARE(m_db->count("tb_lotes_apenas_dg", "id = -5"), 1);
        w.Registros = {2};
        w.Executar();
        QCOMPARE(m_service.last().path, kBase + "/uploads/apenas_dg/uploadDg2.php");
        // DG2 was lot -5's last queued round, so the lot and its DG1 and DG2 rows leave. Lot -6 is
        // not touched.
        QCOMPARE(m_db->count("tb_lotes_apenas_dg", "id = -5"), 0);
        QCOMPARE(m_db->count("tb_ap_dg1", "id_lote = -5") + m_db->count("tb_ap_dg2", "id_lote = -5"), 0);
        QCOMPARE(m_db->count("tb_lotes_apenas_dg", "id = -6"), 1);

        // Rounds that are no diagnosis-only round are refused.
        m_db->exec("UPDATE tb_uploads_apenas_dg SET nome_operacao = 'DG5' WHERE id = 3;");
        w.Registros = {3};
        QCOMPARE(failureOf([&] { w.Executar(); }), QStringLiteral("Lote: [ -6 ] Operação de upload desconhecida: \"dg5\"."));
    }

    void preLots()
    {
        accept("/uploads/uploadPreLotesIatf.php");
        accept("/uploads/uploadPreLotesTetf.php");
        {
            TUploadPreLotesIatf w;
            // Each listed pre-lot is posted on its own, in list order. The first file is named
            // after pre-lot -8.
            w.Lotes = {-8, -10};
            w.VerificarCadastrosPendentes();
            w.Executar();
        }
        QCOMPARE(m_service.requests.size(), 2);
        QCOMPARE(m_service.requests.at(0).files.at(0).fileName, QStringLiteral("upPreLotesIatf-8-12122026083015123.json"));
        const ordered_json oito = document(m_service.requests.at(0));
        // Pre-lot documents have no `operacao` key.
        QVERIFY(!oito.at("lote").contains("operacao"));
        QVERIFY(oito.at("lote").at("nome_lote") == "Pre Oito");
        QCOMPARE(oito.at("lote").at("animais").size(), size_t(2));
        // Pre-lot -10 has no animals, so its document has no `animais` key at all.
        QVERIFY(!document(m_service.requests.at(1)).at("lote").contains("animais"));
        QCOMPARE(m_db->count("tb_pre_lotes_iatf", "id IN (-8, -10)") + m_db->count("tb_animais_pre_lote_iatf", "id_lote = -8"), 0);
        // Pre-lot -9 was not listed, so it stays.
        QCOMPARE(m_db->count("tb_pre_lotes_iatf", "id = -9"), 1);

        // The TETF twin shows no progress window and is guarded on donors too.
        m_db->exec("INSERT INTO tb_doadoras (id, nome_doadora) VALUES (-3, 'LOCAL');");
        // While the TETF pre-lot worker exists, no progress window is open.
        TUploadPreLotesTetf tetf;
        QVERIFY(!frmProgress);
        tetf.Lotes = {-11};
        QCOMPARE(failureOf([&] { tetf.VerificarCadastrosPendentes(); }),
                 QStringLiteral("É necessário efetuar o upload das Doadoras."));
        // The IATF pre-lot check is not stopped by a local donor. Only the TETF one is.
        TUploadPreLotesIatf iatf;
        iatf.VerificarCadastrosPendentes();
        // Once the local donor is gone, the TETF check passes and the pre-lot can be sent.
        m_db->exec("DELETE FROM tb_doadoras;");
        tetf.VerificarCadastrosPendentes();
        tetf.Executar();
        QCOMPARE(m_service.last().path, kBase + "/uploads/uploadPreLotesTetf.php");
        QVERIFY(document(m_service.last()).at("lote").at("animais").at(0).at("numero_receptora") == "R1101");
        QCOMPARE(m_db->count("tb_pre_lotes_tetf", "id = -11") + m_db->count("tb_animais_pre_lote_tetf", "id_lote = -11"), 0);
    }
    // ---- TETF lots -------------------------------------------------------------

    void validarAnimalTetf_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("expected");
        QTest::newRow("complete") << "SELECT 'R7' AS numero_receptora, 0 AS es_descarte, 12 AS id_touro, 30 AS id_doadora, "
                                     "2 AS id_tecnico, 5 AS id_raca, 1 AS id_categoria_partos, 1 AS classe_embriao"
                                  << "";
        QTest::newRow("discarded without anything")
            << "SELECT 'R7' AS numero_receptora, 1 AS es_descarte, NULL AS id_touro, NULL AS id_doadora, NULL AS id_tecnico, "
               "NULL AS id_raca, NULL AS id_categoria_partos, NULL AS classe_embriao"
            << "";
        // An empty `classe_embriao` counts as missing. The TETF lines list the donor and the
        // embryo type where IATF has the batch and the inseminator.
        QTest::newRow("every line in order")
            << "SELECT 'R7' AS numero_receptora, NULL AS es_descarte, NULL AS id_touro, NULL AS id_doadora, NULL AS id_tecnico, "
               "NULL AS id_raca, NULL AS id_categoria_partos, '' AS classe_embriao"
            << "Animal: R7 - Não informou o touro.\rAnimal: R7 - Não informou a doadora.\r"
               "Animal: R7 - Não informou o técnico.\rAnimal: R7 - Não informou a raça.\r"
               "Animal: R7 - Não informou a categoria de partos.\rAnimal: R7 - Não informou o tipo do embrião.\r";
    }
    void validarAnimalTetf()
    {
        QFETCH(QString, sql);
        QFETCH(QString, expected);
        QSqlQuery q(m_db->db());
        QVERIFY(q.exec(sql) && q.next());
        QCOMPARE(TUploadLotesTetf().ValidarAnimalTetf(q.record()), expected);
    }

    // The embryo's 7 days count in the gestation; no round is exempt; no "RP" origins.
    void validarAnimalTeDg_data()
    {
        QTest::addColumn<QString>("operacao");
        QTest::addColumn<bool>("permitir");
        QTest::addColumn<QSqlRecord>("linha");
        QTest::addColumn<QString>("expected");
        const QString div = QStringLiteral("Animal: A7 - Dias de Gestação e Dias de Transferência são divergentes.\r");
        const QString inv = QStringLiteral("Animal: A7 - Dias de Gestação é inválido.\r");
        // 30 days since transfer plus the embryo's 7 is 37, which matches the gestation, so
        // nothing is reported.
        QTest::newRow("days plus 7") << "tedg1" << false << animalDg("PN", "TETF1", "TETF1", 37, 30, true) << "";
        // Equal counts of 30 and 30 now diverge, because 30 + 7 is not 30.
        QTest::newRow("days equal") << "tedg1" << false << animalDg("PN", "TETF1", "TETF1", 30, 30, true) << div;
        // 18 + 7 = 25 agrees, yet 25 days of gestation is still reported as invalid.
        QTest::newRow("too few") << "tedg2" << false << animalDg("PN", "TETF2", "TETF2", 25, 18, true) << inv;
        // A TETF4 pregnancy is checked: 20 against 20 + 7 gives both lines.
        QTest::newRow("TETF4 pregnancy checked") << "tedg4" << false << animalDg("PN", "TETF4", "TETF4", 20, 20, true)
                                                 << div + inv;
        QTest::newRow("DG1 without diagnosis") << "tedg1" << false << animalDg({}, "TETF1", {}, 0, 30, true)
                                               << "Animal: A7 - Diagnóstico de prenhez não foi informado no DG1.\r";
        QTest::newRow("DG2 carried from TETF1") << "tedg2" << false << animalDg({}, "TETF1", {}, 0, 30, true) << "";
        QTest::newRow("DG2 of TETF2") << "tedg2" << false << animalDg({}, "TETF2", {}, 0, 30, true)
                                      << "Animal: A7 - Diagnóstico de prenhez não foi informado no DG2.\r";
        // The permission waives a missing diagnosis in TETF too.
        QTest::newRow("DG2 of TETF2, permitted") << "tedg2" << true << animalDg({}, "TETF2", {}, 0, 30, true) << "";
        QTest::newRow("DG4 of TETF4") << "tedg4" << false << animalDg({}, "TETF4", {}, 0, 30, true)
                                      << "Animal: A7 - Diagnóstico de prenhez não foi informado no DG4.\r";
        // An RP origin belongs to no TETF round, so even a missing diagnosis and 1 day against 1
        // give no line.
        QTest::newRow("RP is no TETF origin") << "tedg3" << false << animalDg({}, "RP3", "RP3", 1, 1, true) << "";
    }
    void validarAnimalTeDg()
    {
        QFETCH(QString, operacao);
        QFETCH(bool, permitir);
        QFETCH(QSqlRecord, linha);
        QFETCH(QString, expected);
        TUploadLotesTetf w;
        w.PermitirSemDg = permitir;
        QCOMPARE(w.ValidarAnimalDg(linha, operacao), expected);
    }

    void ajustarTeDgSemDg_data()
    {
        QTest::addColumn<QString>("operacao");
        QTest::addColumn<QString>("origem");
        QTest::addColumn<QString>("dg");
        QTest::addColumn<QString>("sent");
        QTest::newRow("DG1 empty") << "tedg1" << "TETF1" << "" << "SD";
        QTest::newRow("DG2 carried SD") << "tedg2" << "TETF1" << "SD" << "";
        QTest::newRow("DG2 own empty") << "tedg2" << "TETF2" << "" << "SD";
        // In tedg4, a diagnosis carried over from TETF3 is cleared, just as IATF clears carried
        // "SD".
        QTest::newRow("DG4 carried from 3") << "tedg4" << "TETF3" << "SD" << "";
        QTest::newRow("DG4 own") << "tedg4" << "TETF4" << "" << "SD";
    }
    void ajustarTeDgSemDg()
    {
        QFETCH(QString, operacao);
        QFETCH(QString, origem);
        QFETCH(QString, dg);
        QFETCH(QString, sent);
        TUploadLotesTetf w;
        w.PermitirSemDg = true;
        QSqlRecord linha = animalDg(dg, origem, {}, 0, 0, true);
        w.AjustarDiagnosticosSemDg(linha, operacao);
        QCOMPARE(linha.value("dg_prenhez").toString(), sent);
    }

    // A queued "DG3" of a TETF lot is the operation "tedg3": its table, its address,
    // its file name and its caption.
    void tetfDiagnosisGoesAsTedg()
    {
        accept("/uploads/tetf/uploadTeDg3.php");
        // Queue row 7 names " Dg3 ". For a TETF lot this is trimmed and lowercased, then read as
        // tedg3 from `tb_tedg3`.
        m_db->exec("INSERT INTO tb_uploads_tetf (id, id_lote, id_operacao, nome_operacao) VALUES (7, -21, 6, ' Dg3 ');"
                   "INSERT INTO tb_tedg3 (id_animal, id_lote, numero_receptora, dg_prenhez, origem_animal, sexo_prenhez) "
                   "VALUES (-2101, -21, 'R2101', 'PN', 'TETF1', 2);");
        QStringList legenda;
        m_service.setHandler("POST", kBase + "/uploads/tetf/uploadTeDg3.php", [&legenda](const FakeWebService::Request &) {
            if (frmProgress)
                legenda << frmProgress->lbOperation->text() << frmProgress->lbSubOperation->text();
            return FakeWebService::Reply::json(R"({"success":true})");
        });
        TUploadLotesTetf w;
        w.Registros = {7};
        w.Executar();
        // The caption shows the operation in upper case as TEDG3, not the queued DG3.
        QCOMPARE(legenda, (QStringList{"Lote: [ -21 ] Tetf Um", "TEDG3"}));
        QCOMPARE(m_service.last().files.at(0).fileName, QStringLiteral("lote-tetf-21-tedg3-12122026083015123.json"));
        const ordered_json doc = document(m_service.last());
        QVERIFY(doc.at("lote").at("operacao") == "tedg3");
        QVERIFY(!doc.at("lote").contains("sem_origem"));
        // The sex of the pregnancy is text, as in every TETF diagnosis round.
        QVERIFY(doc.at("lote").at("animais").at(0).at("sexo_prenhez") == "2");
        QCOMPARE(m_db->count("tb_uploads_tetf", "id = 7"), 0);
        // Lot -21 stays because its other queued rounds remain.
        QCOMPARE(m_db->count("tb_lotes_tetf", "id = -21"), 1);

        // A round the TETF lots do not know is refused before anything is read or posted.
        m_db->exec("UPDATE tb_uploads_tetf SET nome_operacao = 'DG5' WHERE id = 2;");
        w.Registros = {2};
        // DG5 is refused before anything is read, so only the earlier post is recorded.
        QCOMPARE(failureOf([&] { w.Executar(); }), QStringLiteral("Lote: [ -21 ] Operação de upload desconhecida: \"dg5\"."));
        QCOMPARE(m_service.requests.size(), 1);
    }

    // DG1's sex of the pregnancy goes as text, a number as its digits, a letter as is.
    void tetfDg1SexAsText()
    {
        accept("/uploads/tetf/uploadTeDg1.php");
        // One animal gets a letter while the other keeps its number, so both ways are checked in
        // the same document.
        m_db->exec("UPDATE tb_tedg1 SET sexo_prenhez = 'M' WHERE id_animal = -2102;");
        TUploadLotesTetf w;
        w.Registros = {2};
        w.Executar();
        const ordered_json animais = document(m_service.last()).at("lote").at("animais");
        QVERIFY(animais.at(0).at("sexo_prenhez") == "M");
        QVERIFY(animais.at(1).at("sexo_prenhez") == "1");
        // Unlike the sex, the gestation days stay a JSON number.
        QVERIFY(animais.at(1).at("dias_gestacao") == 37);
    }

    // The checks refuse the round whole, with the TETF texts; the permission fills "SD".
    void tetfChecksRefuseTheRound()
    {
        accept("/uploads/tetf/uploadTeDg1.php");
        // R2102 loses its diagnosis and R2101 gets 30 days of gestation, which no longer matches
        // transfer plus 7.
        m_db->exec("UPDATE tb_tedg1 SET dg_prenhez = NULL WHERE id_animal = -2102;"
                   "UPDATE tb_tedg1 SET dias_gestacao = 30 WHERE id_animal = -2101;");
        TUploadLotesTetf w;
        w.Registros = {2};
        // R2102 is listed before R2101, following the lot's index order, with the TETF wording for
        // divergence.
        QCOMPARE(failureOf([&] { w.Executar(); }),
                 QStringLiteral("Lote: -21 - Tetf Um\r"
                                "Animal: R2102 - Diagnóstico de prenhez não foi informado no DG1.\r"
                                "Animal: R2101 - Dias de Gestação e Dias de Transferência são divergentes.\r"));
        QVERIFY(m_service.requests.isEmpty());
        QVERIFY(ArquivosDeUpload().isEmpty());
        // Putting back 37 clears the divergence, so only the missing diagnosis is left for the
        // permission to fill.
        m_db->exec("UPDATE tb_tedg1 SET dias_gestacao = 37 WHERE id_animal = -2101;");
        w.PermitirSemDg = true;
        w.Executar();
        QVERIFY(document(m_service.last()).at("lote").at("animais").at(0).at("dg_prenhez") == "SD");
        QCOMPARE(m_db->count("tb_tedg1", "id_animal = -2102 AND dg_prenhez IS NULL"), 1);
    }

    // A TETF lot leaves with its last queued round, then its merged lot; the success
    // action is one unit, made to fail in its last statement.
    void tetfLotLeavesWithItsLastRound()
    {
        accept("/uploads/tetf/uploadTetf1.php");
        QSqlQuery trigger(m_db->db());
        QVERIFY(trigger.exec("CREATE TEMP TRIGGER falha BEFORE DELETE ON tb_lotes_mesclados_tetf BEGIN "
                             "SELECT RAISE(ABORT, 'disco cheio'); END;"));
        // The snapshot takes whole tables, not just the rows of one lot, so that any partial
        // delete is caught.
        const auto retrato = [this] {
            return Retrato(*m_db, "tb_uploads_tetf", "1") + Retrato(*m_db, "tb_lotes_tetf", "1")
                   + Retrato(*m_db, "tb_tetf1", "1") + Retrato(*m_db, "tb_lotes_mesclados_tetf", "1");
        };
        const QString antes = retrato();
        TUploadLotesTetf w;
        // Queue row 3 is the last round of lot -22, which is the last member of merged lot 6. Its
        // success action therefore ends with a delete on merged lots.
        w.Registros = {3};
        QVERIFY(failureOf([&] { w.Executar(); }).contains("disco cheio"));
        QCOMPARE(retrato(), antes);
        m_db->exec("DROP TRIGGER falha;");
        w.Executar();
        QCOMPARE(m_db->count("tb_lotes_tetf", "id = -22") + m_db->count("tb_lotes_mesclados_tetf", "id = 6"), 0);
        // Queue row 1 is lot -21's TETF1. The lot stays because DG1 is still queued.
        w.Registros = {1};
        w.Executar();
        QCOMPARE(m_db->count("tb_lotes_tetf", "id = -21"), 1); // DG1 is still queued
        const ordered_json tetf1 = document(m_service.last());
        QCOMPARE(m_service.last().files.at(0).fileName, QStringLiteral("lote-tetf-21-tetf1-12122026083015123.json"));
        QVERIFY(tetf1.at("lote").at("operacao") == "tetf1");
        // The body condition score is sent as text with three decimals.
        QVERIFY(tetf1.at("lote").at("animais").at(1).at("ecc") == "3.250");
    }

    // An unsent bull or donor stops the TETF lots and the collections before anything is read.
    void tetfAndCollectionsGuardBullsThenDonors()
    {
        m_db->exec("INSERT INTO tb_doadoras (id, nome_doadora) VALUES (-3, 'LOCAL');");
        TUploadLotesTetf lotes;
        TUploadColetaOvulos coletas;
        // Both workers are checked through the base type. With only a local donor, each reports
        // the donors.
        for (TUploadWorker *w : {static_cast<TUploadWorker *>(&lotes), static_cast<TUploadWorker *>(&coletas)})
            QCOMPARE(failureOf([w] { w->VerificarCadastrosPendentes(); }),
                     QStringLiteral("É necessário efetuar o upload das Doadoras."));
        // With both a local bull and a local donor, the collections name the bulls, so bulls are
        // checked before donors.
        m_db->exec("INSERT INTO tb_touros (id, nome_touro) VALUES (-5, 'LOCAL');");
        QCOMPARE(failureOf([&] { coletas.VerificarCadastrosPendentes(); }),
                 QStringLiteral("É necessário efetuar o upload dos Touros."));
        // The failed checks posted nothing.
        QVERIFY(m_service.requests.isEmpty());
    }

    // ---- oocyte collections ----------------------------------------------------

    void collections()
    {
        QStringList legenda;
        // Records the two captions at each post, one pair per collection.
        m_service.setHandler("POST", kBase + "/uploads/uploadColetaOvulos.php", [&legenda](const FakeWebService::Request &) {
            if (frmProgress)
                legenda << frmProgress->lbOperation->text() << frmProgress->lbSubOperation->text();
            return FakeWebService::Reply::json(R"({"success":true})");
        });
        TUploadColetaOvulos w;
        w.Coletas = {-31, -33};
        w.VerificarCadastrosPendentes();
        w.Executar();
        // The first collection gives "Protocolo: [ -31 ]" with the sub-caption "2", and the second
        // one's caption follows.
        QCOMPARE(legenda.mid(0, 3), (QStringList{"Protocolo: [ -31 ]", "2", "Protocolo: [ -33 ]"}));
        QCOMPARE(m_service.requests.at(0).files.at(0).fileName, QStringLiteral("ColetaOvulos-31-12122026083015123.json"));
        const ordered_json um = document(m_service.requests.at(0));
        QVERIFY(um.at("coleta").at("obs") == "Coleta manha");
        // Decimals go as text with three places, the time as text, and the bull id as a number.
        QVERIFY(um.at("coleta").at("qtd_media_doadora") == "12.500");
        QVERIFY(um.at("coleta").at("animais").at(1).at("hora_coleta") == "08:40:00");
        QVERIFY(um.at("coleta").at("animais").at(0).at("id_touro1") == 12);
        // Collection -33 has no donor rows, so its document has no `animais` key.
        QVERIFY(!document(m_service.requests.at(1)).at("coleta").contains("animais"));
        QCOMPARE(m_db->count("tb_coleta_ovulos", "id IN (-31, -33)") + m_db->count("tb_coleta_ovulos_animais", "id_coleta = -31"), 0);
        // Collection -32 was not listed, so its donor row stays.
        QCOMPARE(m_db->count("tb_coleta_ovulos_animais", "id_coleta = -32"), 1);
    }

    // The collection and its donor rows leave in one unit: a failure while the donor
    // rows go keeps the collection whole, and the next run sends it again.
    void collectionDeletedInOneUnit()
    {
        accept("/uploads/uploadColetaOvulos.php");
        QSqlQuery trigger(m_db->db());
        // The trigger fires only on donor row 2, so the failure comes partway through the donor
        // deletes. The snapshot check then shows that every row came back.
        QVERIFY(trigger.exec("CREATE TEMP TRIGGER falha BEFORE DELETE ON tb_coleta_ovulos_animais WHEN OLD.id = 2 BEGIN "
                             "SELECT RAISE(ABORT, 'disco cheio'); END;"));
        const QString antes = Retrato(*m_db, "tb_coleta_ovulos", "1") + Retrato(*m_db, "tb_coleta_ovulos_animais", "1");
        TUploadColetaOvulos w;
        w.Coletas = {-31};
        QVERIFY(failureOf([&] { w.Executar(); }).contains("disco cheio"));
        QCOMPARE(Retrato(*m_db, "tb_coleta_ovulos", "1") + Retrato(*m_db, "tb_coleta_ovulos_animais", "1"), antes);
        m_db->exec("DROP TRIGGER falha;");
        w.Executar();
        // The collection was posted in both runs, because the first run's local delete was undone.
        QCOMPARE(m_service.requests.size(), 2);
        QCOMPARE(m_db->count("tb_coleta_ovulos", "id = -31") + m_db->count("tb_coleta_ovulos_animais", "id_coleta = -31"), 0);
    }
};

// Runs each private slot as a test case, with `init` before and `cleanup` after each one.
QTEST_MAIN(tst_UploadLotes)
#include "tst_UploadLotes.moc"
