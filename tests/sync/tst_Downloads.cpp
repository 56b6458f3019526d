/*
 * Checks the lists of lots, the IATF, TETF and checking-animal downloads, and the letter-code
 * converters against `FakeWebService` answers built by `DownloadFixtures`. `init` gives every test
 * function and data row a new database and reinstalls fresh fixture answers; a test edits `m_fix`
 * (often through `respostas`) or adds a temporary failing trigger before running a download.
 * `fotografia` snapshots every table to prove that rows were only added, or that nothing changed
 * at all. `Execucao` and `baixar` run one record after an earlier record of another kind, so a
 * failure can be shown to leave the earlier record in place. `rowsOfRecord` counts what one record
 * wrote across its header and row tables.
 */
#include "core/DataModuleCombos.h"
#include "core/Utils.h"
#include "iatf/lots/PreLotesIatfCadastro.h"
#include "platform/Exceptions.h"
#include "platform/IniFile.h"
#include "support/DemoData.h"
#include "support/DialogScript.h"
#include "support/EscolhaMostrada.h"
#include "support/FakeWebService.h"
#include "support/FixturesDownloads.h"
#include "support/FreshDatabase.h"
#include "sync/DownloadAnimaisConferencia.h"
#include "sync/DownloadLotesIatf.h"
#include "sync/DownloadLotesTetf.h"
#include "sync/ListaLotesConferenciaFromWeb.h"
#include "sync/ListaLotesIatfFromWeb.h"
#include "sync/ListaLotesTetfFromWeb.h"
#include "sync/RitmoProgresso.h"
#include "core/Progress.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

namespace {
// Service paths are relative to this base, which `init` writes into the settings.
const QString kBase = QStringLiteral("/wsmorvanta/php");
using F = DownloadFixtures;

// Empty string on success, the `Exception` message otherwise; other exception types propagate.
QString failureOf(const std::function<void()> &call)
{
    try {
        call();
    } catch (const Exception &e) {
        return e.Message();
    }
    return QString();
}

// Order matters: `baixar` uses `tipo >= LoteTetf` to choose the TETF download class, so the TETF
// kinds must stay last.
enum Tipo { LoteIatf, PreLoteIatf, LoteApenasDg, LoteTetf, PreLoteTetf };

// A download run of one record of a kind, after an earlier record of another kind
// that must stay whatever happens to this one.
struct Execucao
{
    QString anterior;  // the table of the record before
    // Zero means no earlier record; `baixar` then adds none.
    qint32 idAnterior;
    QString tabela;    // the header's table of this kind
    qint32 id;
};

// IATF kinds are preceded by IATF lot 7002, which the IATF download class also handles. The TETF
// pre-lot is preceded by the TETF lot, which its class handles. The TETF lot has no earlier record
// (empty table, id 0).
Execucao execucao(int tipo)
{
    switch (tipo) {
    case LoteIatf: return {"tb_lotes_iatf", F::OutroLoteIatf, "tb_lotes_iatf", F::LoteIatf};
    case PreLoteIatf: return {"tb_lotes_iatf", F::OutroLoteIatf, "tb_pre_lotes_iatf", F::PreLoteIatf};
    case LoteApenasDg: return {"tb_lotes_iatf", F::OutroLoteIatf, "tb_lotes_apenas_dg", F::LoteApenasDg};
    case LoteTetf: return {"", 0, "tb_lotes_tetf", F::LoteTetf};
    default: return {"tb_lotes_tetf", F::LoteTetf, "tb_pre_lotes_tetf", F::PreLoteTetf};
    }
}

// Every table with every row as text, to tell what a run added or changed.
QMap<QString, QSet<QString>> fotografia(QSqlDatabase db)
{
    // Each row becomes its values joined by "|", with NULL as "<null>", so a changed row shows up
    // as a missing string. Rows are held in a set, so identical rows count once.
    QMap<QString, QSet<QString>> out;
    QSqlQuery t(db);
    // The engine's own `sqlite_` tables are left out; temporary triggers are not tables and do not
    // appear.
    t.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%';"));
    QStringList tabelas;
    while (t.next())
        tabelas << t.value(0).toString();
    for (const QString &tabela : tabelas) {
        QSqlQuery q(db);
        q.exec(QStringLiteral("SELECT * FROM %1;").arg(tabela));
        QSet<QString> linhas;
        while (q.next()) {
            QStringList campos;
            for (int i = 0; i < q.record().count(); ++i)
                campos << (q.isNull(i) ? QStringLiteral("<null>") : q.value(i).toString());
            linhas.insert(campos.join(QLatin1Char('|')));
        }
        out.insert(tabela, linhas);
    }
    return out;
}
} // namespace

class tst_Downloads : public QObject
{
    Q_OBJECT

    FakeWebService m_service;
    // Answers per kind and id; tests change them before running a download, and `init` replaces
    // them for every test.
    F m_fix;
    // Recreated in `init` and dropped in `cleanup`, so each test function and data row starts from
    // an empty database.
    std::unique_ptr<FreshDatabase> m_db;

    QVariant escalar(const QString &sql) const { return m_db->scalar(sql); }
    // A trigger body holds ";": it goes to the connection whole.
    void criarGatilho(const QString &sql) const
    {
        QSqlQuery q(m_db->db());
        // A failure here returns only from this helper; the test goes on with no trigger in place.
        QVERIFY2(q.exec(sql), qPrintable(q.lastError().text()));
    }
    int linhas(const QString &tabela, const QString &where = QString()) const { return m_db->count(tabela, where); }

    // Local work of this computer (negative ids) of every kind a download writes.
    void seedLocal()
    {
        DemoData::Preencher(m_db->db());
        // Negative ids mark this computer's own records. The sequence counters are moved to those
        // ids so a download changing them would show in the snapshot.
        m_db->exec(QStringLiteral(
            "INSERT INTO tb_lotes_tetf(id, nome_lote, id_fazenda) VALUES(-5, 'Local TETF', 10);"
            "INSERT INTO tb_tetf1(id_animal, id_lote, numero_receptora) VALUES(-50, -5, 'L50');"
            "INSERT INTO tb_tedg1(id_animal, id_lote, numero_receptora, sexo_prenhez) VALUES(-50, -5, 'L50', 1);"
            "INSERT INTO tb_pre_lotes_tetf(id, nome_lote) VALUES(-6, 'Local pré TETF');"
            "INSERT INTO tb_animais_pre_lote_tetf(id_animal, id_lote, numero_receptora) VALUES(-60, -6, 'L60');"
            "INSERT INTO tb_animais_pre_lote_iatf(id_animal, id_lote, numero_animal) VALUES(-70, -1, 'L70');"
            "INSERT INTO tb_ap_dg1(id_animal, id_lote, numero_animal) VALUES(-80, -1, 'L80');"
            "INSERT INTO tb_animais_sem_origem(id, id_lote, numero_animal) VALUES(-90, -1, 'L90');"
            "UPDATE tb_sequencia_animais SET id_animal_iatf = -70, id_animal_tetf = -60, id_animal_apenas_dg = -80;"));
    }

    // Adds `n` stale list rows with lot ids 101 to 100+n for the given farm and season (n = 3
    // gives 101, 102, 103), so a new listing can be seen replacing them.
    void listRows(const QString &tabela, int fazenda, int estacao, int n)
    {
        for (int i = 1; i <= n; ++i)
            m_db->exec(QStringLiteral("INSERT INTO %1(id_lote, id_fazenda, id_estacao, nome_lote, tipo, nome_tipo) "
                                      "VALUES(%2, %3, %4, 'Antigo %2', 1, '1 - Iatf');")
                           .arg(tabela)
                           .arg(100 + i)
                           .arg(fazenda)
                           .arg(estacao));
    }

