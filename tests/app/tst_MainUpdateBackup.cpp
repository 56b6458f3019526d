/*
 * Exercises two of the main window's paths. The update check runs against a local fake web service
 * whose version file names a newer version than the settings file holds; it must end in a notifier
 * notice and no dialog. The backup and updates actions must open their two modal windows in that
 * order, each closed with mrCancel by the modal script.
 */
#include "core/Backup.h"
#include "core/ConsultarAtualizacoes.h"
#include "app/Main.h"
#include "core/Utils.h"
#include "platform/IniFile.h"
#include "platform/Notifier.h"
#include "support/DialogScript.h"
#include "support/FakeWebService.h"
#include "support/FreshDatabase.h"
#include "support/ModalScript.h"

#include <QAction>
#include <QTest>

// The main window's way into the update check, the update window and the backup.
class tst_MainUpdateBackup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void updateCheckShowsItsNotice()
    {
        FreshDatabase home;
        FakeWebService site;
        QVERIFY(site.start());
        // The service reports version 9.00 while the settings below claim 2.50, so an update
        // exists.
        site.setRoute("GET", QStringLiteral("/upd/infoVersao.json"), FakeWebService::Reply::json(R"({"versao":"9.00"})"));
        IniFile ini(SettingsFileName());
        ini.WriteString(QStringLiteral("SISTEMA"), QStringLiteral("Versao"), QStringLiteral("2.50"));
        // The update URL points at the fake service, so the check reaches only the local test
        // server.
        ini.WriteString(QStringLiteral("SISTEMA"), QStringLiteral("UrlAtualizacao"), site.url(QStringLiteral("/upd/")));
        DialogScript dialogs;
        TfrmMain w;
        w.StartCheckUpdateApp();
        // QTRY_COMPARE_WITH_TIMEOUT processes events and polls the text for up to 15 seconds
        // before failing.
        QTRY_COMPARE_WITH_TIMEOUT(w.ppNotifier->Text(),
                                  QStringLiteral("Existe uma nova versão disponível para atualização: 9.00."), 15000);
        QCOMPARE(w.ppNotifier->Title(), QStringLiteral("Aviso"));
        // The notice goes through the notifier only; no dialog may appear.
        QVERIFY(dialogs.shown.isEmpty());
    }

    void actionsOpenTheWindows()
    {
        FreshDatabase home;
        DialogScript dialogs;
        ModalScript modal;
        // The backup handler answers mrCancel only once the window is visible, and mrNone before
        // that.
        modal.on<TfrmBackup>([](TfrmBackup *f) { return f->isVisible() ? int(mrCancel) : int(mrNone); });
        modal.on<TfrmConsultarAtualizacoes>([](TfrmConsultarAtualizacoes *) { return int(mrCancel); });
        TfrmMain w;
        QVERIFY(w.actOpenBackup->isEnabled());
        QVERIFY(w.actOpenAtualizacoes->isEnabled());
        w.actOpenBackup->trigger();
        w.actOpenAtualizacoes->trigger();
        // Both windows opened in trigger order, and no modal window without a handler appeared.
        QCOMPARE(modal.shown, (QStringList{"TfrmBackup", "TfrmConsultarAtualizacoes"}));
        QVERIFY(modal.unexpected.isEmpty());
    }
};

QTEST_MAIN(tst_MainUpdateBackup)
#include "tst_MainUpdateBackup.moc"
