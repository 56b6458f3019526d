/*
 * Qt Test cases for the IATF uploads window. The window is driven through real showings against a
 * fake web service and a fresh database for each test. `init` fills the database with demo data
 * plus extra queue rows and writes the fake service's address into the settings file, so the
 * window's requests reach routes the test registers. `sessao` opens the window modally and runs
 * the test's actions while it is open. Dialog boxes are answered and recorded by `DialogScript`,
 * and the windows shown are recorded by `ModalScript`. The assertions then check dialog texts,
 * posted requests and table counts after the window closes.
 */
#include "core/Backup.h"
#include "core/Utils.h"
#include "platform/DbGrid.h"
#include "platform/IniFile.h"
#include "support/DemoData.h"
#include "support/DialogScript.h"
#include "support/FakeWebService.h"
#include "support/FreshDatabase.h"
#include "support/ModalScript.h"
#include "sync/LoginUser.h"
#include "sync/UploadsIatf.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTest>

#include <memory>

namespace {
// Routes are registered under these paths. `init` stores the service address plus `kBase` as the
// window's base URL, so the window's posts land on exactly these routes.
const QString kBase = QStringLiteral("/wsmorvanta/php");
const QString kAuth = kBase + QStringLiteral("/seguranca/authenticate.php");
const QString kIatf1 = kBase + QStringLiteral("/uploads/iatf/uploadIatf1.php");
const QString kDg1 = kBase + QStringLiteral("/uploads/iatf/uploadDg1.php");
const QString kPreLotes = kBase + QStringLiteral("/uploads/uploadPreLotesIatf.php");

// Ticks grid rows by zero-based position. The dataset's record numbers count from 1, so row 0
// becomes record 1 before `SetTicked` acts on the current record.
void marcar(DbGrid *grade, const QList<int> &linhas)
{
    for (const int r : linhas) {
        grade->DataSet()->SetRecNo(r + 1);
        grade->SetTicked(true);
    }
}

// Reads one integer field from every record in dataset order, so comparisons check both the
// contents and the order the window shows.
QList<int> valores(SqlDataSet *lista, const char *campo)
{
    QList<int> v;
    for (int r = 0; r < lista->RecordCount(); ++r)
        v << lista->FieldAt(r, QLatin1String(campo)).AsInteger();
    return v;
}
} // namespace

// The demo farm's IATF work, lot -1's IATF1 recorded in full, with a few more queued operations:
//   first page, in list order (queue id: lot round): 3: -3 IATF1, 1: -1 IATF1, 2: 500 DG1
//   pre-lots: -1 and 300; diagnosis-only lot -1 with DG1 (id 1) and DG2 (id 2) queued.
class tst_UploadsIatf : public QObject
{
    Q_OBJECT

    FakeWebService m_service;
    // Rebuilt in `init` and released in `cleanup`, so no test sees rows written by another.
    std::unique_ptr<FreshDatabase> m_db;

    // One showing of the window, driven by the test while it is open.
    void sessao(const std::function<void(TfrmUploadsIatf *)> &acoes, ModalScript &modal)
    {
        // The actions run while the window is open. Returning `mrCancel` then closes it, so
        // `ShowModal` returns and the test continues with checks on the results.
        modal.on<TfrmUploadsIatf>([&](TfrmUploadsIatf *f) {
            acoes(f);
            return int(mrCancel);
        });
        TfrmUploadsIatf frm;
        frm.ShowModal();
    }

private Q_SLOTS:
    // The service is started once for the whole case; if it fails to start here, Qt Test runs none
    // of the test functions.
    void initTestCase() { QVERIFY(m_service.start()); }