    QString listaComoTexto(const QString &tabela) const
    {
        QStringList out;
        QSqlQuery q(m_db->db());
        // Rows are ordered by kind and then lot id, columns joined by "|" and rows by line breaks,
        // so the whole list compares as one string.
        q.exec(QStringLiteral("SELECT * FROM %1 ORDER BY tipo, id_lote;").arg(tabela));
        while (q.next()) {
            QStringList campos;
            for (int i = 0; i < q.record().count(); ++i)
                campos << (q.isNull(i) ? QStringLiteral("<null>") : q.value(i).toString());
            out << campos.join(QLatin1Char('|'));
        }
        return out.join(QLatin1Char('\n'));
    }

    QString baixar(int tipo, qint32 id, qint32 idAnterior = 0)
    {
        // Both TETF kinds go to the TETF class. The earlier record always goes into `Lotes` first,
        // and a TETF lot is appended after it.
        if (tipo >= LoteTetf) {
            TDownloadLotesTetf d;
            d.Token = QStringLiteral("tok");
            if (idAnterior)
                d.Lotes = {idAnterior};
            if (tipo == LoteTetf)
                d.Lotes << id;
            else
                d.PreLotes = {id};
            return failureOf([&] { d.Executar(); });
        }
        // For IATF kinds the earlier record is always an IATF lot in `Lotes`; pre-lots and
        // diagnosis-only lots go to their own lists.
        TDownloadLotesIatf d;
        d.Token = QStringLiteral("tok");
        if (idAnterior)
            d.Lotes = {idAnterior};
        if (tipo == LoteIatf)
            d.Lotes << id;
        else if (tipo == PreLoteIatf)
            d.PreLotes = {id};
        else
            d.LotesApenasDg = {id};
        return failureOf([&] { d.Executar(); });
    }

    // Returns a reference so a test can change, and later restore, the answer for one id in place.
    QMap<int, QJsonObject> &respostas(int tipo)
    {
        switch (tipo) {
        case LoteIatf: return m_fix.lotesIatf;
        case PreLoteIatf: return m_fix.preLotesIatf;
        case LoteApenasDg: return m_fix.lotesApenasDg;
        case LoteTetf: return m_fix.lotesTetf;
        default: return m_fix.preLotesTetf;
        }
    }

    // The tables one record of a kind writes, by the id of its lot column.
    QStringList tabelasDoTipo(int tipo) const
    {
        // Only the row tables, selected by `id_lote`; the header table is added by `rowsOfRecord`.
        switch (tipo) {
        case LoteIatf:
            return {"tb_iatf1", "tb_iatf2", "tb_iatf3", "tb_iatf4", "tb_iatf5", "tb_dg1", "tb_dg2", "tb_dg3",
                    "tb_dg4", "tb_dg5", "tb_animais_sem_origem"};
        case PreLoteIatf: return {"tb_animais_pre_lote_iatf"};
        case LoteApenasDg: return {"tb_ap_dg1", "tb_ap_dg2", "tb_ap_dg3", "tb_ap_dg4"};
        case LoteTetf:
            return {"tb_tetf1", "tb_tetf2", "tb_tetf3", "tb_tetf4", "tb_tedg1", "tb_tedg2", "tb_tedg3", "tb_tedg4"};
        default: return {"tb_animais_pre_lote_tetf"};
        }
    }

