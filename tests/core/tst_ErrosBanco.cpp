/*
 * Tests that database failures reach the user in Portuguese: a text saying what could not be done
 * (read, save, delete) and why, then kDoBanco and SQLite's own text. falhasReaisChegamEmPortugues
 * causes real failures — another connection holding locks, a read-only file, a page limit, a
 * trigger, an overwritten file — on each write path. It checks the message, that no transaction is
 * left open and that nothing was written, then that a later save works. cadaCodigoTemSuaMensagem
 * feeds built QSqlError values to MensagemErroBanco and RaiseErroBanco, acaoDoComando checks how
 * SQL text picks the action, and the last case fails a DG opening through the lot operations
 * window.
 */
#include "core/ComandoPreparado.h"
#include "core/DataModuleCombos.h"
#include "core/DataModuleMain.h"
#include "core/ZeosQuery.h"
#include "diagnosis/AberturaDg.h"
#include "iatf/diagnosis/ControleIatfDg.h"
#include "iatf/lots/OperacoesLotesIatf.h"
#include "platform/Clock.h"
#include "platform/DateEdit.h"
#include "platform/ErrosBanco.h"
#include "platform/Exceptions.h"
#include "platform/SqlDataSet.h"
#include "support/DialogScript.h"
#include "support/Falhas.h"
#include "support/FreshDatabase.h"
#include "support/ModalScript.h"

#include <QFile>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

#include <memory>
#include <unistd.h>

namespace {
// Joins the user's text to the database's text; every expected message below is built as text +
// kDoBanco + database text.
const QString kDoBanco = QStringLiteral("\r\rMensagem do banco de dados: ");
// The reason shown for both the busy and the locked codes.
const QString kOcupado = QStringLiteral(
    "outro programa está usando o banco de dados. Feche o outro programa e tente novamente.");

// Another program on the same file: it takes the whole file, or keeps a read open so no COMMIT can finish.
class OutroPrograma
{
public:
    // Its own named connection to the same file, with no busy wait, so its lock requests fail at
    // once instead of blocking; qFatal ends the run if it cannot open.
    explicit OutroPrograma(const QString &path)
    {
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("tst_outro_programa"));
        m_db.setDatabaseName(path);
        m_db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
        if (!m_db.open())
            qFatal("second connection: %s", qPrintable(m_db.lastError().text()));
    }
    // Rolls back any held lock, then drops the last handle before removeDatabase, because Qt warns
    // when a connection still in use is removed.
    ~OutroPrograma()
    {
        liberar();
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("tst_outro_programa"));
    }
    // An exclusive transaction keeps every other connection from reading or writing.
    void exclusivo() { exec(QStringLiteral("BEGIN EXCLUSIVE")); }
    // A deferred transaction plus one read holds a shared lock until liberar, so other connections
    // can run statements but no COMMIT can finish.
    void lendo()
    {
        exec(QStringLiteral("BEGIN"));
        exec(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    }
    // The result is ignored: with no open transaction the ROLLBACK simply fails.
    void liberar() { QSqlQuery(m_db).exec(QStringLiteral("ROLLBACK")); }

private:
    // For a SELECT, next() is what actually runs the read and takes the lock; any failure ends the
    // run.
    void exec(const QString &sql)
    {
        QSqlQuery q(m_db);
        if (!q.exec(sql) || (q.isSelect() && !q.next()))
            qFatal("second connection: %s", qPrintable(q.lastError().text()));
    }
    QSqlDatabase m_db;
};

// The scratch table of these tests, with the kinds of rule the schema uses.
const char *kItens = "CREATE TABLE tst_itens (id INTEGER PRIMARY KEY, codigo TEXT UNIQUE, nome TEXT NOT NULL, "
                     "peso REAL CHECK (peso >= 0))";