    void init()
    {
        // Routes and recorded requests are cleared before each test, because several tests assert
        // that no request at all was made.
        m_service.clearRoutes();
        m_service.requests.clear();
        m_db = std::make_unique<FreshDatabase>();
        DemoData::Preencher(m_db->db());
        // The extra rows give the lists described above the class. The UPDATE fills bull,
        // inseminator and technician for lot -1's IATF1 rows, which makes that round fully
        // recorded.
        m_db->exec(QStringLiteral(R"(
INSERT INTO tb_uploads_iatf(id, id_lote, id_operacao, nome_operacao) VALUES(2, 500, 6, 'DG1'), (3, -3, 1, 'IATF1');
INSERT INTO tb_uploads_apenas_dg(id, id_lote, id_operacao, nome_operacao) VALUES(1, -1, 6, 'DG1'), (2, -1, 7, 'DG2');
UPDATE tb_iatf1 SET id_touro = 20, partida_touro = 20, id_inseminador = 1, id_tecnico = 1 WHERE id_lote = -1;
)"));
        // Points the window at the fake service before any showing reads the setting.
        IniFile(SettingsFileName()).WriteString(QStringLiteral("SISTEMA"), QStringLiteral("UrlServico"),
                                                m_service.url() + kBase);
    }

    void cleanup() { m_db.reset(); }

    void showingOpensTheThreeLists()
    {
        ModalScript modal;
        DialogScript dialogs;
        sessao(
            [&](TfrmUploadsIatf *f) {
                QCOMPARE(f->windowTitle(), QStringLiteral("Uploads - IATF"));
                QCOMPARE(f->PageControl1->currentIndex(), 0);
                // The queue ids come out as 3, 1, 2; here that follows the ascending lot ids -3,
                // -1, 500, not the queue ids.
                QCOMPARE(valores(f->tbUploadsLotesIatf, "id"), (QList<int>{3, 1, 2}));
                QCOMPARE(valores(f->tbUploadsLotesIatf, "id_lote"), (QList<int>{-3, -1, 500}));
                QCOMPARE(valores(f->tbUploadsPreLotesIatf, "id_lote"), (QList<int>{-1, 300}));
                QCOMPARE(valores(f->tbUploadsLotesApenasDg, "id"), (QList<int>{1, 2}));
                QCOMPARE(f->GridUploadsIatf->Column(0).Title, QStringLiteral("[ ]"));
                QCOMPARE(f->GridUploadsIatf->Column(5).FieldName, QStringLiteral("nome_operacao"));
                QCOMPARE(f->GridUploadsPreLotes->Column(3).FieldName, QStringLiteral("fazenda"));
                QVERIFY(!f->chkPermissaoSemDg->isChecked());
                // A fresh showing holds no token and has not offered the backup yet.
                QVERIFY(f->BackupOferecido == false && f->Token.isEmpty());

                // Select-all on the pre-lot page ticks both pre-lot keys and leaves the lot page's
                // ticks alone; clearing then unticks them all.
                f->btnSelectAllPreLotesClick();
                QCOMPARE(f->GridUploadsPreLotes->TickedKeys(), (QVector<qint32>{-1, 300}));
                QCOMPARE(f->GridUploadsIatf->TickedCount(), 0);
                f->btnClearSelectionPreLotesClick();
                QCOMPARE(f->GridUploadsPreLotes->TickedCount(), 0);
            },
            modal);
        QVERIFY(modal.unexpected.isEmpty());
        QVERIFY(dialogs.shown.isEmpty());
    }

    // Nothing ticked: the page's message and nothing else; an empty list: not even that.
    void nothingTicked_data()
    {
        // Each row names a button by object name and the error text its page shows when nothing is
        // ticked.
        QTest::addColumn<QString>("botao");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("lots") << "bnUploadLotesIatf" << "Nenhum lote foi selecionado.";
        QTest::newRow("pre-lots") << "bnUploadPreLotes" << "Nenhum pré-lote foi selecionado.";
        QTest::newRow("dg only") << "bnUploadLotesApenasDg" << "Nenhum lote foi selecionado.";
        QTest::newRow("remove lots") << "btnRemoveLotesIatf" << "Nenhum registro foi selecionado.";
        QTest::newRow("remove dg only") << "btnRemoveLotesApenasDg" << "Nenhum registro foi selecionado.";
    }
    void nothingTicked()
    {
        QFETCH(QString, botao);
        QFETCH(QString, mensagem);
        ModalScript modal;
        DialogScript dialogs;
        sessao(
            [&](TfrmUploadsIatf *f) {
                auto *b = f->findChild<QPushButton *>(botao);
                QVERIFY(b);
                b->click();
                QCOMPARE(dialogs.texts(), QStringList{mensagem});
                QCOMPARE(dialogs.last().caption, QStringLiteral("Erro"));
                QCOMPARE(dialogs.last().icon, Dialogs::Icon::Error);

                // The queue tables are then emptied and the datasets refreshed; the datasets would
                // otherwise still hold the rows read at showing. Clicking the same button again
                // must show no box at all.
                dialogs.clear();
                m_db->exec(QStringLiteral("DELETE FROM tb_uploads_iatf; DELETE FROM tb_pre_lotes_iatf;"
                                          "DELETE FROM tb_uploads_apenas_dg;"));
                for (SqlDataSet *l : {f->tbUploadsLotesIatf, f->tbUploadsPreLotesIatf, f->tbUploadsLotesApenasDg})
                    l->Refresh();
                b->click();
                QVERIFY(dialogs.shown.isEmpty());
            },
            modal);
        // Only the uploads window itself was shown, and no request reached the service.
        QCOMPARE(modal.shown, QStringList{"TfrmUploadsIatf"});
        QVERIFY(m_service.requests.isEmpty());
    }

    // "No" changes nothing: no sign-in, no backup, the ticks stay.
    void noToTheQuestionStopsBeforeTheSignIn()
    {
        ModalScript modal;
        DialogScript dialogs;
        // The confirmation defaults to No, and answering No must leave the ticks, the token and
        // the backup flag as they were.
        dialogs.answer(Dialogs::No);
        sessao(
            [&](TfrmUploadsIatf *f) {
                marcar(f->GridUploadsIatf, {0});
                f->bnUploadLotesIatfClick();
                QCOMPARE(dialogs.texts(), QStringList{"Confirma upload dos lotes selecionados?"});
                QCOMPARE(dialogs.last().caption, QStringLiteral("Confirme"));
                QCOMPARE(dialogs.last().defaultButton, Dialogs::No);
                QCOMPARE(f->GridUploadsIatf->TickedCount(), 1);
                QVERIFY(!f->BackupOferecido);
            },
            modal);
        QCOMPARE(modal.shown, QStringList{"TfrmUploadsIatf"});
        QVERIFY(m_service.requests.isEmpty());
    }

    // A sign-in that gives no token ends the click without a message and without the backup.
    void signInWithoutTokenStopsSilently_data()
    {
        // A missing token comes about in two ways: the sign-in window is cancelled, or the sign-in
        // is confirmed but the service answers with a null token.
        QTest::addColumn<bool>("cancela");
        QTest::newRow("cancelled") << true;
        QTest::newRow("null token") << false;
    }
    void signInWithoutTokenStopsSilently()
    {
        QFETCH(bool, cancela);
        // In the cancelled row this route is never called, which is why the expected count of auth
        // posts is 0 there and 1 otherwise.
        m_service.setRoute("POST", kAuth, FakeWebService::Reply::json(R"({"token":null})"));
        ModalScript modal;
        // When not cancelling, the callback fills the fields, presses OK and returns the result
        // the sign-in window set for itself.
        modal.on<TfrmLoginUser>([&](TfrmLoginUser *l) {
            if (cancela)
                return int(mrCancel);
            l->edLogin->setText(QStringLiteral("joao"));
            l->edSenha->setText(QStringLiteral("x"));
            l->btnOkClick();
            return l->ModalResult();
        });
        DialogScript dialogs;
        dialogs.answer(Dialogs::Yes);
        sessao(
            [&](TfrmUploadsIatf *f) {
                marcar(f->GridUploadsPreLotes, {1});
                f->bnUploadPreLotesClick();
                QCOMPARE(dialogs.texts(), QStringList{"Confirma upload dos pré-lotes selecionados?"});
                QVERIFY(f->Token.isEmpty());
                QVERIFY(!f->BackupOferecido);
                QCOMPARE(f->GridUploadsPreLotes->TickedCount(), 1);
            },
            modal);
        QCOMPARE(modal.shown, (QStringList{"TfrmUploadsIatf", "TfrmLoginUser"}));
        QCOMPARE(m_service.count("POST", kAuth), cancela ? 0 : 1);
        // Both pre-lots are still queued, and the ticked one keeps its tick.
        QCOMPARE(m_db->count("tb_pre_lotes_iatf"), 2);
    }

    // "Retirar da Remessa" deletes the ticked queue rows only; the lots and their rounds stay.
    void removalTakesOnlyTheTickedQueueRows_data()
    {
        // Page 0 uses the lot grid and page 2 the diagnosis-only grid. On the lot page, rows 0 and
        // 2 are queue ids 3 and 2, leaving 1. On the diagnosis-only page, row 1 is id 2, leaving
        // 1.
        QTest::addColumn<int>("pagina");
        QTest::addColumn<QList<int>>("linhas");
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QList<int>>("restam");
        QTest::newRow("lots") << 0 << QList<int>{0, 2} << "tb_uploads_iatf" << QList<int>{1};
        QTest::newRow("dg only") << 2 << QList<int>{1} << "tb_uploads_apenas_dg" << QList<int>{1};
    }
    void removalTakesOnlyTheTickedQueueRows()
    {
        QFETCH(int, pagina);
        QFETCH(QList<int>, linhas);
        QFETCH(QString, tabela);
        QFETCH(QList<int>, restam);
        ModalScript modal;
        DialogScript dialogs;
        dialogs.answer(Dialogs::Yes);
        // Lot and animal counts are taken before the showing, so the test can show that removal
        // leaves both tables alone.
        const int lotes = m_db->count("tb_lotes_iatf"), animais = m_db->count("tb_iatf1");
        sessao(
            [&](TfrmUploadsIatf *f) {
                DbGrid *grade = pagina == 0 ? f->GridUploadsIatf : f->GridUploadsApenasDg;
                marcar(grade, linhas);
                // A pre-lot is ticked as well, to prove that removal on one page does not clear
                // another page's ticks.
                marcar(f->GridUploadsPreLotes, {0});
                pagina == 0 ? f->btnRemoveLotesIatfClick() : f->btnRemoveLotesApenasDgClick();
                QCOMPARE(dialogs.texts(), QStringList{"Confirma retirar os lotes selecionados da remessa?"});
                QCOMPARE(valores(grade->DataSet(), "id"), restam);
                QCOMPARE(grade->TickedCount(), 0);
                // The other pages keep their ticks.
                QCOMPARE(f->GridUploadsPreLotes->TickedCount(), 1);
            },
            modal);
        QCOMPARE(m_db->count(tabela), int(restam.size()));
        QCOMPARE(m_db->count("tb_lotes_iatf"), lotes);
        QCOMPARE(m_db->count("tb_lotes_apenas_dg"), 1);
        QCOMPARE(m_db->count("tb_iatf1"), animais);
        // Lot case: the 3 lot queue rows drop to 1, and the 2 diagnosis-only rows stay, totalling
        // 3. Diagnosis-only case: 3 lot rows plus 1 remaining diagnosis-only row, totalling 4.
        QCOMPARE(m_db->count("tb_uploads_iatf") + m_db->count("tb_uploads_apenas_dg"), pagina == 0 ? 3 : 4);
        QVERIFY(m_service.requests.isEmpty());
    }

    // A statement that fails mid-way: the rows before it are gone, it and those after stay,
    // one error box, and the next removal works.
    void removalFailureKeepsTheRest()
    {
        QSqlQuery q(m_db->db());
        // The trigger aborts only the deletion of queue row 1, with a message the error box must
        // carry. Removal goes in list order 3, 1, 2.
        QVERIFY(q.exec(QStringLiteral("CREATE TRIGGER tg_falha BEFORE DELETE ON tb_uploads_iatf WHEN OLD.id = 1 "
                                      "BEGIN SELECT RAISE(ABORT, 'fila bloqueada'); END;")));
        ModalScript modal;
        DialogScript dialogs;
        // Two Yes answers are queued, one for each removal's confirmation.
        dialogs.answer(Dialogs::Yes).answer(Dialogs::Yes);
        sessao(
            [&](TfrmUploadsIatf *f) {
                f->btnSelectAllLotesIatfClick(); // 3 goes, 1 fails, 2 is not reached
                f->btnRemoveLotesIatfClick();
                // The first removal shows the confirmation and one error box and nothing else.
                QCOMPARE(dialogs.shown.size(), 2);
                QCOMPARE(dialogs.last().caption, QStringLiteral("Erro"));
                QVERIFY2(dialogs.last().text.contains(QStringLiteral("fila bloqueada")), qPrintable(dialogs.last().text));
                // The list is re-read after the failure: row 3 is gone, rows 1 and 2 remain, and
                // all ticks are cleared.
                QCOMPARE(valores(f->tbUploadsLotesIatf, "id"), (QList<int>{1, 2}));
                QCOMPARE(f->GridUploadsIatf->TickedCount(), 0);

                m_db->exec(QStringLiteral("DROP TRIGGER tg_falha;"));
                f->btnSelectAllLotesIatfClick();
                f->btnRemoveLotesIatfClick();
                // After the trigger is dropped, the second removal adds only its confirmation; a
                // successful removal shows no box of its own.
                QCOMPARE(dialogs.shown.size(), 3);
                QVERIFY(f->tbUploadsLotesIatf->IsEmpty());
            },
            modal);
        QCOMPARE(m_db->count("tb_uploads_iatf"), 0);
        // The lots behind the removed queue rows are still in their table.
        QCOMPARE(m_db->count("tb_lotes_iatf", "id IN (-1, -3, 500)"), 3);
    }

    // First upload of a showing: sign-in, then the backup, then the run; the second
    // upload of the same showing asks neither, and each answer is reported once.
    void firstUploadSignsInAndOffersTheBackupOnce()
    {
        m_service.setRoute("POST", kAuth, FakeWebService::Reply::json(R"({"token":"tk-janela"})"));
        m_service.setRoute("POST", kIatf1, FakeWebService::Reply::json(R"({"success":true,"message":"ok"})"));
        m_service.setRoute("POST", kPreLotes, FakeWebService::Reply::json(R"({"success":true,"message":"ok"})"));
        ModalScript modal;
        modal.on<TfrmLoginUser>([](TfrmLoginUser *l) {
            l->edLogin->setText(QStringLiteral("joao"));
            l->edSenha->setText(QStringLiteral("x"));
            l->btnOkClick();
            return l->ModalResult();
        });
        // The backup window is cancelled, yet having been shown is what the test expects to set
        // `BackupOferecido`.
        modal.on<TfrmBackup>([](TfrmBackup *) { return int(mrCancel); });
        DialogScript dialogs;
        dialogs.answer(Dialogs::Yes).answer(Dialogs::Yes);
        sessao(
            [&](TfrmUploadsIatf *f) {
                // Row 0 is queue id 3 (lot -3 IATF1) and row 1 of pre-lots is 300; both are
                // uploaded in turn within one showing.
                marcar(f->GridUploadsIatf, {0});
                marcar(f->GridUploadsPreLotes, {1});
                f->bnUploadLotesIatfClick();
                QCOMPARE(f->Token, QStringLiteral("tk-janela"));
                QVERIFY(f->BackupOferecido);
                // Only the uploaded queue row 3 leaves the list.
                QCOMPARE(valores(f->tbUploadsLotesIatf, "id"), (QList<int>{1, 2}));
                QCOMPARE(f->GridUploadsIatf->TickedCount(), 0);
                // The other pages are neither unticked nor re-read.
                QCOMPARE(f->GridUploadsPreLotes->TickedCount(), 1);

                // The second upload reuses the token from the first. `modal.shown` proves that
                // neither the sign-in nor the backup window opened again.
                f->PageControl1->setCurrentIndex(1);
                f->bnUploadPreLotesClick();
                QCOMPARE(valores(f->tbUploadsPreLotesIatf, "id_lote"), (QList<int>{-1}));
            },
            modal);
        QCOMPARE(modal.shown, (QStringList{"TfrmUploadsIatf", "TfrmLoginUser", "TfrmBackup"}));
        QVERIFY(modal.unexpected.isEmpty());
        QCOMPARE(dialogs.texts(), (QStringList{"Confirma upload dos lotes selecionados?", "Upload efetuado com sucesso.",
                                              "Confirma upload dos pré-lotes selecionados?",
                                              "Upload efetuado com sucesso."}));
        QCOMPARE(dialogs.shown.at(1).caption, QStringLiteral("Sucesso"));
        QCOMPARE(m_service.count("POST", kAuth), 1);
        QCOMPARE(m_service.count("POST", kIatf1), 1);
        QCOMPARE(m_service.count("POST", kPreLotes), 1);
        // Every request other than the sign-in carries the token from the sign-in in the
        // `x-access-token` header.
        for (const auto &r : m_service.requests)
            if (r.path != kAuth)
                QCOMPARE(r.header("x-access-token"), QByteArray("tk-janela"));
        QCOMPARE(m_db->count("tb_uploads_iatf", "id = 3"), 0);
        QCOMPARE(m_db->count("tb_pre_lotes_iatf", "id = 300"), 0);
    }

    // A failure in the middle of a run: one "Erro" box and no "Sucesso"; the record
    // before it is done, it and those after it are untouched; the ticks go.
    void failureMidRunKeepsTheRest_data()
    {
        // Three failures for the second post: an explicit refusal whose message is shown after the
        // lot number, an HTTP 500 reported by status code, and a reply with no `success` field,
        // which is reported with the lot number alone.
        QTest::addColumn<QByteArray>("segunda");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("refused") << QByteArray(R"({"success":false,"message":"<b>lote fechado</b>"})") << 200
                                 << "Lote: [ -1 ] <b>lote fechado</b>";
        QTest::newRow("500") << QByteArray(R"({"message":"falhou"})") << 500 << "Erro no upload: Status Code = 500";
        QTest::newRow("no success") << QByteArray(R"({"message":"?"})") << 200 << "Lote: [ -1 ]";
    }
    void failureMidRunKeepsTheRest()
    {
        QFETCH(QByteArray, segunda);
        QFETCH(int, status);
        QFETCH(QString, mensagem);
        int posts = 0;
        // The counter is shared across the run: the first post (lot -3) succeeds and the second
        // (lot -1) gets this row's reply.
        m_service.setHandler("POST", kIatf1, [&](const FakeWebService::Request &) {
            return ++posts == 1 ? FakeWebService::Reply::json(R"({"success":true})")
                                : FakeWebService::Reply::json(segunda, status);
        });
        ModalScript modal;
        modal.on<TfrmBackup>([](TfrmBackup *) { return int(mrCancel); });
        DialogScript dialogs;
        dialogs.answer(Dialogs::Yes);
        sessao(
            [&](TfrmUploadsIatf *f) {
                // Setting a token in advance skips the sign-in, so only the backup window needs a
                // callback.
                f->Token = QStringLiteral("tk");
                f->btnSelectAllLotesIatfClick(); // lot -3 is sent, lot -1 fails, lot 500 is not reached
                f->bnUploadLotesIatfClick();
                QCOMPARE(valores(f->tbUploadsLotesIatf, "id"), (QList<int>{1, 2}));
                QCOMPARE(f->GridUploadsIatf->TickedCount(), 0);
            },
            modal);
        // Two boxes in total: the confirmation and the single error, with no success box.
        QCOMPARE(dialogs.shown.size(), 2);
        QCOMPARE(dialogs.last().caption, QStringLiteral("Erro"));
        QCOMPARE(dialogs.last().icon, Dialogs::Icon::Error);
        QVERIFY2(dialogs.last().text.startsWith(mensagem), qPrintable(dialogs.last().text));
        // Exactly two posts means the run stopped at the failure and lot 500 was never sent.
        QCOMPARE(posts, 2);
        // Queue row 3 is gone, and rows 1 and 2 stay queued.
        QCOMPARE(m_db->count("tb_uploads_iatf"), 2);
        QCOMPARE(m_db->count("tb_lotes_iatf", "id = -3"), 0); // its only queued round was accepted
        QCOMPARE(m_db->count("tb_lotes_iatf", "id IN (-1, 500)"), 2);
        // No file is left in the uploads folder under the database home after the failed run.
        QVERIFY(QDir(m_db->home() + QStringLiteral("/uploads")).entryList(QDir::Files).isEmpty());
    }

    // The guard on unsent local bulls refuses before anything is posted.
    void unsentBullRefusesTheRun()
    {
        // Adds a bull row with a negative id, the case the guard must catch before any post.
        m_db->exec(QStringLiteral("INSERT INTO tb_touros(id, nome_touro) VALUES(-5, 'TOURO LOCAL');"));
        ModalScript modal;
        modal.on<TfrmBackup>([](TfrmBackup *) { return int(mrCancel); });
        DialogScript dialogs;
        dialogs.answer(Dialogs::Yes);
        sessao(
            [&](TfrmUploadsIatf *f) {
                f->Token = QStringLiteral("tk");
                marcar(f->GridUploadsIatf, {0});
                f->bnUploadLotesIatfClick();
            },
            modal);
        // The refusal is the last box; no request was made, and all three queue rows remain.
        QCOMPARE(dialogs.texts().last(), QStringLiteral("É necessário efetuar o upload dos Touros."));
        QCOMPARE(dialogs.last().caption, QStringLiteral("Erro"));
        QVERIFY(m_service.requests.isEmpty());
        QCOMPARE(m_db->count("tb_uploads_iatf"), 3);
    }

    // While a run waits on the service the window takes no input: neither a click
    // nor a handler called meanwhile starts a second run or removes queue rows.
    void noInputWhileARunGoes()
    {
        // Captured so the service handler, which runs while the window awaits the reply, can reach
        // the window.
        TfrmUploadsIatf *janela = nullptr;
        bool ocupada = false;
        int posts = 0;
        m_service.setHandler("POST", kIatf1, [&](const FakeWebService::Request &) {
            ++posts;
            if (posts == 1) {
                // Records whether, during the wait, the window both reports a run in progress and
                // is disabled.
                ocupada = janela->EmExecucao() && !janela->isEnabled();
                // Both real mouse clicks and direct handler calls are tried while busy. `posts ==
                // 2`, the dialog texts and the queue counts show that none of them started a run,
                // asked a question or removed rows.
                QTest::mouseClick(janela->bnUploadLotesIatf, Qt::LeftButton);
                QTest::mouseClick(janela->btnRemoveLotesIatf, Qt::LeftButton);
                janela->bnUploadLotesIatfClick();
                janela->btnRemoveLotesIatfClick();
                janela->btnClearSelectionLotesIatfClick();
            }
            return FakeWebService::Reply::json(R"({"success":true})");
        });
        m_service.setRoute("POST", kDg1, FakeWebService::Reply::json(R"({"success":true})"));
        ModalScript modal;
        modal.on<TfrmBackup>([](TfrmBackup *) { return int(mrCancel); });
        DialogScript dialogs;
        dialogs.answer(Dialogs::Yes);
        sessao(
            [&](TfrmUploadsIatf *f) {
                janela = f;
                f->Token = QStringLiteral("tk");
                marcar(f->GridUploadsIatf, {0, 1});
                f->bnUploadLotesIatfClick();
                // Once the run ends, the window is enabled again and no longer reports a run.
                QVERIFY(f->isEnabled());
                QVERIFY(!f->EmExecucao());
            },
            modal);
        QVERIFY(ocupada);
        QCOMPARE(posts, 2);
        QCOMPARE(dialogs.texts(), (QStringList{"Confirma upload dos lotes selecionados?", "Upload efetuado com sucesso."}));
        // Queue rows 3 and 1 were sent, so only the unticked row 2 remains.
        QCOMPARE(m_db->count("tb_uploads_iatf"), 1);
        QCOMPARE(m_db->count("tb_uploads_iatf", "id = 2"), 1);
    }
};

// `QTEST_MAIN` creates the application object and runs the slots in order. The moc include is
// needed because the `Q_OBJECT` class is declared in this `.cpp` file.
QTEST_MAIN(tst_UploadsIatf)
#include "tst_UploadsIatf.moc"