    // Header rows with this id plus rows with this `id_lote` in each row table. For IATF lot 7001
    // that is 1 header + 3 `tb_iatf1` + 3 `tb_dg1` + 4 later IATF rounds + 4 later DG rounds + 1
    // without origin = 16.
    int rowsOfRecord(int tipo, qint32 id) const
    {
        const Execucao e = execucao(tipo);
        int n = linhas(e.tabela, QStringLiteral("id = %1").arg(id));
        for (const QString &t : tabelasDoTipo(tipo))
            n += linhas(t, QStringLiteral("id_lote = %1").arg(id));
        return n;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_service.start()); }

    // Runs before every test function and every data row.
    void init()
    {
        m_db = std::make_unique<FreshDatabase>();
        IniFile(SettingsFileName()).WriteString(QStringLiteral("SISTEMA"), QStringLiteral("UrlServico"),
                                                m_service.url() + kBase);
        // Drops routes a previous test replaced with `setRoute` before the fixture installs its
        // own.
        m_service.clearRoutes();
        m_service.requests.clear();
        // A fresh fixture undoes the answer edits of the previous test.
        m_fix = F();
        m_fix.token = "tok";
        m_fix.install(m_service);
    }

    void cleanup()
    {
        // Restores the progress pace even when a test changed it and then failed before putting it
        // back.
        TRitmoProgresso::DefinirIntervaloMs(40);
        m_db.reset();
    }

    // ---- lists ---------------------------------------------------------------

    void listReplacesEveryFarmAndSeason()
    {
        // Stale rows of another farm and season; the expected list holds none of them, so a
        // listing replaces the whole table, not just its own farm and season.
        listRows(QStringLiteral("tb_downloads_iatf"), 11, 2, 3);
        TListaLotesIatfFromWeb lista;
        lista.Token = QStringLiteral("tok");
        lista.IdFazenda = F::Fazenda;
        lista.IdEstacao = F::Estacao;
        lista.Executar();

        const auto &r = m_service.last();
        QCOMPARE(r.path, kBase + QStringLiteral("/store/listaLotesIatf.php"));
        // Farm and season go as query parameters, and the token as a header.
        QCOMPARE(r.query.toString(), QStringLiteral("id_fazenda=10&id_estacao=1"));
        QCOMPARE(r.header("x-access-token"), QByteArray("tok"));
        // A lot and a pre-lot of the same id would be two rows; a diagnosis-only lot
        // has no breed and no date even when the element carries them.
        QCOMPARE(listaComoTexto(QStringLiteral("tb_downloads_iatf")),
                 QStringLiteral("7001|10|1|Lote dAgua Fria 1|Nelore|3|2026-03-10|1|1 - Iatf\n"
                                "7002|10|1|Lote Dois|<null>|2|<null>|1|1 - Iatf\n"
                                "7101|10|1|Pre-Lote Novilhas|Angus|2|2026-02-28|2|2 - Pré-Lote\n"
                                "7201|10|1|So Diagnostico|<null>|2|<null>|3|3 - Apenas Dg"));

        TListaLotesTetfFromWeb tetf;
        tetf.Token = QStringLiteral("tok");
        // Zero farm and season are sent as they are and stored in the rows.
        tetf.IdFazenda = 0;
        tetf.IdEstacao = 0;
        tetf.Executar();
        QCOMPARE(m_service.last().query.toString(), QStringLiteral("id_fazenda=0&id_estacao=0"));
        QCOMPARE(listaComoTexto(QStringLiteral("tb_downloads_tetf")),
                 QStringLiteral("8001|0|0|Receptoras Marco|Girolando|2|2026-03-12|1|1 - Tetf\n"
                                "8101|0|0|Pre-Lote Receptoras|Girolando|2|2026-03-01|2|2 - Pré-Lote"));

        TListaLotesConferenciaFromWeb conf;
        conf.Token = QStringLiteral("tok");
        conf.IdFazenda = F::Fazenda;
        conf.IdEstacao = F::Estacao;
        conf.Executar();
        QCOMPARE(m_service.last().path, kBase + QStringLiteral("/store/listaLotesConferencia.php"));
        // The checking list has its own column order: kind comes before the farm.
        QCOMPARE(listaComoTexto(QStringLiteral("tb_downloads_conferencia")),
                 QStringLiteral("7001|1|10|1|Lote dAgua Fria|2|2026-03-10|1 - Iatf\n"
                                "8001|2|10|1|Receptoras Marco|1|2026-03-12|2 - Tetf"));
    }

    void listEmptyAnswers_data()
    {
        QTest::addColumn<QJsonValue>("dados");
        QTest::newRow("data null") << QJsonValue(QJsonValue::Null);
        QTest::newRow("arrays empty") << QJsonValue(QJsonObject{{"iatf", QJsonArray()}, {"pre_lote", QJsonArray()},
                                                                 {"apenas_dg", QJsonArray()}});
        QTest::newRow("arrays null") << QJsonValue(QJsonObject{{"iatf", QJsonValue::Null},
                                                                {"pre_lote", QJsonValue::Null},
                                                                {"apenas_dg", QJsonValue::Null}});
    }
    // Each shape of an empty answer clears the two rows put in before.
    void listEmptyAnswers()
    {
        QFETCH(QJsonValue, dados);
        listRows(QStringLiteral("tb_downloads_iatf"), 10, 1, 2);
        m_fix.listaIatf = QJsonObject{{"data", dados}};
        TListaLotesIatfFromWeb lista;
        lista.Token = QStringLiteral("tok");
        lista.Executar();
        QCOMPARE(linhas(QStringLiteral("tb_downloads_iatf")), 0);
    }

    // A bad answer, a failed request or a failed write keeps the last list whole.
    void listBadAnswerKeepsOldList_data()
    {
        QTest::addColumn<QString>("lista");
        QTest::addColumn<int>("indice");
        QTest::addColumn<QString>("membro");
        QTest::addColumn<QJsonValue>("valor");
        QTest::addColumn<QString>("gatilho");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("mensagem");
        // An undefined value stands for a member left out of the element.
        const QJsonValue fora(QJsonValue::Undefined);
        QTest::newRow("no data") << "" << -1 << "data" << fora << "" << 200
                                 << "A resposta do servidor não contém o membro \"data\".";
        QTest::newRow("array missing") << "" << -1 << "apenas_dg" << fora << "" << 200
                                       << "O membro \"data\" não contém o membro \"apenas_dg\".";
        QTest::newRow("array is text") << "" << -1 << "pre_lote" << QJsonValue("x") << "" << 200
                                       << "não é uma lista";
        QTest::newRow("member missing") << "pre_lote" << 0 << "nome_raca" << fora << "" << 200
                                        << "O elemento 1 de \"pre_lote\" não contém o membro \"nome_raca\".";
        QTest::newRow("id null") << "apenas_dg" << 0 << "id" << QJsonValue(QJsonValue::Null) << "" << 200
                                 << "O membro \"id\" do elemento 1 de \"apenas_dg\" está nulo.";
        QTest::newRow("id not a number") << "iatf" << 1 << "id" << QJsonValue("7002; DELETE") << "" << 200
                                         << "não é um número inteiro";
        // One past 2^32 shows that the limit is the signed 32-bit range, not just a number too
        // large for the JSON parser.
        QTest::newRow("id past 32 bits") << "iatf" << 1 << "id" << QJsonValue(4294967297.0) << "" << 200
                                         << "O membro \"id\" do elemento 2 de \"iatf\" está fora do intervalo de 32 bits (4294967297).";
        QTest::newRow("id past 32 bits as text") << "pre_lote" << 0 << "id" << QJsonValue(" 4294967294 ") << "" << 200
                                                 << "O membro \"id\" do elemento 1 de \"pre_lote\" está fora do intervalo de 32 bits (4294967294).";
        QTest::newRow("id past 64 bits as text") << "apenas_dg" << 0 << "id" << QJsonValue("99999999999999999999") << ""
                                                 << 200 << "está fora do intervalo de 32 bits (99999999999999999999)";
        // Negative ids belong to local records, so the service may not send them.
        QTest::newRow("id local") << "iatf" << 1 << "id" << QJsonValue(-7) << "" << 200
                                  << "não é um identificador do servidor (-7)";
        QTest::newRow("count is an array") << "iatf" << 0 << "qtd_animais" << QJsonValue(QJsonArray{1}) << "" << 200
                                           << "não é um valor simples";
        QTest::newRow("status 500") << "" << -1 << "" << fora << "" << 500
                                    << "Erro na requisição: Status Code = 500";
        QTest::newRow("status 401") << "" << -1 << "" << fora << "" << 401 << "Usuário ou senha inválidos.";
        // `RAISE(ABORT)` undoes only the failing statement; `RAISE(ROLLBACK)` below ends the whole
        // transaction, and the old list must survive both.
        QTest::newRow("write fails") << "" << -1 << "" << fora << "RAISE(ABORT, 'disco cheio')" << 200 << "disco cheio";
        QTest::newRow("engine ends the unit") << "" << -1 << "" << fora << "RAISE(ROLLBACK, 'disco cheio')" << 200
                                              << "disco cheio";
    }
    void listBadAnswerKeepsOldList()
    {
        QFETCH(QString, lista);
        QFETCH(int, indice);
        QFETCH(QString, membro);
        QFETCH(QJsonValue, valor);
        QFETCH(QString, gatilho);
        QFETCH(int, status);
        QFETCH(QString, mensagem);

        listRows(QStringLiteral("tb_downloads_iatf"), 11, 2, 3);
        const QString antes = listaComoTexto(QStringLiteral("tb_downloads_iatf"));
        // The whole answer is replaced by an object without "data".
        if (membro == QLatin1String("data"))
            m_fix.listaIatf = QJsonObject{{"outro", 1}};
        else if (!membro.isEmpty())
            F::alterar(m_fix.listaIatf, lista, indice, membro, valor);
        // Any status other than 200 replaces the list route with an error reply for this row.
        if (status != 200)
            m_service.setRoute("GET", kBase + QStringLiteral("/store/listaLotesIatf.php"),
                               FakeWebService::Reply::json(R"({"message":"x"})", status));
        // The trigger fires only on the 7101 row, so other rows of the same listing can be written
        // before the failure.
        if (!gatilho.isEmpty())
            criarGatilho(QStringLiteral("CREATE TEMP TRIGGER falha BEFORE INSERT ON tb_downloads_iatf "
                                      "WHEN NEW.id_lote = 7101 BEGIN SELECT %1; END;")
                           .arg(gatilho));

        TListaLotesIatfFromWeb l;
        l.Token = QStringLiteral("tok");
        l.IdFazenda = F::Fazenda;
        l.IdEstacao = F::Estacao;
        const QString erro = failureOf([&] { l.Executar(); });
        QVERIFY2(erro.contains(mensagem), qPrintable(erro));
        // The three stale rows must be exactly as they were, not partly replaced.
        QCOMPARE(listaComoTexto(QStringLiteral("tb_downloads_iatf")), antes);

        // The next listing works on the same connection.
        m_db->exec(QStringLiteral("DROP TRIGGER IF EXISTS falha;"));
        // Restores the original answers, since the previous data edits lived in `m_fix`.
        m_fix = F();
        m_fix.install(m_service);
        l.Executar();
        // The four elements of the full answer: 7001, 7002, 7101 and 7201.
        QCOMPARE(linhas(QStringLiteral("tb_downloads_iatf")), 4);
    }

    // ---- code letters ----------------------------------------------------------

    void codeLetters_data()
    {
        // `funcao` picks the converter: 0 implant status, 1 cycling, 2 yes flag, 3 handling. `sql`
        // is the SQL text expected back, with "null" for a JSON null.
        QTest::addColumn<int>("funcao");
        QTest::addColumn<QJsonValue>("valor");
        QTest::addColumn<QString>("sql");
        const QJsonValue nulo(QJsonValue::Null);
        QTest::newRow("implant R") << 0 << QJsonValue("R") << "1";
        QTest::newRow("implant P") << 0 << QJsonValue("P") << "2";
        QTest::newRow("implant N") << 0 << QJsonValue("N") << "3";
        QTest::newRow("implant D") << 0 << QJsonValue("D") << "0";
        // Implant letters are matched case-sensitively; anything unmatched gives 0.
        QTest::newRow("implant lower case") << 0 << QJsonValue("r") << "0";
        QTest::newRow("implant null") << 0 << nulo << "null";
        QTest::newRow("cycling S") << 1 << QJsonValue("S") << "1";
        QTest::newRow("cycling N") << 1 << QJsonValue("N") << "2";
        QTest::newRow("cycling other") << 1 << QJsonValue("X") << "0";
        QTest::newRow("cycling null") << 1 << nulo << "null";
        QTest::newRow("flag S") << 2 << QJsonValue("S") << "1";
        QTest::newRow("flag N") << 2 << QJsonValue("N") << "0";
        QTest::newRow("flag number") << 2 << QJsonValue(1) << "0";
        QTest::newRow("flag null") << 2 << nulo << "null";
        QTest::newRow("handling M") << 3 << QJsonValue("M") << "1";
        QTest::newRow("handling T") << 3 << QJsonValue("T") << "2";
        // Handling gives 2 only for "T"; an empty text and a lower-case "t" both give 1.
        QTest::newRow("handling empty") << 3 << QJsonValue("") << "1";
        QTest::newRow("handling lower t") << 3 << QJsonValue("t") << "1";
        QTest::newRow("handling null") << 3 << nulo << "null";
    }
    void codeLetters()
    {
        QFETCH(int, funcao);
        QFETCH(QJsonValue, valor);
        QFETCH(QString, sql);
        const QString got = funcao == 0   ? JsonSqlStatusImplante(valor)
                            : funcao == 1 ? JsonSqlCiclicidade(valor)
                            : funcao == 2 ? JsonSqlFlagSim(valor)
                                          : JsonSqlManejo(valor);
        QCOMPARE(got, sql);
    }

    // ---- IATF downloads --------------------------------------------------------

    void iatfWritesWhatTheServiceSendsAndNothingElse()
    {
        seedLocal();
        const auto antes = fotografia(m_db->db());
        TDownloadLotesIatf d;
        d.Token = QStringLiteral("tok");
        // Kinds run lots, pre-lots, diagnosis-only lots whatever the order of the ticks.
        d.LotesApenasDg = {F::LoteApenasDg};
        d.PreLotes = {F::PreLoteIatf};
        d.Lotes = {F::LoteIatf, F::OutroLoteIatf};
        d.Executar();

        QStringList caminhos;
        for (const auto &r : m_service.requests)
            caminhos << r.path.mid(kBase.size()) + QLatin1Char('?') + r.query.toString();
        QCOMPARE(caminhos, QStringList({"/store/cargaLotesIatf.php?id_lote=7001", "/store/cargaLotesIatf.php?id_lote=7002",
                                        "/store/cargaPreLotesIatf.php?id_lote=7101",
                                        "/store/cargaLotesApenasDg.php?id_lote=7201"}));

        // Rows are only added, and only to the tables of the records: no queue,
        // protocol, memory or counter, and every local row as it was.
        const auto depois = fotografia(m_db->db());
        // Rows added per table; tables not listed must add none, since `value()` returns 0 for
        // them.
        const QMap<QString, int> novas{{"tb_lotes_iatf", 2}, {"tb_iatf1", 5}, {"tb_dg1", 3}, {"tb_iatf2", 1},
                                       {"tb_dg2", 1}, {"tb_iatf3", 1}, {"tb_dg3", 1}, {"tb_iatf4", 1},
                                       {"tb_dg4", 1}, {"tb_iatf5", 1}, {"tb_dg5", 1}, {"tb_animais_sem_origem", 1},
                                       {"tb_pre_lotes_iatf", 1}, {"tb_animais_pre_lote_iatf", 2},
                                       {"tb_lotes_apenas_dg", 1}, {"tb_ap_dg1", 2}, {"tb_ap_dg2", 1}};
        for (auto it = depois.begin(); it != depois.end(); ++it) {
            // Containment of the old set shows that no row was removed or changed.
            QVERIFY2(it.value().contains(antes.value(it.key())), qPrintable(it.key()));
            QCOMPARE(it.value().size() - antes.value(it.key()).size(), novas.value(it.key()));
        }

        // Element 1 of each first list carries the awkward texts and letter edges.
        QCOMPARE(escalar("SELECT nome_lote || '|' || id_fazenda || '|' || data_inseminacao FROM tb_lotes_iatf WHERE id = 7001"),
                 QVariant("Lote dAgua Fria 1|10|2026-03-10"));
        QCOMPARE(escalar("SELECT numero_animal || '|' || manejo || '|' || status_implante || '|' || ciclicidade || '|' || "
                       "presenca_bezerro || '|' || suplemento_p4 || '|' || descongelador_semen || '|' || ecc || '|' || "
                       "peso_animal_kg || '|' || produto_luteolise1 || '|' || produto_estimulo_folicular1 || '|' || "
                       "data_estimulo_folicular1 || '|' || obs_iatf FROM tb_iatf1 WHERE id_animal = 700101"),
                 QVariant("Mimosa dAvila 10|2|0|2|0|0|1|3.25|412.5|41|42|2026-03-01|Olho dagua racao 5"));
        // Storage classes: `id_raca` and `manejo` are stored as integers and `ecc` as a real, not
        // as text.
        QCOMPARE(escalar("SELECT typeof(id_raca) || typeof(ecc) || typeof(manejo) FROM tb_iatf1 WHERE id_animal = 700101"),
                 QVariant("integerrealinteger"));
        QCOMPARE(escalar("SELECT ecc_iatf || '|' || dg_prenhez || '|' || peso_animal_kg || '|' || obs FROM tb_dg1 "
                       "WHERE id_animal = 700101"),
                 QVariant("3.25|VC|412.5|Olho dagua racao 5"));
        // The previous pregnancy diagnosis carried into a later round.
        QCOMPARE(escalar("SELECT dg_prenhez_anterior FROM tb_dg4 WHERE id_animal = 700103"), QVariant("PN"));
        QCOMPARE(escalar("SELECT inseminada || '|' || numero_animal || '|' || obs FROM tb_animais_sem_origem WHERE id = 7001001"),
                 QVariant("1|Mimosa dAvila 10|Olho dagua racao 5"));
        QCOMPARE(escalar("SELECT id_lote || '|' || ciclicidade || '|' || peso_animal_kg FROM tb_animais_pre_lote_iatf "
                       "WHERE id_animal = 710101"),
                 QVariant("7101|2|412.5"));
        QCOMPARE(escalar("SELECT nome_lote || '|' || data_importacao FROM tb_pre_lotes_iatf WHERE id = 7101"),
                 QVariant("Pre-Lote Novilhas|2026-03-10"));
        QCOMPARE(escalar("SELECT numero_animal || '|' || dg_prenhez || '|' || peso_animal_kg FROM tb_ap_dg1 "
                       "WHERE id_animal = 720101"),
                 QVariant("Mimosa dAvila 10|VC|412.5"));
        QCOMPARE(escalar("SELECT dg_prenhez_anterior FROM tb_ap_dg2 WHERE id_animal = 720102"), QVariant("PN"));
    }

    // The pre-lot as downloaded opened in its register: the service's "eCG" shows as
    // "ECG", and "Gravar" with nothing changed stores "eCG" again.
    void downloadedPreLotSavedUnchanged()
    {
        QCOMPARE(baixar(PreLoteIatf, F::PreLoteIatf), QString());
        QCOMPARE(escalar("SELECT estimulo_folicular_final FROM tb_pre_lotes_iatf WHERE id = 7101"), QVariant("eCG"));
        TdmCombos combos;
        DialogScript dialogs;
        TfrmPreLotesIatfCadastro frm;
        frm.Operacao = 1;
        frm.IdLote = F::PreLoteIatf;
        frm.show();
        QCOMPARE(EscolhaMostrada::Texto(frm.pcProtocolo->rgEstimuloFolicularFinal), QStringLiteral("ECG"));
        QTest::mouseClick(frm.btnGravar, Qt::LeftButton);
        // Saving raises no message box.
        QCOMPARE(dialogs.texts(), QStringList());
        QCOMPARE(frm.ModalResult(), int(mrOk));
        // The register stores back the service's spelling, not the "ECG" it showed.
        QCOMPARE(escalar("SELECT estimulo_folicular_final FROM tb_pre_lotes_iatf WHERE id = 7101"), QVariant("eCG"));
    }

    // An element's lot id is written as it comes; a "value" holding other text
    // cannot change the statement; a null header without animals writes nothing.
    void iatfAnswerShapes()
    {
        // The 7002 answer gets a null `lote` header, and every other list in its data is set to
        // null.
        QJsonObject semNada = m_fix.lotesIatf[F::OutroLoteIatf];
        F::alterar(semNada, QString(), -1, QStringLiteral("lote"), QJsonValue::Null);
        QJsonObject dados = semNada.value("data").toObject();
        for (const QString &lista : dados.keys())
            if (lista != QLatin1String("lote"))
                dados.insert(lista, QJsonValue::Null);
        semNada.insert("data", dados);
        m_fix.lotesIatf[F::OutroLoteIatf] = semNada;
        // Element 2 of `tb_iatf1`'s list for lot 7001 gets text shaped like SQL as its breed id.
        F::alterar(m_fix.lotesIatf[F::LoteIatf], QStringLiteral("iatf1"), 1, QStringLiteral("id_raca"),
                   QStringLiteral("1); DROP TABLE tb_lotes_iatf; --"));
        TDownloadLotesIatf d;
        d.Token = QStringLiteral("tok");
        // 7002 runs first; its empty record must not stop 7001.
        d.Lotes = {F::OutroLoteIatf, F::LoteIatf};
        d.Executar();
        QCOMPARE(rowsOfRecord(LoteIatf, F::OutroLoteIatf), 0);
        // A single header, 7001's, shows both that the table still exists and that 7002 wrote
        // none.
        QCOMPARE(linhas(QStringLiteral("tb_lotes_iatf")), 1);
        QCOMPARE(linhas(QStringLiteral("tb_iatf1"), QStringLiteral("id_lote = 7001")), 3);
        // The text is stored verbatim as the value of the column.
        QCOMPARE(escalar("SELECT id_raca FROM tb_iatf1 WHERE id_animal = 700102"),
                 QVariant("1); DROP TABLE tb_lotes_iatf; --"));
        QCOMPARE(linhas(QStringLiteral("tb_iatf1"), QStringLiteral("id_lote = 7002")), 0);
    }

    // The window names the record being written and the list of its rows; the rows
    // are drawn at the pace of the progress (after every one when the interval is nil,
    // at the end of the list only when it is long) and the last one always.
    void progressShowsTheRecordAndItsRows_data()
    {
        // `intervalo` is the progress pace in milliseconds; `desenhosNoMeio` counts sub-bar values
        // strictly between 0 and the maximum.
        QTest::addColumn<int>("intervalo");
        QTest::addColumn<int>("desenhosNoMeio");
        QTest::newRow("every row") << 0 << 5; // iatf1 of both lots and dg1 of the first: 1 + 2 + 2
        QTest::newRow("long interval") << 3600000 << 0;
    }
    void progressShowsTheRecordAndItsRows()
    {
        QFETCH(int, intervalo);
        QFETCH(int, desenhosNoMeio);
        TListaLotesIatfFromWeb lista;
        lista.Token = QStringLiteral("tok");
        lista.IdFazenda = F::Fazenda;
        lista.IdEstacao = F::Estacao;
        lista.Executar();
        TRitmoProgresso::DefinirIntervaloMs(intervalo);
        TDownloadLotesIatf d;
        d.Token = QStringLiteral("tok");
        d.Lotes = {F::OutroLoteIatf, F::LoteIatf};
        // The progress window must already exist before the download runs.
        QVERIFY(frmProgress);
        int noMeio = 0;
        connect(frmProgress->pbSubOperation, &QProgressBar::valueChanged, this, [&noMeio](int valor) {
            // The final value equals the maximum and is not counted, so only intermediate drawings
            // add up.
            noMeio += valor > 0 && valor < frmProgress->pbSubOperation->maximum() ? 1 : 0;
        });
        d.Executar();
        // Restored before the comparisons so that a failed one does not leave the pace at a nil
        // interval.
        TRitmoProgresso::DefinirIntervaloMs(40);
        QCOMPARE(noMeio, desenhosNoMeio);
        // After the run the labels show the last record, 7001, and its last list, which had one
        // row; the main bar shows 2 of 2 records.
        QCOMPARE(frmProgress->lbOperation->text(), QStringLiteral("7001 - Lote dAgua Fria 1"));
        QCOMPARE(frmProgress->lbSubOperation->text(), QStringLiteral("Animais Sem Origem"));
        QCOMPARE(frmProgress->pbSubOperation->value(), 1);
        QCOMPARE(frmProgress->pbSubOperation->maximum(), 1);
        QCOMPARE(frmProgress->pbOperation->value(), 2);
        QCOMPARE(frmProgress->pbOperation->maximum(), 2);
    }

    void alreadyImportedStopsTheRun_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("lot") << int(LoteIatf) << "O Lote: [ 7001 ] já foi importado.";
        QTest::newRow("pre-lot") << int(PreLoteIatf) << "O Pré-Lote: [ 7101 ] já foi importado.";
        QTest::newRow("diagnosis-only lot") << int(LoteApenasDg) << "O Lote Apenas DG: [ 7201 ] já foi importado.";
        QTest::newRow("TETF pre-lot") << int(PreLoteTetf) << "O Pré-Lote: [ 8101 ] já foi importado.";
    }
    void alreadyImportedStopsTheRun()
    {
        QFETCH(int, tipo);
        QFETCH(QString, mensagem);
        const Execucao e = execucao(tipo);
        // Puts a header with the record's own id in place first, so the download finds it already
        // imported.
        m_db->exec(QStringLiteral("INSERT INTO %1(id, nome_lote) VALUES(%2, 'já aqui');").arg(e.tabela).arg(e.id));
        // The earlier record is downloaded before the refusal, and the refusal message is the
        // whole error.
        QCOMPARE(baixar(tipo, e.id, e.idAnterior), mensagem);
        QCOMPARE(linhas(e.anterior, QStringLiteral("id = %1").arg(e.idAnterior)), 1);
        // The refused record is not fetched.
        QCOMPARE(m_service.requests.size(), 1);
        // The one row is the header inserted above; nothing of the download was added.
        QCOMPARE(rowsOfRecord(tipo, e.id), 1);
    }

    // One record is one unit: a failure anywhere in it leaves nothing of it, the
    // record before it stays, and the retry is not refused as already imported.
    void failedRecordLeavesNothing_data()
    {
        // `indice` picks the edit: -1 a member of "data", -2 element 1 of `lista` replaced by
        // `valor`, -3 a member of the `lote` header, and 0 or more a member of that element.
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("lista");
        QTest::addColumn<int>("indice");
        QTest::addColumn<QString>("membro");
        QTest::addColumn<QJsonValue>("valor");
        QTest::addColumn<QString>("gatilho"); // table whose insert fails
        QTest::addColumn<QString>("mensagem");
        const QJsonValue fora(QJsonValue::Undefined);
        QTest::newRow("lot: id not a number in DG3") << int(LoteIatf) << "dg3" << 0 << "id_animal" << QJsonValue("x1")
                                                     << "" << "O membro \"id_animal\" do elemento 1 de \"dg3\" não é um número inteiro.";
        QTest::newRow("lot: member missing in the last list") << int(LoteIatf) << "sem_origem" << 0 << "obs" << fora << ""
                                                               << "O elemento 1 de \"sem_origem\" não contém o membro \"obs\".";
        QTest::newRow("lot: local id") << int(LoteIatf) << "iatf5" << 0 << "id_animal" << QJsonValue(-3) << ""
                                       << "não é um identificador do servidor (-3)";
        QTest::newRow("lot: id_lote null") << int(LoteIatf) << "iatf2" << 0 << "id_lote" << QJsonValue(QJsonValue::Null)
                                           << "" << "está nulo";
        QTest::newRow("lot: element not an object") << int(LoteIatf) << "dg2" << -2 << "" << QJsonValue(5) << ""
                                                     << "O elemento 1 de \"dg2\" não é um objeto (recebido número).";
        QTest::newRow("lot: a list missing") << int(LoteIatf) << "" << -1 << "dg5" << fora << ""
                                             << "O membro \"data\" não contém o membro \"dg5\".";
        QTest::newRow("lot: header member missing") << int(LoteIatf) << "" << -3 << "data_importacao" << fora << ""
                                                    << "O membro \"lote\" não contém o membro \"data_importacao\".";
        QTest::newRow("lot: header id past 32 bits") << int(LoteIatf) << "" << -3 << "id" << QJsonValue(4294967294.0) << ""
                                                     << "O membro \"id\" do membro \"lote\" está fora do intervalo de 32 bits (4294967294).";
        QTest::newRow("lot: farm past 32 bits") << int(LoteIatf) << "" << -3 << "id_fazenda" << QJsonValue(4294967297.0)
                                                << "" << "O membro \"id_fazenda\" do membro \"lote\" está fora do intervalo de 32 bits";
        // One past the largest signed 32-bit value, sent as text.
        QTest::newRow("lot: animal id past 32 bits") << int(LoteIatf) << "dg1" << 0 << "id_animal"
                                                     << QJsonValue("2147483648") << ""
                                                     << "O membro \"id_animal\" do elemento 1 de \"dg1\" está fora do intervalo de 32 bits";
        // One below the smallest signed 32-bit value.
        QTest::newRow("lot: bull past 32 bits") << int(LoteIatf) << "iatf1" << 0 << "id_touro" << QJsonValue(-2147483649.0)
                                                << "" << "está fora do intervalo de 32 bits (-2147483649)";
        // Animals without their lot would be orphans that fail every later download.
        QTest::newRow("lot: null header with animals") << int(LoteIatf) << "" << -1 << "lote" << QJsonValue(QJsonValue::Null)
                                                       << "" << "O membro \"lote\" está nulo, mas a lista";
        QTest::newRow("pre-lot: null header with animals") << int(PreLoteIatf) << "" << -1 << "pre_lote"
                                                           << QJsonValue(QJsonValue::Null) << ""
                                                           << "O membro \"pre_lote\" está nulo, mas a lista \"animais\"";
        QTest::newRow("diagnosis-only: null header with animals") << int(LoteApenasDg) << "" << -1 << "lote"
                                                                  << QJsonValue(QJsonValue::Null) << ""
                                                                  << "O membro \"lote\" está nulo, mas a lista";
        QTest::newRow("TETF lot: null header with animals") << int(LoteTetf) << "" << -1 << "lote"
                                                            << QJsonValue(QJsonValue::Null) << ""
                                                            << "O membro \"lote\" está nulo, mas a lista";
        // `gatilho` holds a table name here; every insert into it fails.
        QTest::newRow("lot: write fails in DG5") << int(LoteIatf) << "" << 0 << "" << fora << "tb_dg5" << "falha de teste";
        QTest::newRow("pre-lot: broken animal") << int(PreLoteIatf) << "animais" << 1 << "id_pre_lote"
                                                << QJsonValue(1.5) << "" << "não é um número inteiro";
        QTest::newRow("pre-lot: write fails") << int(PreLoteIatf) << "" << 0 << "" << fora << "tb_animais_pre_lote_iatf"
                                              << "falha de teste";
        QTest::newRow("diagnosis-only: broken animal") << int(LoteApenasDg) << "dg2" << 0 << "peso_animal"
                                                       << QJsonValue(QJsonObject{}) << "" << "não é um valor simples";
        QTest::newRow("diagnosis-only: header not an object") << int(LoteApenasDg) << "" << -1 << "lote"
                                                              << QJsonValue(QJsonArray{}) << "" << "não é um objeto";
        QTest::newRow("TETF lot: broken DG4") << int(LoteTetf) << "dg4" << 0 << "id_animal" << QJsonValue("abc") << ""
                                              << "não é um número inteiro";
        QTest::newRow("TETF lot: write fails") << int(LoteTetf) << "" << 0 << "" << fora << "tb_tedg3" << "falha de teste";
        QTest::newRow("TETF pre-lot: broken animal") << int(PreLoteTetf) << "animais" << 1 << "numero_registro" << fora
                                                     << "" << "não contém o membro \"numero_registro\"";
    }
    void failedRecordLeavesNothing()
    {
        QFETCH(int, tipo);
        QFETCH(QString, lista);
        QFETCH(int, indice);
        QFETCH(QString, membro);
        QFETCH(QJsonValue, valor);
        QFETCH(QString, gatilho);
        QFETCH(QString, mensagem);
        seedLocal();
        const Execucao e = execucao(tipo);
        // The answer served for this id is edited in place; `boa` keeps the unedited copy for the
        // retry.
        QJsonObject &resposta = respostas(tipo)[e.id];
        const QJsonObject boa = resposta;
        if (indice == -2) {
            QJsonObject dados = resposta.value("data").toObject();
            QJsonArray a = dados.value(lista).toArray();
            a.replace(0, valor);
            dados.insert(lista, a);
            resposta.insert("data", dados);
        } else if (indice == -3) {
            QJsonObject dados = resposta.value("data").toObject();
            QJsonObject lote = dados.value("lote").toObject();
            if (valor.isUndefined())
                lote.remove(membro);
            else
                lote.insert(membro, valor);
            dados.insert("lote", lote);
            resposta.insert("data", dados);
        } else if (!membro.isEmpty()) {
            F::alterar(resposta, lista, indice, membro, valor);
        }
        if (!gatilho.isEmpty())
            criarGatilho(QStringLiteral("CREATE TEMP TRIGGER falha BEFORE INSERT ON %1 "
                                      "BEGIN SELECT RAISE(ABORT, 'falha de teste'); END;")
                           .arg(gatilho));

        const auto antes = fotografia(m_db->db());
        const QString erro = baixar(tipo, e.id, e.idAnterior);
        QVERIFY2(erro.contains(mensagem), qPrintable(erro));
        // No header and no rows of the failed record remain.
        QCOMPARE(rowsOfRecord(tipo, e.id), 0);
        if (e.idAnterior)
            QCOMPARE(linhas(e.anterior, QStringLiteral("id = %1").arg(e.idAnterior)), 1);
        // Nothing else moved: every row before is still there.
        const auto depois = fotografia(m_db->db());
        for (auto it = antes.begin(); it != antes.end(); ++it)
            QVERIFY2(depois.value(it.key()).contains(it.value()), qPrintable(it.key()));

        // The retry of the mended record is not refused.
        m_db->exec(QStringLiteral("DROP TRIGGER IF EXISTS falha;"));
        // Restores the good answer; the retry runs without the earlier record.
        resposta = boa;
        QCOMPARE(baixar(tipo, e.id), QString());
        // More than one row means the header and at least one row were written.
        QVERIFY(rowsOfRecord(tipo, e.id) > 1);
    }

    // A row belongs to the record it came with: an answer whose row names another
    // lot (or pre-lot) is refused whole, naming the element, before anything is written.
    void rowOfAnotherRecordIsRefused_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("lista");
        QTest::addColumn<int>("indice");
        QTest::addColumn<QString>("membro");
        QTest::newRow("IATF lot") << int(LoteIatf) << "dg1" << 1 << "id_lote";
        QTest::newRow("IATF pre-lot") << int(PreLoteIatf) << "animais" << 0 << "id_pre_lote";
        QTest::newRow("diagnosis-only lot") << int(LoteApenasDg) << "dg2" << 0 << "id_lote";
        QTest::newRow("TETF lot") << int(LoteTetf) << "tetf1" << 1 << "id_lote";
        QTest::newRow("TETF lot, diagnosis") << int(LoteTetf) << "dg1" << 0 << "id_lote";
        QTest::newRow("TETF pre-lot") << int(PreLoteTetf) << "animais" << 0 << "id_pre_lote";
    }
    void rowOfAnotherRecordIsRefused()
    {
        QFETCH(int, tipo);
        QFETCH(QString, lista);
        QFETCH(int, indice);
        QFETCH(QString, membro);
        seedLocal();
        const Execucao e = execucao(tipo);
        QJsonObject &resposta = respostas(tipo)[e.id];
        const QJsonObject boa = resposta;
        // The row now names the next id. For the IATF lot the element 2 of "dg1" names 7002 while
        // the header is 7001.
        F::alterar(resposta, lista, indice, membro, QJsonValue(e.id + 1));

        const auto antes = fotografia(m_db->db());
        const QString erro = baixar(tipo, e.id);
        // The element number is 1-based; the header is named "pre_lote" for pre-lots and "lote"
        // otherwise.
        QCOMPARE(erro, QStringLiteral("O elemento %1 de \"%2\" pertence a outro registro: o membro \"%3\" traz %4, "
                                      "mas o membro \"%5\" é o %6.")
                           .arg(QString::number(indice + 1), lista, membro, QString::number(e.id + 1),
                                tipo == PreLoteIatf || tipo == PreLoteTetf ? QStringLiteral("pre_lote")
                                                                           : QStringLiteral("lote"),
                                QString::number(e.id)));
        // The whole snapshot is unchanged, so not even the header was written before the refusal.
        QCOMPARE(fotografia(m_db->db()), antes);

        resposta = boa;
        QCOMPARE(baixar(tipo, e.id), QString());
        QVERIFY(rowsOfRecord(tipo, e.id) > 1);
    }

    // The answer is read as its text, one list at a time: a text that is not whole
    // JSON refuses the record with nothing of it written; blanks, line breaks and
    // escaped names are read as the parser reads them.
    void answerTextIsReadWhole_data()
    {
        QTest::addColumn<QByteArray>("corpo");
        QTest::addColumn<QString>("mensagem"); // empty: written
        // A fresh fixture gives the unedited answer for lot 7001.
        const QJsonObject resposta = F().lotesIatf.value(F::LoteIatf);
        const QByteArray bom = QJsonDocument(resposta).toJson(QJsonDocument::Compact);
        QTest::newRow("compact") << bom << "";
        QTest::newRow("indented") << QJsonDocument(resposta).toJson(QJsonDocument::Indented) << "";
        QTest::newRow("escaped name") << QByteArray(bom).replace("\"data\"", "\"d\\u0061ta\"") << "";
        // Cut 40 bytes past the start of the "iatf1" name, inside that list.
        QTest::newRow("cut in a list") << bom.left(bom.indexOf("\"iatf1\"") + 40) << "não é um JSON válido";
        QTest::newRow("cut in the last list") << bom.left(bom.size() - 3) << "não é um JSON válido";
        QTest::newRow("brackets crossed") << QByteArray(bom).replace("\"iatf5\":[", "\"iatf5\":{") << "não é um JSON válido";
        QTest::newRow("text after the end") << bom + " x" << "não é um JSON válido";
        QTest::newRow("a list") << QByteArray("[1]") << "A resposta do servidor não é um objeto JSON.";
        QTest::newRow("empty") << QByteArray("") << "A resposta do servidor não é um objeto JSON.";
    }
    void answerTextIsReadWhole()
    {
        QFETCH(QByteArray, corpo);
        QFETCH(QString, mensagem);
        m_service.setRoute("GET", kBase + QStringLiteral("/store/cargaLotesIatf.php"), FakeWebService::Reply::json(corpo));
        const QString erro = baixar(LoteIatf, F::LoteIatf);
        if (mensagem.isEmpty()) {
            QCOMPARE(erro, QString());
            // 16 rows is the full record: see `rowsOfRecord`.
            QCOMPARE(rowsOfRecord(LoteIatf, F::LoteIatf), 16);
        } else {
            QVERIFY2(erro.contains(mensagem), qPrintable(erro));
            QCOMPARE(rowsOfRecord(LoteIatf, F::LoteIatf), 0);
        }
    }

    // The engine ending the transaction mid-record (a full disk, an I/O error) fails
    // the record as a whole; nothing of it is written in autocommit afterwards.
    void engineEndedUnitFailsWhole()
    {
        // Every insert into `tb_dg1` ends the whole transaction, not just the statement.
        criarGatilho(QStringLiteral("CREATE TEMP TRIGGER falha BEFORE INSERT ON tb_dg1 "
                                  "BEGIN SELECT RAISE(ROLLBACK, 'disco cheio'); END;"));
        // Lot 7002 runs first. It has no `tb_dg1` rows (the 3 added there belong to 7001), so the
        // trigger fires only within 7001.
        const QString erro = baixar(LoteIatf, F::LoteIatf, F::OutroLoteIatf);
        QVERIFY2(erro.contains(QStringLiteral("disco cheio")), qPrintable(erro));
        QCOMPARE(rowsOfRecord(LoteIatf, F::LoteIatf), 0);
        // 7002's header and its two first-round animals stay.
        QCOMPARE(rowsOfRecord(LoteIatf, F::OutroLoteIatf), 3);
        m_db->exec(QStringLiteral("DROP TRIGGER falha;"));
        QCOMPARE(baixar(LoteIatf, F::LoteIatf), QString());
        QCOMPARE(rowsOfRecord(LoteIatf, F::LoteIatf), 16);
    }

    // A request that fails ends the run before anything of that id is written.
    void failedRequestKeepsEarlierRecords()
    {
        // Without an answer for 7001 the fake service replies 404.
        m_fix.lotesIatf.remove(F::LoteIatf);
        const QString erro = baixar(LoteIatf, F::LoteIatf, F::OutroLoteIatf);
        QCOMPARE(erro, QStringLiteral("Erro na requisição: Status Code = 404"));
        QCOMPARE(rowsOfRecord(LoteIatf, F::OutroLoteIatf), 3);
        QCOMPARE(rowsOfRecord(LoteIatf, F::LoteIatf), 0);
    }

    // ---- TETF downloads --------------------------------------------------------

    void tetfWritesWhatTheServiceSends()
    {
        seedLocal();
        const auto antes = fotografia(m_db->db());
        TDownloadLotesTetf d;
        d.Token = QStringLiteral("tok");
        d.PreLotes = {F::PreLoteTetf};
        d.Lotes = {F::LoteTetf};
        d.Executar();
        // The lot is fetched before the pre-lot although `PreLotes` was filled first.
        QCOMPARE(m_service.requests.at(0).path, kBase + QStringLiteral("/store/cargaLotesTetf.php"));
        QCOMPARE(m_service.requests.at(1).path, kBase + QStringLiteral("/store/cargaPreLotesTetf.php"));

        const auto depois = fotografia(m_db->db());
        // Rows added per table by one TETF lot and one pre-lot; any other table must add none.
        const QMap<QString, int> novas{{"tb_lotes_tetf", 1}, {"tb_tetf1", 2}, {"tb_tedg1", 2}, {"tb_tetf2", 1},
                                       {"tb_tedg2", 1}, {"tb_tetf3", 1}, {"tb_tedg3", 1}, {"tb_tetf4", 1},
                                       {"tb_tedg4", 1}, {"tb_pre_lotes_tetf", 1}, {"tb_animais_pre_lote_tetf", 2}};
        for (auto it = depois.begin(); it != depois.end(); ++it) {
            QVERIFY2(it.value().contains(antes.value(it.key())), qPrintable(it.key()));
            QCOMPARE(it.value().size() - antes.value(it.key()).size(), novas.value(it.key()));
        }

        QCOMPARE(escalar("SELECT nome_lote || '|' || data_transferencia || '|' || dias_lib_touro FROM tb_lotes_tetf WHERE id = 8001"),
                 QVariant("Receptoras Marco|2026-03-10|30"));
        // Transfer rounds: the remark as sent (trimmed), the registry cleaned.
        QCOMPARE(escalar("SELECT numero_receptora || '|' || numero_registro || '|' || obs_tetf || '|' || status_implante "
                       "|| '|' || presenca_bezerro || '|' || descongelador_embriao || '|' || qualidade_embriao || '|' || "
                       "doppler || '|' || peso_animal_kg FROM tb_tetf1 WHERE id_animal = 800101"),
                 QVariant("Mimosa dAvila 10|Mimosa dAvila 10|Olho d'água: ração; 5%|0|0|1|A|1|412.5"));
        // The sex of the pregnancy is text in DG1 as in DG2 to DG4; DG1 keeps its
        // remark and its registry as sent, the later rounds clean the remark.
        QCOMPARE(escalar("SELECT sexo_prenhez || '|' || obs || '|' || numero_registro || '|' || dg_prenhez FROM tb_tedg1 "
                       "WHERE id_animal = 800101"),
                 QVariant("F|Olho d'água: ração; 5%|Mimosa d'Ávila; 10%|VC"));
        QCOMPARE(escalar("SELECT sexo_prenhez || '|' || obs || '|' || dg_prenhez_anterior FROM tb_tedg3 "
                       "WHERE id_animal = 800102"),
                 QVariant("F|Olho dagua racao 5|PN"));
        QCOMPARE(escalar("SELECT ciclicidade || '|' || id_lote || '|' || numero_registro FROM tb_animais_pre_lote_tetf "
                       "WHERE id_animal = 810101"),
                 QVariant("2|8101|Mimosa dAvila 10"));
        QCOMPARE(escalar("SELECT dose_gnrh || '|' || data_gnrh FROM tb_pre_lotes_tetf WHERE id = 8101"),
                 QVariant("2.5|2026-03-10"));
    }

    void tetfSexAsNumberOrNull_data()
    {
        QTest::addColumn<QJsonValue>("sexo");
        QTest::addColumn<QVariant>("guardado");
        // Numbers and digit texts come back as integers; other text is stored as sent, quote
        // included.
        QTest::newRow("number") << QJsonValue(1) << QVariant(qlonglong(1));
        QTest::newRow("digits as text") << QJsonValue("2") << QVariant(qlonglong(2));
        QTest::newRow("letter with a quote") << QJsonValue("M'") << QVariant("M'");
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << QVariant();
    }
    void tetfSexAsNumberOrNull()
    {
        QFETCH(QJsonValue, sexo);
        QFETCH(QVariant, guardado);
        F::alterar(m_fix.lotesTetf[F::LoteTetf], QStringLiteral("dg1"), 1, QStringLiteral("sexo_prenhez"), sexo);
        QCOMPARE(baixar(LoteTetf, F::LoteTetf), QString());
        const QVariant v = escalar("SELECT sexo_prenhez FROM tb_tedg1 WHERE id_animal = 800102");
        QCOMPARE(v.isNull(), guardado.isNull());
        if (!guardado.isNull())
            QCOMPARE(v.toString(), guardado.toString());
    }

    // ---- animals for checking ---------------------------------------------------

    void checkingAnimals()
    {
        TListaLotesConferenciaFromWeb lista;
        lista.Token = QStringLiteral("tok");
        lista.IdFazenda = F::Fazenda;
        lista.IdEstacao = F::Estacao;
        lista.Executar();
        // Season 2 of the same farm goes; another farm's rows stay.
        m_db->exec(QStringLiteral(
            "INSERT INTO tb_animais_conferencia(id_animal, tipo_lote, id_lote, id_fazenda, id_estacao_monta, numero_animal) "
            "VALUES(5001, 1, 50, 10, 2, 'velho'), (5002, 2, 51, 11, 2, 'outra fazenda'), (9002, 1, 7001, 10, 1, 'antes');"));

        TDownloadAnimaisConferencia d;
        d.Token = QStringLiteral("tok");
        d.LotesIatf = {F::LoteIatf};
        d.LotesTetf = {F::LoteTetf};
        d.Executar();
        // Request 0 was the list, so the download's requests start at index 1.
        QCOMPARE(m_service.requests.at(1).path, kBase + QStringLiteral("/store/cargaAnimaisConferenciaIatf.php"));
        QCOMPARE(m_service.requests.at(1).query.toString(), QStringLiteral("id_lote=7001"));
        QCOMPARE(m_service.requests.at(2).path, kBase + QStringLiteral("/store/cargaAnimaisConferenciaTetf.php"));

        const QString todos = QStringLiteral(
            "SELECT group_concat(id_animal || ':' || tipo_lote || ':' || id_lote || ':' || numero_animal || ':' || "
            "coalesce(numero_registro, '-') || ':' || coalesce(numero_sisbov, '-'), ' ') "
            "FROM (SELECT * FROM tb_animais_conferencia ORDER BY id_animal, tipo_lote)");
        // 5001 (same farm, season 2) is gone, 5002 of another farm stays, 9002 is rewritten for
        // lot 7001, and 9001 has one row per kind of lot.
        const QVariant esperado(QStringLiteral("5002:2:51:outra fazenda:-:- 9001:1:7001:Mimosa dAvila:-:- "
                                               "9001:2:8001:R1:RG-9001:- 9002:1:7001:102:-:-"));
        QCOMPARE(escalar(todos), esperado);

        // Again: one row per animal and kind of lot.
        TDownloadAnimaisConferencia denovo;
        denovo.Token = QStringLiteral("tok");
        denovo.LotesIatf = {F::LoteIatf};
        // Only the IATF lot is run again; the TETF row from the first run stays, and no IATF row
        // is doubled.
        denovo.Executar();
        QCOMPARE(escalar(todos), esperado);
    }

    void checkingAnimalsFailureKeepsTheLot_data()
    {
        QTest::addColumn<QString>("membro");
        QTest::addColumn<QJsonValue>("valor");
        QTest::addColumn<QString>("gatilho");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("pessoa null") << "id_pessoa" << QJsonValue(QJsonValue::Null) << "" << "está nulo";
        QTest::newRow("no animais") << "animais" << QJsonValue(QJsonValue::Undefined) << ""
                                    << "não contém o membro \"animais\"";
        QTest::newRow("write fails") << "" << QJsonValue(QJsonValue::Undefined)
                                     << "RAISE(ABORT, 'falha de teste')" << "falha de teste";
    }
    void checkingAnimalsFailureKeepsTheLot()
    {
        QFETCH(QString, membro);
        QFETCH(QJsonValue, valor);
        QFETCH(QString, gatilho);
        QFETCH(QString, mensagem);
        m_db->exec(QStringLiteral(
            "INSERT INTO tb_downloads_conferencia(id_lote, tipo, id_fazenda, id_estacao, nome_lote) "
            "VALUES(7001, 1, 10, 1, 'a'), (8001, 2, 10, 1, 'b');"
            "INSERT INTO tb_animais_conferencia(id_animal, tipo_lote, id_lote, id_fazenda, id_estacao_monta, numero_animal) "
            "VALUES(9001, 2, 8001, 10, 1, 'antes'), (5001, 1, 50, 10, 2, 'outra estação');"));
        // For "animais" the list is removed from the answer; other members are changed in element
        // 1 of that list.
        if (membro == QLatin1String("animais"))
            F::alterar(m_fix.conferenciaTetf[F::LoteTetf], QString(), -1, membro, valor);
        else if (!membro.isEmpty())
            F::alterar(m_fix.conferenciaTetf[F::LoteTetf], QStringLiteral("animais"), 0, membro, valor);
        if (!gatilho.isEmpty())
            criarGatilho(QStringLiteral("CREATE TEMP TRIGGER falha BEFORE INSERT ON tb_animais_conferencia "
                                      "WHEN NEW.tipo_lote = 2 BEGIN SELECT %1; END;")
                           .arg(gatilho));
        TDownloadAnimaisConferencia d;
        d.Token = QStringLiteral("tok");
        d.LotesIatf = {F::LoteIatf};
        d.LotesTetf = {F::LoteTetf};
        const QString erro = failureOf([&] { d.Executar(); });
        QVERIFY2(erro.contains(mensagem), qPrintable(erro));
        // The IATF lot before is done (and dropped season 2); the TETF lot's row is as it was.
        QCOMPARE(linhas(QStringLiteral("tb_animais_conferencia"), QStringLiteral("tipo_lote = 1")), 2);
        // The TETF lot's old row survives the failed write as it was.
        QCOMPARE(escalar("SELECT numero_animal FROM tb_animais_conferencia WHERE id_animal = 9001 AND tipo_lote = 2"),
                 QVariant("antes"));
    }
};

QTEST_MAIN(tst_Downloads)
#include "tst_Downloads.moc"
