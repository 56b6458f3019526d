#include "core/Progress.h"
#include "core/Utils.h"
#include "platform/Clock.h"
#include "platform/Exceptions.h"
#include "platform/IniFile.h"
#include "support/FakeWebService.h"
#include "support/FixturesUpload.h"
#include "support/FreshDatabase.h"
#include "sync/UploadLotesApenasDg.h"
#include "sync/UploadLotesIatf.h"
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
const QString kBase = QStringLiteral("/wsmorvanta/php");

QString failureOf(const std::function<void()> &call)
{
    try {
        call();
    } catch (const Exception &e) {
        return e.Message();
    }
    return QString();
}

// A diagnosis row with the columns the checks read.
QSqlRecord animalDg(const QString &dg, const QString &origemAnimal, const QString &origemPrenhez, int diasGestacao,
                    int diasInseminacao)
{
    QSqlRecord r;
    auto add = [&r](const char *name, QMetaType::Type type, const QVariant &value) {
        QSqlField f{QString::fromLatin1(name), QMetaType(type)};
        f.setValue(value);
        r.append(f);
    };
    const auto texto = [](const QString &s) { return s.isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(s); };
    add("numero_animal", QMetaType::QString, QStringLiteral("A7"));
    add("dg_prenhez", QMetaType::QString, texto(dg));
    add("origem_animal", QMetaType::QString, texto(origemAnimal));
    add("origem_prenhez", QMetaType::QString, texto(origemPrenhez));
    add("dias_gestacao", QMetaType::Int, diasGestacao);
    add("dias_inseminacao", QMetaType::Int, diasInseminacao);
    return r;
}

ordered_json document(const FakeWebService::Request &r) { return ordered_json::parse(r.files.at(0).content.toStdString()); }
} // namespace

class tst_UploadLotes : public QObject
{
    Q_OBJECT

    FakeWebService m_service;
    std::unique_ptr<FreshDatabase> m_db;