// Written first on every write path, so a failing second statement must also undo this row; the
// count check after each case proves it.
const QString kPrimeiro = QStringLiteral("INSERT INTO tst_itens (id, codigo, nome, peso) VALUES (1, 'A', 'a', 1)");
// A valid row; it fails only because of the cause set up for the case.
const QString kSegundo = QStringLiteral("INSERT INTO tst_itens (id, codigo, nome, peso) VALUES (2, 'B', 'b', 1)");
} // namespace

class TestErrosBanco : public QObject
{
    Q_OBJECT
    std::unique_ptr<TdmCombos> combos;

private Q_SLOTS:
    // Undoes the fixed clock and the combos module that the last case sets.
    void cleanup()
    {
        Clock::clearFixed();
        combos.reset();
    }
    void falhasReaisChegamEmPortugues_data();
    void falhasReaisChegamEmPortugues();
    void cadaCodigoTemSuaMensagem_data();
    void cadaCodigoTemSuaMensagem();
    void acaoDoComando_data();
    void acaoDoComando();
    void aberturaDoDgComOBancoOcupadoMostraOErroENaoGrava();
};

// causa picks the setup, caminho the code path, comando the second statement, esperado the user
// text, and doBanco the database text.
void TestErrosBanco::falhasReaisChegamEmPortugues_data()
{
    QTest::addColumn<QString>("causa");
    QTest::addColumn<QString>("caminho");
    QTest::addColumn<QString>("comando");
    QTest::addColumn<QString>("esperado");
    QTest::addColumn<QString>("doBanco");

    const QString gravar = QStringLiteral("Não foi possível gravar os dados: ");
    const QString locked = QStringLiteral("database is locked");
    // With exclusivo even the first statement fails; with lendo the statements run and only the
    // COMMIT is refused.
    QTest::newRow("busy: a statement of a unit") << "exclusivo" << "unidade" << kSegundo << gravar + kOcupado << locked;
    QTest::newRow("busy: the unit's COMMIT") << "lendo" << "unidade" << kSegundo << gravar + kOcupado << locked;
    QTest::newRow("busy: COMMIT of pending statements") << "lendo" << "pendente" << kSegundo << gravar + kOcupado
                                                        << locked;
    QTest::newRow("busy: a statement committed at once") << "lendo" << "comando" << kSegundo << gravar + kOcupado
                                                         << locked;
    QTest::newRow("busy: a prepared statement") << "exclusivo" << "preparado" << kSegundo << gravar + kOcupado
                                                << locked;
    // The list and connection paths run no command of their own, so comando stays empty.
    QTest::newRow("busy: a list") << "exclusivo" << "lista" << QString()
                                  << QStringLiteral("Não foi possível ler os dados: ") + kOcupado << locked;
    QTest::newRow("busy: a delete") << "exclusivo" << "exclusao" << QStringLiteral("DELETE FROM tst_itens")
                                    << QStringLiteral("Não foi possível excluir os dados: ") + kOcupado << locked;
    QTest::newRow("read-only file")
        << "somente leitura" << "unidade" << kSegundo
        << gravar + "o banco de dados está protegido contra gravação. Verifique se o arquivo do banco de dados e a "
                    "pasta dele permitem gravação e tente novamente."
        << "attempt to write a readonly database";
    // The page limit is set to the file's current size, so a 400000-character value cannot fit;
    // the database text ends with TdmMain::TransactionLostMessage after a \r.
    QTest::newRow("disk full") << "cheio" << "unidade"
                               << "INSERT INTO tst_itens (id, codigo, nome, peso) VALUES (2, 'B', "
                                  "hex(randomblob(200000)), 1)"
                               << gravar + "o disco está cheio. Libere espaço no disco e tente novamente."
                               << "database or disk is full\r" + TdmMain::TransactionLostMessage();
    const QString recusado = QStringLiteral("O registro não pôde ser gravado porque %1. Confira os dados e tente "
                                            "novamente.");
    // The trigger's RAISE text becomes the database text as it stands.
    QTest::newRow("trigger raises") << "gatilho" << "unidade" << kSegundo
                                    << recusado.arg(QStringLiteral("uma regra do banco de dados o recusou"))
                                    << "falha de teste";
    // An empty cause needs no setup: the schema's own rule refuses the row.
    QTest::newRow("unique")
        << "" << "unidade" << "INSERT INTO tst_itens (id, codigo, nome, peso) VALUES (2, 'A', 'b', 1)"
        << recusado.arg(QStringLiteral("já existe um registro com os mesmos dados"))
        << "UNIQUE constraint failed: tst_itens.codigo";
    // SQLite reports a duplicate primary key as a UNIQUE failure, so it gets the same user text as
    // the unique column.
    QTest::newRow("primary key") << "" << "unidade"
                                 << "INSERT INTO tst_itens (id, codigo, nome, peso) VALUES (1, 'B', 'b', 1)"
                                 << recusado.arg(QStringLiteral("já existe um registro com os mesmos dados"))
                                 << "UNIQUE constraint failed: tst_itens.id";
    QTest::newRow("not null") << "" << "unidade"
                              << "INSERT INTO tst_itens (id, codigo, nome, peso) VALUES (2, 'B', NULL, 1)"
                              << recusado.arg(QStringLiteral("falta um dado obrigatório"))
                              << "NOT NULL constraint failed: tst_itens.nome";
    QTest::newRow("check") << "" << "unidade"
                           << "INSERT INTO tst_itens (id, codigo, nome, peso) VALUES (2, 'B', 'b', -1)"
                           << recusado.arg(QStringLiteral("um dos dados tem um valor que não é permitido"))
                           << "CHECK constraint failed: peso >= 0";
    const QString danificado = QStringLiteral("o arquivo do banco de dados está danificado ou não é um banco de "
                                              "dados válido. Restaure uma cópia de segurança (backup) do banco de "
                                              "dados.");
    // The file is overwritten with 'x' bytes, so both reading a list and reconnecting find no
    // database.
    QTest::newRow("not a database: a list") << "lixo" << "lista" << QString()
                                            << QStringLiteral("Não foi possível ler os dados: ") + danificado
                                            << "file is not a database";
    QTest::newRow("not a database: the connection")
        << "lixo" << "conexao" << QString()
        << QStringLiteral("Erro ao conectar na base de dados\r\rNão foi possível abrir o banco de dados: ")
               + danificado
        << "file is not a database";
}

