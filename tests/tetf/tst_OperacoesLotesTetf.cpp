/*
 * Tests the TETF lot operations window against a fresh demo database that holds lot -1 from the
 * demo data and an imported lot 600, which init adds with two DG1 rows and two pending upload
 * rows. Each test opens the window through abrir, which reads the lot's row from
 * view_lista_lotes_tetf and gives those fields to CarregarLote before anything is checked.
 * ModalScript handlers catch the work windows, write what each one received into chamadas and
 * cancel it, while DialogScript captures the message boxes. The clock is fixed in init and
 * released in cleanup, so the dates the window proposes stay the same on every run.
 */
#include "core/DataModuleCombos.h"
#include "diagnosis/AberturaDg.h"
#include "platform/Clock.h"
#include "platform/DateEdit.h"
#include "platform/DbGrid.h"
#include "platform/DbLookupCombo.h"
#include "platform/Exceptions.h"
#include "support/DemoData.h"
#include "support/DialogScript.h"
#include "support/FreshDatabase.h"
#include "support/ModalScript.h"
#include "support/Falhas.h"
#include "support/ToqueDuranteProgresso.h"
#include "tetf/diagnosis/ControleTetfDg.h"
#include "tetf/lots/OperacoesLotesTetf.h"
#include "tetf/rounds/ControleTetfRodada.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

namespace {
// Reads every column of one grid row as display text, in column order, so a comparison covers the
// whole row and not just chosen fields.
QStringList linha(DbGrid *g, int row)
{
    QStringList out;
    for (int c = 0; c < g->model()->columnCount(); ++c)
        out << g->model()->index(row, c).data().toString();
    return out;
}

// Header texts of every grid column, in order, taken from the model's horizontal header.
QStringList titulos(DbGrid *g)
{
    QStringList out;
    for (int c = 0; c < g->model()->columnCount(); ++c)
        out << g->model()->headerData(c, Qt::Horizontal).toString();
    return out;
}
} // namespace

// The demo's TETF lot -1 (made here, nothing done) and an imported lot 600 with
// DG1 on 2025-04-02 (two animals) and a bull-release date.
class TestOperacoesLotesTetf : public QObject
{
    Q_OBJECT
    std::unique_ptr<FreshDatabase> db;
    // Created after the database is filled and reset before it in cleanup.
    std::unique_ptr<TdmCombos> combos; // the date window's technician list
    // Cleared in init, so each data row of a test starts from an empty record.
    QStringList chamadas; // the work windows the kind's opening row showed

    // Loads the lot's listing row from the view and gives the form both the id and those fields,
    // which is what the tests then check against.
    std::unique_ptr<TfrmOperacoesLotesTetf> abrir(int idLote)
    {
        SqlDataSet lista(QStringLiteral("SELECT * FROM view_lista_lotes_tetf WHERE id_lote = :id"));
        lista.SetParam(QStringLiteral("id"), idLote);
        lista.Open();
        auto frm = std::make_unique<TfrmOperacoesLotesTetf>();
        frm->IdLote = idLote;
        frm->CarregarLote(lista.Fields());
        return frm;
    }

