/*
 * Runs the IATF upload the way a user would on the demo database: the main window's action opens
 * the upload window, and scripts answer each modal window and message box. Inside the upload
 * window the queue is read, a first upload is refused by the checks, the missing fields are
 * written to `tb_iatf1`, and a second upload goes through. Login and backup windows open from
 * within the upload window and are answered by `ModalScript`. Afterwards the order of windows, the
 * single authentication and upload request, the token header and file, and the lot's removal from
 * the database are checked. Another demo lot, id 500, must stay.
 */
#include "app/Main.h"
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

#include <QAction>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QTest>

namespace {
// Paths are relative to the fake service's URL; the base is also written into the settings below.
const QString kBase = QStringLiteral("/wsmorvanta/php");
const QString kAuth = kBase + QStringLiteral("/seguranca/authenticate.php");
const QString kIatf1 = kBase + QStringLiteral("/uploads/iatf/uploadIatf1.php");
} // namespace

// The way a user tries the upload on the demo database: from the main window, sign
// in, send lot -1's IATF1 and see it leave the queue.
class tst_DemoUploadIatf : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void signInUploadIatf1AndSeeItLeaveTheQueue()
    {
        FreshDatabase db;
        DemoData::Preencher(db.db());
        FakeWebService service;
        QVERIFY(service.start());
        IniFile(SettingsFileName()).WriteString(QStringLiteral("SISTEMA"), QStringLiteral("UrlServico"),
                                                service.url() + kBase);
        service.setHandler("POST", kAuth, [](const FakeWebService::Request &r) {
            // Only the login "demo" gets a token; any other login receives 401 with an empty
            // object.
            return r.formValue(QStringLiteral("login")) == QLatin1String("demo")
                       ? FakeWebService::Reply::json(R"({"token":"tk-demo"})")
                       : FakeWebService::Reply::json("{}", 401);
        });
        // Every IATF1 upload gets the same success reply, so the first refusal must come from the
        // local checks and not from the service.
        service.setRoute("POST", kIatf1, FakeWebService::Reply::json(R"({"success":true,"message":"Recebido"})"));

        ModalScript modal;
        // Fills the login form and presses OK; the form's own result is returned, so a refused
        // login would show up as a failure.
        modal.on<TfrmLoginUser>([](TfrmLoginUser *l) {
            l->edLogin->setText(QStringLiteral("demo"));
            l->edSenha->setText(QStringLiteral("demo"));
            l->btnOkClick();
            return l->ModalResult();
        });
        // Declines the backup the upload window offers.
        modal.on<TfrmBackup>([](TfrmBackup *) { return int(mrCancel); });
        DialogScript dialogs;
        // Two Yes answers wait for the first two questions asked during the run; more questions
        // would be counted in `unexpected`.
        dialogs.answer(Dialogs::Yes).answer(Dialogs::Yes);
        QStringList antes, depois;
        modal.on<TfrmUploadsIatf>([&](TfrmUploadsIatf *f) {
            SqlDataSet *fila = f->tbUploadsLotesIatf;
            for (int r = 0; r < fila->RecordCount(); ++r)
                antes << fila->DisplayTextAt(r, QStringLiteral("nome_lote")) + QStringLiteral(" / ")
                             + fila->DisplayTextAt(r, QStringLiteral("nome_operacao"));
            // The demo lot's animals were entered without bull, batch, inseminator and
            // technician: the checks refuse the round and it stays queued.
            f->btnSelectAllLotesIatfClick();
            f->bnUploadLotesIatfClick();
            // `QCOMPARE` and `QVERIFY` end the function with a plain return, which the enclosing
            // lambda (returning int) cannot do. The inner void lambda lets a failure stop only
            // these checks while the window is still closed with Cancel.
            [&] {
                QCOMPARE(dialogs.last().caption, QStringLiteral("Erro"));
                QVERIFY(dialogs.last().text.contains(QStringLiteral("Animal: 1001 - Não informou o touro.")));
                // The refused round stays in the grid, which is still showing one row.
                QCOMPARE(fila->RecordCount(), 1);
            }();
            // Recorded as the IATF1 window would, then sent again in the same showing.
            db.exec(QStringLiteral("UPDATE tb_iatf1 SET id_touro = 20, partida_touro = 20, id_inseminador = 1, "
                                   "id_tecnico = 1 WHERE id_lote = -1;"));
            f->btnSelectAllLotesIatfClick();
            f->bnUploadLotesIatfClick();
            // Read after the second upload; an accepted round leaves the queue grid empty.
            for (int r = 0; r < fila->RecordCount(); ++r)
                depois << fila->DisplayTextAt(r, QStringLiteral("nome_lote"));
            // Closes the upload window so `trigger()` below returns.
            return int(mrCancel);
        });

        TfrmMain w;
        QVERIFY(w.actOpenUploadIatf->isEnabled());
        w.actOpenUploadIatf->trigger();

        // Login and backup come after the upload window because they open from inside it. Only one
        // login appears although two uploads ran, matching the single authentication request
        // checked below.
        QCOMPARE(modal.shown, (QStringList{"TfrmUploadsIatf", "TfrmLoginUser", "TfrmBackup"}));
        QVERIFY(modal.unexpected.isEmpty());
        QCOMPARE(antes, QStringList{"LOTE 01 - NOVILHAS / IATF1"});
        QVERIFY(depois.isEmpty());
        // The last message box is the success of the second upload; the first one was the error
        // checked inside the window.
        QCOMPARE(dialogs.texts().last(), QStringLiteral("Upload efetuado com sucesso."));
        QCOMPARE(dialogs.unexpected, 0);

        QCOMPARE(service.count("POST", kAuth), 1);
        QCOMPARE(service.count("POST", kIatf1), 1);
        // The last request is the IATF1 post, since authentication came first.
        const auto &post = service.last();
        QCOMPARE(post.header("x-access-token"), QByteArray("tk-demo"));
        QCOMPARE(post.files.size(), 1);
        QCOMPARE(post.files.at(0).field, QStringLiteral("datafile"));
        // Only the start of the file name is fixed; the rest of it is not checked.
        QVERIFY(post.files.at(0).fileName.startsWith(QStringLiteral("lote-iatf-1-iatf1-")));
        const QJsonObject lote = QJsonDocument::fromJson(post.files.at(0).content).object().value("lote").toObject();
        QCOMPARE(lote.value("operacao").toString(), QStringLiteral("iatf1"));
        QCOMPARE(lote.value("id").toInt(), -1);
        // The three animals of lot -1's first round.
        QCOMPARE(lote.value("animais").toArray().size(), 3);

        // Gone from the queue, and the lot with it: its only queued round was accepted.
        QCOMPARE(db.count("tb_uploads_iatf"), 0);
        QCOMPARE(db.count("tb_lotes_iatf", "id = -1"), 0);
        QCOMPARE(db.count("tb_iatf1", "id_lote = -1"), 0);
        // Another demo lot must be untouched by the removal of lot -1.
        QCOMPARE(db.count("tb_lotes_iatf", "id = 500"), 1);
    }
};

QTEST_MAIN(tst_DemoUploadIatf)
#include "tst_DemoUploadIatf.moc"