// Each failure made for real on the program's connection: the user reads what could not
// be done and what to do, SQLite's text follows; nothing of the operation is written and,
// once the cause is gone, the next save works on the same connection.
void TestErrosBanco::falhasReaisChegamEmPortugues()
{
    QFETCH(QString, causa);
    QFETCH(QString, caminho);
    QFETCH(QString, comando);
    QFETCH(QString, esperado);
    QFETCH(QString, doBanco);
    FreshDatabase fx;
    fx.exec(QString::fromLatin1(kItens));
    // The program waits 5 s for a busy file; the failure is what is tested here, not the wait.
    fx.exec(QStringLiteral("PRAGMA busy_timeout = 0"));
    // Made for every row, but it locks only for the exclusivo and lendo causes.
    auto outro = std::make_unique<OutroPrograma>(fx.path());
    QByteArray original;

    if (causa == QLatin1String("exclusivo")) {
        outro->exclusivo();
    } else if (causa == QLatin1String("lendo")) {
        outro->lendo();
    } else if (causa == QLatin1String("somente leitura")) {
        // Removes every write bit and reconnects, so the program's connection opens the file
        // without write access.
        QVERIFY(QFile::setPermissions(fx.path(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        dmMain->Disconnect();
        dmMain->Connect();
        // File modes do not bind root: the engine's own read-only switch refuses writes the same way.
        if (geteuid() == 0)
            fx.exec(QStringLiteral("PRAGMA query_only = ON"));
    } else if (causa == QLatin1String("cheio")) {
        // Caps the file at its current page count so no insert can grow it.
        const QString paginas = fx.scalar(QStringLiteral("PRAGMA page_count")).toString();
        fx.exec(QStringLiteral("PRAGMA max_page_count = ") + paginas);
    } else if (causa == QLatin1String("gatilho")) {
        // Fires only for id 2, so kPrimeiro succeeds and the second statement is refused.
        criarGatilho(fx, QStringLiteral("CREATE TEMP TRIGGER tst_falha BEFORE INSERT ON tst_itens WHEN NEW.id = 2 "
                                        "BEGIN SELECT RAISE(ABORT, 'falha de teste'); END"));
    } else if (causa == QLatin1String("lixo")) {
        QFile f(fx.path());
        QVERIFY(f.open(QIODevice::ReadWrite));
        // Kept so the damaged file can be put back afterwards.
        original = f.readAll();
        // Overwritten in place, under the open connection, as a damaged disk or a stray program would.
        QVERIFY(f.seek(0));
        f.write(QByteArray(original.size(), 'x'));
        f.close();
    }

    // The same query object is reused for the final save, showing it still works after the
    // failure.
    TZeosQuery q;
    // Each path writes the two statements through a different API: a transaction object,
    // statements without commit and then Commit, both statements in one ExecSQL, a prepared
    // statement, a list, a runnable delete, or a reconnect.
    const QString mensagem = erroDe([&] {
        if (caminho == QLatin1String("unidade")) {
            TTransaction unidade;
            q.SQL = kPrimeiro;
            q.ExecSQL();
            q.SQL = comando;
            q.ExecSQL();
            unidade.Commit();
        } else if (caminho == QLatin1String("pendente")) {
            q.SQL = kPrimeiro;
            q.ExecSQLNoCommit();
            q.SQL = comando;
            q.ExecSQLNoCommit();
            q.Commit();
        } else if (caminho == QLatin1String("comando")) {
            q.SQL = kPrimeiro + QLatin1Char(';') + comando;
            q.ExecSQL();
        } else if (caminho == QLatin1String("preparado")) {
            TTransaction unidade;
            TComandoPreparado preparado(
                QStringLiteral("INSERT INTO tst_itens (id, codigo, nome, peso) VALUES (?, ?, ?, 1)"));
            // Under the exclusive lock, even this single insert of id 1 fails.
            preparado.Executar({1, QStringLiteral("A"), QStringLiteral("a")});
            unidade.Commit();
        } else if (caminho == QLatin1String("lista")) {
            SqlDataSet lista(QStringLiteral("SELECT * FROM tst_itens"));
            lista.Open();
        } else if (caminho == QLatin1String("exclusao")) {
            TSqlRunnable r;
            r.Run(comando);
        } else if (caminho == QLatin1String("conexao")) {
            dmMain->Disconnect();
            dmMain->Connect();
        }
    });
    // The message caught must be the user text, the separator and the database text, in that
    // order.
    QCOMPARE(mensagem, esperado + kDoBanco + doBanco);
    // The failure must leave no transaction open on the program's connection.
    QCOMPARE(dmMain->TransactionDepth(), 0);

    // The cause goes away: the other program closes, the file is writable again, the trigger is dropped,
    // the backup is put back.
    outro.reset();
    if (causa == QLatin1String("somente leitura")) {
        // Gives the owner write access back and reconnects so the connection can write again.
        QVERIFY(QFile::setPermissions(fx.path(), QFile::ReadOwner | QFile::WriteOwner));
        dmMain->Disconnect();
        dmMain->Connect();
    } else if (causa == QLatin1String("cheio")) {
        // Raises the page limit far above the file's size.
        fx.exec(QStringLiteral("PRAGMA max_page_count = 1000000"));
    } else if (causa == QLatin1String("gatilho")) {
        fx.exec(QStringLiteral("DROP TRIGGER tst_falha"));
    } else if (causa == QLatin1String("lixo")) {
        QFile f(fx.path());
        QVERIFY(f.open(QIODevice::ReadWrite));
        f.write(original);
        f.close();
        // The failed reconnect left the program without a connection, so it connects again now
        // that the file is valid.
        if (caminho == QLatin1String("conexao"))
            dmMain->Connect();
    }
    // Nothing of kPrimeiro or of the failed command reached the table.
    QCOMPARE(fx.count(QStringLiteral("tst_itens")), 0);

    {
        // A new save on the same connection and the same query must commit normally.
        TTransaction unidade;
        q.SQL = QStringLiteral("INSERT INTO tst_itens (id, codigo, nome, peso) VALUES (10, 'Z', 'z', 1)");
        q.ExecSQL();
        unidade.Commit();
    }
    // Reconnects before reading, then expects only row 10 in the table.
    dmMain->Disconnect();
    dmMain->Connect();
    QCOMPARE(fx.rows(QStringLiteral("SELECT id FROM tst_itens")), QStringList{"10"});
}

void TestErrosBanco::cadaCodigoTemSuaMensagem_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("acao");
    QTest::addColumn<QString>("esperado");
    // The actions are passed as ints so they fit the data columns.
    const int gravar = int(AcaoBanco::Gravar), excluir = int(AcaoBanco::Excluir), ler = int(AcaoBanco::Ler);
    // Codes are given as strings, the form QSqlError::nativeErrorCode holds them; as the row names
    // show, extended codes such as 517 and 1544 get the text of their family.
    QTest::newRow("SQLITE_BUSY_SNAPSHOT") << "517" << "database is locked" << gravar
                                          << "Não foi possível gravar os dados: " + kOcupado + kDoBanco
                                                 + "database is locked";
    QTest::newRow("SQLITE_LOCKED") << "6" << "database table is locked" << excluir
                                   << "Não foi possível excluir os dados: " + kOcupado + kDoBanco
                                          + "database table is locked";
    QTest::newRow("SQLITE_IOERR_WRITE")
        << "778" << "disk I/O error" << gravar
        << "Não foi possível gravar os dados: houve um erro de leitura ou gravação no disco. Verifique se o disco "
           "está conectado e funcionando e tente novamente."
               + kDoBanco + "disk I/O error";
    QTest::newRow("SQLITE_CORRUPT") << "11" << "database disk image is malformed" << ler
                                    << "Não foi possível ler os dados: o arquivo do banco de dados está danificado "
                                       "ou não é um banco de dados válido. Restaure uma cópia de segurança (backup) "
                                       "do banco de dados."
                                           + kDoBanco + "database disk image is malformed";
    QTest::newRow("SQLITE_CANTOPEN") << "14" << "unable to open database file" << gravar
                                     << "Não foi possível gravar os dados: o arquivo do banco de dados não pôde ser "
                                        "aberto. Verifique se o arquivo e a pasta dele existem e permitem gravação e "
                                        "tente novamente."
                                            + kDoBanco + "unable to open database file";
    QTest::newRow("SQLITE_READONLY_DIRECTORY") << "1544" << "attempt to write a readonly database" << gravar
                                               << "Não foi possível gravar os dados: o banco de dados está protegido "
                                                  "contra gravação. Verifique se o arquivo do banco de dados e a pasta "
                                                  "dele permitem gravação e tente novamente."
                                                      + kDoBanco + "attempt to write a readonly database";
    // The same foreign key code gives different user texts for a save and for a delete.
    QTest::newRow("foreign key on a save") << "787" << "FOREIGN KEY constraint failed" << gravar
                                           << "O registro não pôde ser gravado porque ele se refere a um registro que "
                                              "não existe. Confira os dados e tente novamente."
                                                  + kDoBanco + "FOREIGN KEY constraint failed";
    QTest::newRow("foreign key on a delete") << "787" << "FOREIGN KEY constraint failed" << excluir
                                             << "O registro não pôde ser excluído porque outros registros dependem "
                                                "dele. Confira os dados e tente novamente."
                                                    + kDoBanco + "FOREIGN KEY constraint failed";
    // A code with no text of its own gets a generic prefix followed by the database text alone,
    // without kDoBanco.
    QTest::newRow("another error keeps the database's text") << "1" << "no such table: tb_x" << ler
                                                             << "Erro no banco de dados ao ler os dados: no such "
                                                                "table: tb_x";
    // With neither code nor database text, the driver's own text is what the user reads.
    QTest::newRow("the driver's own failure") << "" << "" << gravar
                                              << "Erro no banco de dados ao gravar os dados: Parameter count mismatch";
}

// The codes a test cannot bring about on this machine (a failing disk, a damaged page).
void TestErrosBanco::cadaCodigoTemSuaMensagem()
{
    QFETCH(QString, codigo);
    QFETCH(QString, texto);
    QFETCH(int, acao);
    QFETCH(QString, esperado);
    // With a database text present, the driver text "Unable to fetch row" must not appear in the
    // result; without one, "Parameter count mismatch" must.
    const QString doDriver =
        texto.isEmpty() ? QStringLiteral("Parameter count mismatch") : QStringLiteral("Unable to fetch row");
    const QSqlError erro(doDriver, texto, QSqlError::StatementError, codigo);
    // The function that returns the text and the one that throws it must agree.
    QCOMPARE(MensagemErroBanco(erro, AcaoBanco(acao)), esperado);
    QCOMPARE(erroDe([&] { RaiseErroBanco(erro, AcaoBanco(acao)); }), esperado);
}

// The action is read from the first keyword after whitespace and comments, in any case: SELECT and
// WITH read, DELETE deletes, anything else, COMMIT included, saves.
void TestErrosBanco::acaoDoComando_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<int>("acao");
    QTest::newRow("select") << "SELECT * FROM tb_lotes_iatf" << int(AcaoBanco::Ler);
    QTest::newRow("with, after a comment") << "-- lista\n  /* dos lotes */ with x AS (SELECT 1) SELECT * FROM x"
                                           << int(AcaoBanco::Ler);
    QTest::newRow("delete in lower case") << "\n delete from tb_lotes_iatf" << int(AcaoBanco::Excluir);
    QTest::newRow("update") << "UPDATE tb_lotes_iatf SET nome_lote = 'x'" << int(AcaoBanco::Gravar);
    QTest::newRow("commit") << "COMMIT" << int(AcaoBanco::Gravar);
}

void TestErrosBanco::acaoDoComando()
{
    QFETCH(QString, sql);
    QFETCH(int, acao);
    QCOMPARE(int(AcaoDoComando(sql)), acao);
}

// Lot 501 has DG1 done on animal -4 and DG2 on -6. Another program holds the database while
// the user confirms the DG2 date: the "Erro" box says so in Portuguese and nothing is written;
// once it lets go, the same button opens the round.
void TestErrosBanco::aberturaDoDgComOBancoOcupadoMostraOErroENaoGrava()
{
    // Lot 501 on farm 10 with one DG1 row, one DG2 row and a pending DG2 upload; no busy wait, so
    // the lock fails at once.
    FreshDatabase db;
    db.exec(QStringLiteral(
        "INSERT INTO tb_fazendas(id, nome_fazenda) VALUES(10, 'FAZENDA BOA VISTA');"
        "INSERT INTO tb_estacoes_monta(id, nome_estacao) VALUES(1, 'ESTAÇÃO 2024/2025');"
        "INSERT INTO tb_tecnicos(id, nome_tecnico) VALUES(4, 'ANA');"
        "INSERT INTO tb_lotes_iatf(id, nome_lote, id_fazenda, id_estacao_monta, origem_pre_lote, data_lib_touro) "
        "VALUES(501, 'LOTE VACAS', 10, 1, 0, '2025-03-10');"
        "INSERT INTO tb_dg1(id_animal, id_lote, data_dg) VALUES(-4, 501, '2025-04-01');"
        "INSERT INTO tb_dg2(id_animal, id_lote, data_dg) VALUES(-6, 501, '2025-05-20');"
        "INSERT INTO tb_uploads_iatf(id_lote, id_operacao, nome_operacao, status_upload) VALUES (501, 4, 'DG2', 0);"));
    db.exec(QStringLiteral("PRAGMA busy_timeout = 0"));
    combos = std::make_unique<TdmCombos>();
    // A fixed clock keeps the stored dates and checks repeatable.
    Clock::setFixed(QDateTime(QDate(2025, 6, 15), QTime(10, 30)));
    // Snapshot of the DG2 rows and the upload queue, compared after the failure to prove nothing
    // was written.
    const auto tudo = [&] {
        return db.rows(QStringLiteral("SELECT 'dg2', id_animal, data_dg FROM tb_dg2 UNION ALL "
                                      "SELECT 'fila', id_lote, nome_operacao FROM tb_uploads_iatf ORDER BY 1, 2"));
    };
    const QStringList antes = tudo();

    // Loads the lot's summary row, which the window needs before it is shown.
    SqlDataSet lista(QStringLiteral("SELECT * FROM view_resumo_lotes_iatf WHERE id_lote = :id"));
    lista.SetParam(QStringLiteral("id"), 501);
    lista.Open();
    TfrmOperacoesLotesIatf frm;
    frm.IdLote = 501;
    frm.CarregarLote(lista.Fields());
    frm.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frm));

    // The second connection is opened only after the window is up, so loading the lot is not
    // blocked.
    auto outro = std::make_unique<OutroPrograma>(db.path());
    // DialogScript records the message boxes; ModalScript answers modal windows with its handlers
    // in the order they are registered.
    DialogScript dialogs;
    ModalScript modal;
    const auto confirmarData = [](TfrmAberturaDg *f) {
        f->edDataDiagnostico->SetDate(TDateTime::EncodeDate(2025, 6, 1));
        f->btnGravar->click();
    };
    // First date window: confirms the date, then takes the exclusive lock before returning, so the
    // writes that open the round hit a busy file.
    modal.on<TfrmAberturaDg>([&](TfrmAberturaDg *f) {
        confirmarData(f);
        // The other program takes the file between the date window and the opening.
        outro->exclusivo();
        return int(mrNone);
    });
    // Second click: the date is confirmed with the file free.
    modal.on<TfrmAberturaDg>([&](TfrmAberturaDg *f) {
        confirmarData(f);
        return int(mrNone);
    });
    // The control window that follows a successful opening is cancelled.
    modal.on<TfrmControleIatfDg2>([](TfrmControleIatfDg2 *) { return int(mrCancel); });
    QTest::mouseClick(frm.btnDg2, Qt::LeftButton);

    // After the error, the control window never opened.
    QCOMPARE(modal.shown, QStringList{"TfrmAberturaDg"});
    QCOMPARE(dialogs.shown.size(), 1);
    QCOMPARE(dialogs.last().caption, QStringLiteral("Erro"));
    QCOMPARE(dialogs.last().icon, Dialogs::Icon::Error);
    QCOMPARE(dialogs.last().text, QStringLiteral("Não foi possível gravar os dados: ") + kOcupado + kDoBanco
                                      + QStringLiteral("database is locked"));
    // Releasing the lock before the comparison lets the snapshot be read.
    outro.reset();
    QCOMPARE(tudo(), antes);

    dialogs.clear();
    QTest::mouseClick(frm.btnDg2, Qt::LeftButton);
    // On failure, the texts of any dialogs shown are printed.
    QVERIFY2(dialogs.shown.isEmpty(), qPrintable(dialogs.texts().join(QLatin1Char('|'))));
    QCOMPARE(modal.shown, QStringList({"TfrmAberturaDg", "TfrmAberturaDg", "TfrmControleIatfDg2"}));
    // Two rows of lot 501 now carry the confirmed date, so the second click opened the round.
    QCOMPARE(db.count(QStringLiteral("tb_dg2"), QStringLiteral("id_lote = 501 AND data_dg = '2025-06-01'")), 2);
}

QTEST_MAIN(TestErrosBanco)
#include "tst_ErrosBanco.moc"