    // The round's and the diagnosis' work windows, recorded with what they were given.
    void registrarJanelas(ModalScript &modal)
    {
        // Each round window is recorded as "TETF<round number> <lot id> <lot name>", for example
        // "TETF1 -1 TETF 01 - RECEPTORAS". Returning mrCancel closes it without doing any work.
        modal.on<TfrmControleTetf1>([this](TfrmControleTetf1 *f) {
            chamadas << QStringLiteral("TETF%1 %2 %3")
                            .arg(QString::number(f->Rodada().numero), QString::number(f->IdLote),
                                 f->DadosLote.FieldByName(QStringLiteral("nome_lote")).AsString());
            return int(mrCancel);
        });
        // Each diagnosis window is recorded as "DG1 <lot id> <ISO date> <technician id>", for
        // example "DG1 600 2025-06-01 1".
        modal.on<TfrmControleTetfDg1>([this](TfrmControleTetfDg1 *f) {
            chamadas << QStringLiteral("DG1 %1 %2 %3")
                            .arg(QString::number(f->IdLote), f->DataDg.ToDate().toString(Qt::ISODate),
                                 QString::number(f->IdTecnico));
            return int(mrCancel);
        });
    }

private Q_SLOTS:
    void init()
    {
        // A new database for each test, so rows written by one test, such as a moved DG1 date,
        // never reach the next.
        db = std::make_unique<FreshDatabase>();
        DemoData::Preencher(db->db());
        // Lot 600 is at farm 10 with its bull release on 2025-03-10, and animals 901 and 902 had
        // DG1 on 2025-04-02. The DG1 upload row is inserted before the TETF1 row, so ordering by
        // queue id and ordering by operation number give different results in the uploads grid.
        db->exec(QStringLiteral(
            "INSERT INTO tb_lotes_tetf(id, nome_lote, id_fazenda, id_estacao_monta, data_lib_touro) "
            "VALUES(600, 'TETF IMPORTADO', 10, 1, '2025-03-10');"
            "INSERT INTO tb_tedg1(id_animal, id_lote, data_dg) VALUES(901, 600, '2025-04-02'), (902, 600, '2025-04-02');"
            "INSERT INTO tb_uploads_tetf(id_lote, id_operacao, nome_operacao, status_upload) VALUES"
            "(600, 2, 'DG1', 0), (600, 1, 'TETF1', 0);"));
        // Fixed at 2025-06-15 10:30, so any date derived from today stays the same on every run.
        Clock::setFixed(QDateTime(QDate(2025, 6, 15), QTime(10, 30)));
        combos = std::make_unique<TdmCombos>();
        chamadas.clear();
    }
    // Tears down in reverse order of creation: the clock is released, then the combos, then the
    // database they were opened on.
    void cleanup()
    {
        Clock::clearFixed();
        combos.reset();
        db.reset();
    }

    void mostraOLoteOResumoEOsUploads();
    void rodadaSegueAsRegrasEAbreOPontoDeChamada_data();
    void rodadaSegueAsRegrasEAbreOPontoDeChamada();
    void dgPerguntaADataEAbreARodada_data();
    void dgPerguntaADataEAbreARodada();
    void segundoToqueDuranteAAberturaNaoAbreOutra();
};

// The summary row has four TETF/DG rounds followed by the bull release. Only DG1 is filled:
// 02/04/2025 with a count of 2, one for each of animals 901 and 902, while an empty cell shows
// "-". TETF1 (operation 1) is listed before DG1 (operation 2) even though DG1 was queued first.
// There is a Tetf4 button but no btnTetf5.
void TestOperacoesLotesTetf::mostraOLoteOResumoEOsUploads()
{
    auto frm = abrir(600);
    QCOMPARE(frm->windowTitle(), QStringLiteral("Selecionar Operações"));
    QCOMPARE(frm->edIdLote->text(), QStringLiteral("600"));
    QCOMPARE(frm->edNomeLote->text(), QStringLiteral("TETF IMPORTADO"));
    QCOMPARE(frm->edNomeFazenda->text(), QStringLiteral("FAZENDA BOA VISTA"));
    QCOMPARE(frm->gbResumoLote->title(), QStringLiteral("Resumo:"));
    QCOMPARE(titulos(frm->GridResumoLote),
             QStringList({"Data Tetf1", "Qtd Tetf1", "Data Dg1", "Qtd Dg1", "Data Tetf2", "Qtd Tetf2", "Data Dg2",
                          "Qtd Dg2", "Data Tetf3", "Qtd Tetf3", "Data Dg3", "Qtd Dg3", "Data Tetf4", "Qtd Tetf4",
                          "Data Dg4", "Qtd Dg4", "Data Lib. Touro"}));
    QCOMPARE(linha(frm->GridResumoLote, 0),
             QStringList({"-", "-", "02/04/2025", "2", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-",
                          "10/03/2025"}));
    // By operation number, then by queue id.
    QCOMPARE(titulos(frm->GridUploadsPendentes), QStringList({"Id Lote", "Lote", "Estação", "Operação"}));
    QCOMPARE(linha(frm->GridUploadsPendentes, 0), QStringList({"600", "TETF IMPORTADO", "ESTAÇÃO 2024/2025", "TETF1"}));
    QCOMPARE(linha(frm->GridUploadsPendentes, 1), QStringList({"600", "TETF IMPORTADO", "ESTAÇÃO 2024/2025", "DG1"}));
    QCOMPARE(frm->findChild<QPushButton *>(QStringLiteral("btnTetf4"))->text(), QStringLiteral("Tetf4"));
    QVERIFY(!frm->findChild<QPushButton *>(QStringLiteral("btnTetf5")));
}