    void accept(const QString &path)
    {
        m_service.setRoute("POST", kBase + path, FakeWebService::Reply::json(R"({"success":true,"message":"ok"})"));
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_service.start()); }

    void init()
    {
        m_db = std::make_unique<FreshDatabase>();
        m_service.clearRoutes();
        m_service.requests.clear();
        IniFile(SettingsFileName()).WriteString(QStringLiteral("SISTEMA"), QStringLiteral("UrlServico"), m_service.url(kBase));
        Clock::setFixed(QDateTime(QDate(2026, 12, 12), QTime(8, 30, 15, 123)));
        Semear(*m_db);
        EnviarTouroLocal(*m_db);
    }

    void cleanup()
    {
        TRitmoProgresso::DefinirIntervaloMs(40);
        Clock::clearFixed();
        m_db.reset();
    }

    void validarAnimalIatf_data()
    {
        QTest::addColumn<QString>("sql"); // the row, as SELECT ... AS column
        QTest::addColumn<QString>("expected");
        const QString completo = QStringLiteral("SELECT 'A7' AS numero_animal, 0 AS es_descarte, 12 AS id_touro, 'P1' AS partida_touro, "
                                                "3 AS id_inseminador, 2 AS id_tecnico, 1 AS id_categoria_partos, 5 AS id_raca");
        QTest::newRow("complete") << completo << "";
        QTest::newRow("discarded without anything")
            << "SELECT 'A7' AS numero_animal, 1 AS es_descarte, NULL AS id_touro, NULL AS partida_touro, NULL AS id_inseminador, "
               "NULL AS id_tecnico, NULL AS id_categoria_partos, NULL AS id_raca"
            << "";
        QTest::newRow("every line in order")
            << "SELECT 'A7' AS numero_animal, NULL AS es_descarte, NULL AS id_touro, '' AS partida_touro, NULL AS id_inseminador, "
               "NULL AS id_tecnico, NULL AS id_categoria_partos, NULL AS id_raca"
            << "Animal: A7 - Não informou o touro.\rAnimal: A7 - Não informou a partida.\rAnimal: A7 - Não informou o inseminador.\r"
               "Animal: A7 - Não informou o técnico.\rAnimal: A7 - Não informou a categoria de partos.\r"
               "Animal: A7 - Não informou a raça.\r";
        QTest::newRow("breed only") << QString(completo).replace("5 AS id_raca", "NULL AS id_raca")
                                    << "Animal: A7 - Não informou a raça.\r";
    }
    void validarAnimalIatf()
    {
        QFETCH(QString, sql);
        QFETCH(QString, expected);
        QSqlQuery q(m_db->db());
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
        QTest::newRow("DG1 without diagnosis") << "dg1" << false << animalDg({}, "IATF1", {}, 0, 40)
                                               << "Animal: A7 - Diagnóstico de prenhez não foi informado no DG1.\r";
        QTest::newRow("DG1 empty text") << "dg1" << false << animalDg("", "IATF1", {}, 0, 40)
                                        << "Animal: A7 - Diagnóstico de prenhez não foi informado no DG1.\r";
        QTest::newRow("DG1 with permission") << "dg1" << true << animalDg({}, "IATF1", {}, 0, 40) << "";
        QTest::newRow("DG2 carried from IATF1") << "dg2" << false << animalDg({}, "IATF1", {}, 0, 40) << "";
        QTest::newRow("DG2 of IATF2") << "dg2" << false << animalDg({}, "IATF2", {}, 0, 40)
                                      << "Animal: A7 - Diagnóstico de prenhez não foi informado no DG2.\r";
        QTest::newRow("DG3 of RP3") << "dg3" << false << animalDg({}, "RP3", {}, 0, 40)
                                    << "Animal: A7 - Diagnóstico de prenhez não foi informado no DG3.\r";
        QTest::newRow("DG4 of IATF4") << "dg4" << false << animalDg({}, "IATF4", {}, 0, 40)
                                      << "Animal: A7 - Diagnóstico de prenhez não foi informado no DG4.\r";
        QTest::newRow("DG5 never asks") << "dg5" << false << animalDg({}, "IATF5", {}, 0, 40) << "";
        QTest::newRow("divergent days") << "dg2" << false << animalDg("PN", "IATF2", "IATF2", 30, 31) << div;
        QTest::newRow("too few days") << "dg2" << false << animalDg("PN", "IATF2", "RP2", 18, 18) << inv;
        QTest::newRow("both, even with permission") << "dg3" << true << animalDg("PN", "IATF1", "IATF1", 10, 12) << div + inv;
        QTest::newRow("IATF5 pregnancy not checked") << "dg5" << false << animalDg("PN", "IATF5", "IATF5", 10, 12) << "";
        QTest::newRow("natural service not checked") << "dg2" << false << animalDg("PN", "IATF2", "TOURO", 10, 12) << "";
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
        QTest::addColumn<QString>("sent");
        QTest::newRow("DG1 empty") << "dg1" << true << "IATF1" << "" << "SD";
        QTest::newRow("DG1 without permission") << "dg1" << false << "IATF1" << "" << "";
        QTest::newRow("DG1 recorded") << "dg1" << true << "IATF1" << "VC" << "VC";
        QTest::newRow("DG2 carried SD") << "dg2" << true << "IATF1" << "SD" << "";
        QTest::newRow("DG2 carried RP1 empty") << "dg2" << true << "RP1" << "" << "";
        QTest::newRow("DG2 carried with diagnosis") << "dg2" << true << "IATF1" << "PN" << "PN";
        QTest::newRow("DG2 own empty") << "dg2" << true << "RP2" << "" << "SD";
        QTest::newRow("DG3 carried from 2") << "dg3" << true << "IATF2" << "SD" << "";
        QTest::newRow("DG3 own") << "dg3" << true << "IATF3" << "" << "SD";
        QTest::newRow("DG4 own RP4") << "dg4" << true << "RP4" << "" << "SD";
        QTest::newRow("DG4 carried RP3") << "dg4" << true << "RP3" << "SD" << "";
        QTest::newRow("DG5 own") << "dg5" << true << "IATF5" << "" << "SD";
        QTest::newRow("DG5 carried") << "dg5" << true << "RP4" << "SD" << "";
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
        auto run = [](ArrIntegers registros) {
            TUploadLotesIatf w;
            w.Token = "tok";
            w.Registros = registros;
            w.VerificarCadastrosPendentes();
            w.Executar();
        };
        run({1});
        QCOMPARE(m_db->count("tb_uploads_iatf", "id = 1"), 0);
        QCOMPARE(m_db->count("tb_lotes_iatf", "id = -1"), 1);
        QCOMPARE(m_db->count("tb_iatf1", "id_lote = -1"), 2);
        const ordered_json iatf1 = document(m_service.last());
        QCOMPARE(m_service.last().path, kBase + "/uploads/iatf/uploadIatf1.php");
        QCOMPARE(m_service.last().files.at(0).fileName, QStringLiteral("lote-iatf-1-iatf1-12122026083015123.json"));
        QVERIFY(iatf1.at("lote").at("operacao") == "iatf1");
        QVERIFY(!iatf1.at("lote").contains("sem_origem"));
        QCOMPARE(iatf1.at("lote").at("animais").size(), size_t(2));

        run({2});
        QCOMPARE(m_service.last().path, kBase + "/uploads/iatf/uploadDg1.php");
        const ordered_json dg1 = document(m_service.last());
        QVERIFY(dg1.at("lote").at("sem_origem").at(0).at("numero_animal") == "SO1");
        QVERIFY(dg1.at("lote").at("sem_origem").at(0).at("obs") == "Sem brinco achada");
        QCOMPARE(m_db->count("tb_lotes_iatf", "id = -1"), 0);
        QCOMPARE(m_db->count("tb_dg1", "id_lote = -1") + m_db->count("tb_animais_sem_origem", "id_lote = -1"), 0);

        run({3});
        QCOMPARE(m_db->count("tb_lotes_iatf", "id = -2"), 0);
        QCOMPARE(m_db->count("tb_lotes_mesclados_iatf", "id = 4"), 1);
        m_db->exec("DELETE FROM tb_lotes_iatf WHERE id = -3;"
                   "INSERT INTO tb_lotes_iatf (id, nome_lote, id_lote_mesclado) VALUES (-7, 'Lote Sete', 4);"
                   "INSERT INTO tb_uploads_iatf (id, id_lote, id_operacao, nome_operacao) VALUES (9, -7, 1, 'IATF1');");
        run({9});
        QCOMPARE(m_db->count("tb_lotes_iatf", "id = -7"), 0);
        QCOMPARE(m_db->count("tb_lotes_mesclados_iatf", "id = 4"), 0);
        QVERIFY(ArquivosDeUpload().isEmpty());
    }

    // While a round is read the window names its lot and round; its animals are drawn
    // at the pace of the progress (after every one when the interval is nil, at the end
    // only when it is long), and the last one always before the round is sent.
    void progressShowsTheLotAndItsAnimals_data()
    {
        QTest::addColumn<int>("intervalo");
        QTest::addColumn<int>("desenhosNoMeio");
        QTest::newRow("every animal") << 0 << 1;
        QTest::newRow("long interval") << 3600000 << 0;
    }
    void progressShowsTheLotAndItsAnimals()
    {
        QFETCH(int, intervalo);
        QFETCH(int, desenhosNoMeio);
        TRitmoProgresso::DefinirIntervaloMs(intervalo);
        QStringList visto;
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
        QVERIFY(frmProgress);
        int noMeio = 0;
        connect(frmProgress->pbSubOperation, &QProgressBar::valueChanged, this, [&noMeio](int valor) {
            noMeio += valor > 0 && valor < frmProgress->pbSubOperation->maximum() ? 1 : 0;
        });
        w.Executar();
        TRitmoProgresso::DefinirIntervaloMs(40);
        QCOMPARE(visto, (QStringList{"Lote: [ -1 ] Lote Um", "IATF1", "2/2", "0/1"}));
        QCOMPARE(noMeio, desenhosNoMeio);
        QCOMPARE(frmProgress->pbOperation->value(), 1);
    }

    // The success action of a round is one unit: a failure in its last statement
    // leaves the queue row and the lot, and the next run sends the round again.
    void successUnitFailsWhole()
    {
        accept("/uploads/iatf/uploadIatf1.php");
        QSqlQuery trigger(m_db->db());
        QVERIFY(trigger.exec("CREATE TEMP TRIGGER falha BEFORE DELETE ON tb_lotes_mesclados_iatf BEGIN "
                             "SELECT RAISE(ABORT, 'disco cheio'); END;"));
        const QString antes = Retrato(*m_db, "tb_uploads_iatf", "id = 3") + Retrato(*m_db, "tb_lotes_iatf", "id = -2")
                              + Retrato(*m_db, "tb_iatf1", "id_lote = -2") + Retrato(*m_db, "tb_lotes_mesclados_iatf", "1");
        TUploadLotesIatf w;
        w.Registros = {3};
        QVERIFY(failureOf([&] { w.Executar(); }).contains("disco cheio"));
        QCOMPARE(Retrato(*m_db, "tb_uploads_iatf", "id = 3") + Retrato(*m_db, "tb_lotes_iatf", "id = -2")
                     + Retrato(*m_db, "tb_iatf1", "id_lote = -2") + Retrato(*m_db, "tb_lotes_mesclados_iatf", "1"),
                 antes);
        m_db->exec("DROP TRIGGER falha;");
        w.Executar();
        QCOMPARE(m_service.requests.size(), 2);
        QCOMPARE(m_db->count("tb_lotes_iatf", "id = -2") + m_db->count("tb_lotes_mesclados_iatf", "id = 4"), 0);
    }

    // Faulty animals refuse the round whole: one message with the lot and every line,
    // no file, nothing posted.
    // (The animals come in the order the lot's index gives them.)
    void checksRefuseTheRound()
    {
        accept("/uploads/iatf/uploadDg1.php");
        m_db->exec("UPDATE tb_dg1 SET dg_prenhez = NULL WHERE id_lote = -1;");
        TUploadLotesIatf w;
        w.Registros = {2};
        QCOMPARE(failureOf([&] { w.Executar(); }),
                 QStringLiteral("Lote: -1 - Lote Um\r"
                                "Animal: A102 - Diagnóstico de prenhez não foi informado no DG1.\r"
                                "Animal: A101 - Diagnóstico de prenhez não foi informado no DG1.\r"));
        QVERIFY(m_service.requests.isEmpty());
        QVERIFY(ArquivosDeUpload().isEmpty());
        QCOMPARE(m_db->count("tb_uploads_iatf", "id = 2"), 1);

        // With the permission the animals go with "SD"; the table keeps its NULL.
        w.PermitirSemDg = true;
        w.Executar();
        const ordered_json doc = document(m_service.last());
        QVERIFY(doc.at("lote").at("animais").at(0).at("dg_prenhez") == "SD");
        QVERIFY(doc.at("lote").at("animais").at(1).at("dg_prenhez") == "SD");
        QCOMPARE(m_db->count("tb_lotes_iatf", "id = -1"), 1); // IATF1 is still queued
        QCOMPARE(m_db->count("tb_dg1", "id_lote = -1 AND dg_prenhez IS NULL"), 2);
    }

    // An operation outside the kind's list reads no table and posts nowhere.
    void unknownOperationIsRefused_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("expected"); // empty: sent
        QTest::newRow("existing table") << "LOTES_IATF" << "Lote: [ -1 ] Operação de upload desconhecida: \"lotes_iatf\".";
        QTest::newRow("made-up") << "DG9; DROP" << "Lote: [ -1 ] Operação de upload desconhecida: \"dg9; drop\".";
        QTest::newRow("case and blanks") << " Dg1 " << "";
    }
    void unknownOperationIsRefused()
    {
        QFETCH(QString, nome);
        QFETCH(QString, expected);
        accept("/uploads/iatf/uploadDg1.php");
        QSqlQuery q(m_db->db());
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
        m_db->exec("INSERT INTO tb_touros (id, nome_touro) VALUES (-9, 'LOCAL');");
        TUploadLotesApenasDg w;
        w.Registros = {1};
        w.VerificarCadastrosPendentes();
        w.Executar();
        QCOMPARE(m_service.last().files.at(0).fileName, QStringLiteral("lote-apenas-dg-5-dg1-12122026083015123.json"));
        const ordered_json dg1 = document(m_service.last());
        QVERIFY(dg1.at("lote").at("operacao") == "dg1");
        QVERIFY(dg1.at("lote").at("animais").at(0).at("dg_prenhez").is_null());
        QVERIFY(dg1.at("lote").at("animais").at(0).at("peso_animal_kg") == "410.250");
        QVERIFY(!dg1.at("lote").contains("sem_origem"));
        QCOMPARE(m_db->count("tb_uploads_apenas_dg", "id = 1"), 0);
        QCOMPARE(m_db->count("tb_lotes_apenas_dg", "id = -5"), 1);
        w.Registros = {2};
        w.Executar();
        QCOMPARE(m_service.last().path, kBase + "/uploads/apenas_dg/uploadDg2.php");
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
            w.Lotes = {-8, -10};
            w.VerificarCadastrosPendentes();
            w.Executar();
        }
        QCOMPARE(m_service.requests.size(), 2);
        QCOMPARE(m_service.requests.at(0).files.at(0).fileName, QStringLiteral("upPreLotesIatf-8-12122026083015123.json"));
        const ordered_json oito = document(m_service.requests.at(0));
        QVERIFY(!oito.at("lote").contains("operacao"));
        QVERIFY(oito.at("lote").at("nome_lote") == "Pre Oito");
        QCOMPARE(oito.at("lote").at("animais").size(), size_t(2));
        QVERIFY(!document(m_service.requests.at(1)).at("lote").contains("animais"));
        QCOMPARE(m_db->count("tb_pre_lotes_iatf", "id IN (-8, -10)") + m_db->count("tb_animais_pre_lote_iatf", "id_lote = -8"), 0);
        QCOMPARE(m_db->count("tb_pre_lotes_iatf", "id = -9"), 1);

        // The TETF twin shows no progress window and is guarded on donors too.
        m_db->exec("INSERT INTO tb_doadoras (id, nome_doadora) VALUES (-3, 'LOCAL');");
        TUploadPreLotesTetf tetf;
        QVERIFY(!frmProgress);
        tetf.Lotes = {-11};
        QCOMPARE(failureOf([&] { tetf.VerificarCadastrosPendentes(); }),
                 QStringLiteral("É necessário efetuar o upload das Doadoras."));
        TUploadPreLotesIatf iatf;
        iatf.VerificarCadastrosPendentes();
        m_db->exec("DELETE FROM tb_doadoras;");
        tetf.VerificarCadastrosPendentes();
        tetf.Executar();
        QCOMPARE(m_service.last().path, kBase + "/uploads/uploadPreLotesTetf.php");
        QVERIFY(document(m_service.last()).at("lote").at("animais").at(0).at("numero_receptora") == "R1101");
        QCOMPARE(m_db->count("tb_pre_lotes_tetf", "id = -11") + m_db->count("tb_animais_pre_lote_tetf", "id_lote = -11"), 0);
    }
};

QTEST_MAIN(tst_UploadLotes)
#include "tst_UploadLotes.moc"