// Three cases. Local lot -1 opens its TETF1 work window with no message. Imported lot 600 is
// refused TETF2 because it has a pending upload. Its TETF1 is refused for two reasons, which are
// joined with "\r" in a single message.
void TestOperacoesLotesTetf::rodadaSegueAsRegrasEAbreOPontoDeChamada_data()
{
    QTest::addColumn<int>("lote");
    QTest::addColumn<QString>("botao");
    QTest::addColumn<QStringList>("mensagens");
    QTest::addColumn<QStringList>("esperadas");
    QTest::newRow("TETF1 de um lote local") << -1 << "btnTetf1" << QStringList()
                                            << QStringList({"TETF1 -1 TETF 01 - RECEPTORAS"});
    QTest::newRow("TETF2 do lote importado") << 600 << "btnTetf2"
                                             << QStringList({"* O Lote possui upload pendente.\r"}) << QStringList();
    QTest::newRow("TETF1 do lote importado")
        << 600 << "btnTetf1"
        << QStringList({"* O Lote já possui DG1.\r * Não é permitida a TETF1 para lotes importados."}) << QStringList();
}

// Clicks the named button and then checks the messages and the windows that were opened. An empty
// modal.unexpected means no window outside the registered ones appeared.
void TestOperacoesLotesTetf::rodadaSegueAsRegrasEAbreOPontoDeChamada()
{
    QFETCH(int, lote);
    QFETCH(QString, botao);
    QFETCH(QStringList, mensagens);
    QFETCH(QStringList, esperadas);
    auto frm = abrir(lote);
    DialogScript dialogs;
    ModalScript modal;
    registrarJanelas(modal);
    frm->findChild<QPushButton *>(botao)->click();
    QCOMPARE(dialogs.texts(), mensagens);
    QCOMPARE(chamadas, esperadas);
    QVERIFY(modal.unexpected.isEmpty());
}

// "aberta" saves 2025-06-01, so the lot's DG1 rows move to that date. "data cancelada" and
// "abertura falha" leave the rows on 2025-04-02. The failure shows recusaDoGatilho("disco cheio")
// and opens no work window.
void TestOperacoesLotesTetf::dgPerguntaADataEAbreARodada_data()
{
    QTest::addColumn<bool>("cancelar");
    QTest::addColumn<bool>("falha");
    QTest::addColumn<QString>("data");
    QTest::addColumn<QStringList>("janelas");
    QTest::addColumn<QStringList>("esperadas");
    QTest::addColumn<QStringList>("mensagens");
    QTest::newRow("aberta") << false << false << "2025-06-01"
                            << QStringList({"TfrmAberturaDg", "TfrmControleTetfDg1"})
                            << QStringList({"DG1 600 2025-06-01 1"}) << QStringList();
    QTest::newRow("data cancelada") << true << false << "2025-04-02" << QStringList({"TfrmAberturaDg"})
                                    << QStringList() << QStringList();
    QTest::newRow("abertura falha") << false << true << "2025-04-02" << QStringList({"TfrmAberturaDg"})
                                    << QStringList() << QStringList({recusaDoGatilho(QStringLiteral("disco cheio"))});
}

// DG1 of the imported lot: its own queue row does not block it; the date proposed is the lot's DG1 date.
void TestOperacoesLotesTetf::dgPerguntaADataEAbreARodada()
{
    QFETCH(bool, cancelar);
    QFETCH(bool, falha);
    QFETCH(QString, data);
    QFETCH(QStringList, janelas);
    QFETCH(QStringList, esperadas);
    QFETCH(QStringList, mensagens);
    // Leaves only the lot's own DG1 queue row, so the pending TETF1 upload does not refuse the
    // click before the date window is shown.
    db->exec(QStringLiteral("DELETE FROM tb_uploads_tetf WHERE nome_operacao <> 'DG1'"));
    // Aborts every update of tb_tedg1, so the opening fails at the moment it writes the chosen
    // date onto the diagnosis rows.
    if (falha)
        criarGatilho(*db, QStringLiteral("CREATE TEMP TRIGGER falha BEFORE UPDATE ON tb_tedg1 "
                                         "BEGIN SELECT RAISE(ABORT, 'disco cheio'); END"));
    auto frm = abrir(600);
    DialogScript dialogs;
    ModalScript modal;
    QString proposta;
    // Records the proposed date before overwriting it, then picks 2025-06-01 and technician 1.
    // Cancelling returns mrCancel without saving. Otherwise it clicks save and returns mrNone, so
    // the form's own result decides the outcome.
    modal.on<TfrmAberturaDg>([&](TfrmAberturaDg *f) {
        proposta = f->edDataDiagnostico->Date().ToDate().toString(Qt::ISODate);
        f->edDataDiagnostico->SetDate(TDateTime::EncodeDate(2025, 6, 1));
        f->cbTecnicos->SetKeyValue(1);
        if (cancelar)
            return int(mrCancel);
        f->btnGravar->click();
        return int(mrNone);
    });
    registrarJanelas(modal);
    frm->btnDg1->click();
    // Lists the windows in the order they were shown; the work window is absent when the date was
    // cancelled or the save failed.
    QCOMPARE(modal.shown, janelas);
    // The proposal is the lot's DG1 date in all three cases, not today's fixed date of 2025-06-15.
    QCOMPARE(proposta, QStringLiteral("2025-04-02"));
    QCOMPARE(chamadas, esperadas);
    QCOMPARE(dialogs.texts(), mensagens);
    // On failure the last box must be titled "Erro".
    if (falha)
        QCOMPARE(dialogs.last().caption, QStringLiteral("Erro"));
    // The opening is the real one: its date is on the diagnosis' rows only when it was made.
    QCOMPARE(db->rows(QStringLiteral("SELECT DISTINCT data_dg FROM tb_tedg1 WHERE id_lote = 600")), QStringList{data});
}

// DG1 pressed again (a click and a key) while its real opening runs: one date window,
// one opening on one date, one work form.
void TestOperacoesLotesTetf::segundoToqueDuranteAAberturaNaoAbreOutra()
{
    // Removes the TETF1 queue row so only DG1's own row remains, as in the previous test.
    db->exec(QStringLiteral("DELETE FROM tb_uploads_tetf WHERE nome_operacao <> 'DG1'"));
    auto frm = abrir(600);
    // The window is shown and exposed so that the extra press posted during the click reaches a
    // live widget.
    frm->show();
    QVERIFY(QTest::qWaitForWindowExposed(frm.get()));
    DialogScript dialogs;
    ModalScript modal;
    modal.on<TfrmAberturaDg>([](TfrmAberturaDg *f) {
        f->edDataDiagnostico->SetDate(TDateTime::EncodeDate(2025, 6, 1));
        f->cbTecnicos->SetKeyValue(1);
        f->btnGravar->click();
        return int(mrNone);
    });
    registrarJanelas(modal);
    {
        // Scoped to the first click only. toque.postado must be true afterwards, which proves the
        // second press really was sent while the opening ran; otherwise the test would pass
        // without testing anything.
        const ToqueDuranteProgresso toque(frm->btnDg1);
        frm->btnDg1->click();
        QVERIFY(toque.postado);
    }
    // Delivers whatever stayed queued, so a second opening, if there were one, would happen here
    // and be recorded in modal.shown.
    QCoreApplication::processEvents();
    QCOMPARE(modal.shown, QStringList({"TfrmAberturaDg", "TfrmControleTetfDg1"}));
    QVERIFY(modal.unexpected.isEmpty());
    QCOMPARE(chamadas, QStringList{"DG1 600 2025-06-01 1"});
    QVERIFY(dialogs.shown.isEmpty());
    // A single distinct date means both animals were moved once, to the one date that was chosen.
    QCOMPARE(db->rows(QStringLiteral("SELECT DISTINCT data_dg FROM tb_tedg1 WHERE id_lote = 600")),
             QStringList{"2025-06-01"});
}

// Creates the application object and runs each private slot in turn, with init and cleanup around
// every test.
QTEST_MAIN(TestOperacoesLotesTetf)
#include "tst_OperacoesLotesTetf.moc"
