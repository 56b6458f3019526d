/*
 * Tests the backup window (TfrmBackup) and its drive helpers against a fresh database and a
 * temporary folder whose subfolders pose as mounted volumes. init installs a drive source that
 * returns m_present on every call, so a test can add or remove volumes before pressing refresh. It
 * also pins the clock so backup file names are predictable, and cleanup undoes both before
 * releasing the database and folders. DialogScript records each message box and answers
 * confirmations in turn, and the tests compare its texts, captions, default buttons and icons.
 * Data-driven cases cover the copy check (VerificarCopia) and how mount-table fields map to drive
 * kinds.
 */
#include "core/Backup.h"
#include "core/DataModuleMain.h"
#include "platform/Clock.h"
#include "support/DialogScript.h"
#include "support/FreshDatabase.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QToolButton>
#include "platform/Exceptions.h"
#include <QSqlQuery>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {
// A file that cannot be opened reads as a marker text rather than empty bytes, so a missing backup
// never compares equal to an empty file.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// The database's second page overwritten; its first, with the schema, still reads.
void damagePageTwo(QByteArray &db)
{
    // SQLite stores the page size as a big-endian 16-bit value at header offset 16; for example,
    // bytes 0x10 0x00 give 4096.
    const int pageSize = quint8(db.at(16)) << 8 | quint8(db.at(17));
    QCOMPARE(pageSize, 4096);
    // Pages count from one, so the range starting at offset pageSize and pageSize long is page two
    // (bytes 4096 to 8191). Page one keeps the header and schema intact.
    db.replace(pageSize, pageSize, QByteArray(pageSize, '\x07'));
}

QStringList filesUnder(const QString &dir)
{
    // Hidden files are listed too, so a hidden leftover beside the backup would also show up in
    // the comparisons.
    return QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}
} // namespace

class tst_Backup : public QObject
{
    Q_OBJECT

    std::unique_ptr<FreshDatabase> m_db;
    // Each subfolder stands for the root of one mounted volume and is what m_present points at.
    std::unique_ptr<QTemporaryDir> m_volumes;
    // Read again by the drive source on each call, so edits made here show up at the window's next
    // refresh.
    QList<TDrive> m_present;
    // The instant init pins the clock to; the day-month-year-hour-minute-second part of the
    // expected backup file names comes from it.
    const QDateTime m_now{QDate(2024, 3, 5), QTime(14, 7, 9)};

    QString volume(const QString &name) const { return m_volumes->filePath(name); }

    // Connected() alone is not enough: the count query proves that the reopened connection really
    // answers. A null dmMain counts as not working.
    bool connectionWorks() const
    {
        if (!dmMain || !dmMain->Connected())
            return false;
        QSqlQuery q(dmMain->ZConnection());
        return q.exec(QStringLiteral("SELECT count(*) FROM tb_racas")) && q.next();
    }

    // A shown window on the volume at that position of the list.
    std::unique_ptr<TfrmBackup> window(const QString &root = QString())
    {
        // The window builds its drive list when constructed, so the drive source and HOME must
        // already be set when this runs.
        auto frm = std::make_unique<TfrmBackup>();
        frm->show();
        // With a root that is not listed, findData gives -1 and the combo is left with no
        // selection.
        if (!root.isEmpty())
            frm->cbDrives->setCurrentIndex(frm->cbDrives->findData(root));
        return frm;
    }

private Q_SLOTS:
    void init()
    {
        // Each test gets its own database holding one breed row with id 7, read back later through
        // a query bound before the backup.
        m_db = std::make_unique<FreshDatabase>();
        m_db->exec(QStringLiteral("INSERT INTO tb_racas(id, nome_raca) VALUES(7, 'Nelore')"));
        m_volumes = std::make_unique<QTemporaryDir>();
        // One volume of each kind the source reports: removable, fixed, remote, RAM disk and
        // unknown.
        for (const char *v : {"pendrive", "disco", "rede", "ram", "proc"})
            QDir(m_volumes->path()).mkpath(QString::fromLatin1(v));
        m_present = {
            {QStringLiteral("PENDRIVE (removível)"), volume("pendrive"), dtRemovable, true},
            {QStringLiteral("DISCO"), volume("disco"), dtFixed, true},
            {QStringLiteral("REDE"), volume("rede"), dtRemote, true},
            {QStringLiteral("RAM"), volume("ram"), dtRamDisk, true},
            {QStringLiteral("PROC"), volume("proc"), dtUnknown, true},
        };
        // The lambda captures this, so cleanup must clear the source before the test object's list
        // goes away.
        SetDriveSource([this] { return m_present; });
        // Pinning the clock makes two backups in a row get the same file name.
        Clock::setFixed(m_now);
    }

    void cleanup()
    {
        // The source is cleared first, so no drive lookup after the test can reach this object's
        // list.
        SetDriveSource({});
        Clock::clearFixed();
        m_db.reset();
        m_volumes.reset();
    }

    // Of the five volumes only the fixed and removable ones are listed. They are ordered by root
    // path ("disco" before "pendrive"), and the first is selected.
    void listsLocalVolumesOnly()
    {
        auto frm = window();
        QCOMPARE(frm->windowTitle(), QStringLiteral("Backup de Segurança"));
        QCOMPARE(frm->cbDrives->count(), 2);
        QCOMPARE(frm->cbDrives->itemText(0), QStringLiteral("DISCO")); // by root path
        QCOMPARE(frm->cbDrives->itemText(1), QStringLiteral("PENDRIVE (removível)"));
        QCOMPARE(frm->cbDrives->currentIndex(), 0);
    }

    void refreshKeepsTheChoiceWhileItExists()
    {
        auto frm = window(volume("pendrive"));
        // The new root "a-outro" sorts before the others, so the pendrive moves from index 1 to 2
        // and must still be the selection, found by its root.
        m_present.append({QStringLiteral("OUTRO"), volume("a-outro"), dtRemovable, true});
        frm->btnRefresh->click();
        QCOMPARE(frm->cbDrives->count(), 3);
        QCOMPARE(frm->cbDrives->currentData().toString(), volume("pendrive"));
        // This removes the pendrive entry, the first one in m_present. Refresh then leaves nothing
        // selected instead of falling back on another volume.
        m_present.removeFirst();
        frm->btnRefresh->click();
        QCOMPARE(frm->cbDrives->currentIndex(), -1);
    }

    // On a removable volume there are exactly two messages and no warning. The copy is
    // byte-identical to the database, and the window closes with mrOk. The connection works again
    // afterwards, and the busy cursor is gone.
    void backupToRemovableVolume()
    {
        // Made before the click, this query shows that statements bound to the connection still
        // run after the backup has closed and reopened it.
        QSqlQuery before(dmMain->ZConnection()); // a query bound before the backup
        DialogScript dialogs;
        dialogs.answer(Dialogs::Yes);
        auto frm = window(volume("pendrive"));
        frm->btnBackup->click();

        const QString target = volume("pendrive") + "/Backup-Morvanta/backup-morvanta-05-03-2024-14-07-09.bkp";
        QCOMPARE(TfrmBackup::BackupFileName(volume("pendrive"), m_now), target);
        QCOMPARE(dialogs.texts(), (QStringList{"Confirma o backup dos dados?",
                                               "Backup efetuado com sucesso!\rArquivo: " + QDir::toNativeSeparators(target)}));
        QCOMPARE(dialogs.shown.first().caption, QStringLiteral("Confirme"));
        // No is the default, so pressing Enter on the confirmation declines the backup.
        QCOMPARE(dialogs.shown.first().defaultButton, Dialogs::No);
        QCOMPARE(dialogs.last().caption, QStringLiteral("Aviso"));
        QCOMPARE(readFile(target), readFile(m_db->path()));
        QCOMPARE(filesUnder(volume("pendrive") + "/Backup-Morvanta"), QStringList{"backup-morvanta-05-03-2024-14-07-09.bkp"});
        QCOMPARE(frm->ModalResult(), int(mrOk));
        QVERIFY(!frm->isVisible());
        QVERIFY(connectionWorks());
        QVERIFY(before.exec(QStringLiteral("SELECT nome_raca FROM tb_racas WHERE id = 7")) && before.next());
        QCOMPARE(before.value(0).toString(), QStringLiteral("Nelore"));
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }

    // A fixed volume adds a warning between the confirmation and the success message. With the
    // clock fixed, both runs write the same name, so the second replaces the first and one file
    // remains.
    void fixedVolumeIsWarnedAndOneFilePerSecond()
    {
        DialogScript dialogs;
        for (int run = 0; run < 2; ++run) {
            dialogs.clear();
            dialogs.answer(Dialogs::Yes);
            auto frm = window(volume("disco"));
            frm->btnBackup->click();
            QCOMPARE(dialogs.texts().size(), 3);
            QCOMPARE(dialogs.texts()[1], QStringLiteral("Atenção!\r\rÉ recomendado gravar o backup em um drive removível."));
            QCOMPARE(dialogs.shown[1].caption, QStringLiteral("Aviso"));
            QVERIFY(dialogs.texts()[2].startsWith(QStringLiteral("Backup efetuado com sucesso!")));
        }
        QCOMPARE(filesUnder(volume("disco") + "/Backup-Morvanta").size(), 1);
        QVERIFY(connectionWorks());
    }

    // A normal user cannot write at the root of the volume that holds the system: where
    // the home folder is on a fixed volume, that volume offers the home folder. A home
    // on a removable volume leaves the list as it was.
    void homeFolderStandsForItsVolume_data()
    {
        // Which volume folder holds the home folder, and whether the home folder should replace
        // that volume in the list.
        QTest::addColumn<QString>("volumeDaPasta");
        QTest::addColumn<bool>("trocado");
        QTest::newRow("fixed") << "disco" << true;
        QTest::newRow("removable") << "pendrive" << false;
    }
    void homeFolderStandsForItsVolume()
    {
        QFETCH(QString, volumeDaPasta);
        QFETCH(bool, trocado);
        const QString home = volume(volumeDaPasta) + QStringLiteral("/home/joao");
        QVERIFY(QDir().mkpath(home));
        const QByteArray homeBefore = qgetenv("HOME");
        // HOME is changed only while the window is built and restored right after, because the
        // list is computed at construction.
        qputenv("HOME", home.toUtf8());
        DialogScript dialogs;
        dialogs.answer(Dialogs::Yes);
        auto frm = window();
        qputenv("HOME", homeBefore);
        QCOMPARE(frm->cbDrives->count(), 2);
        // In the fixed case the entry's data is the home path itself; otherwise it stays the
        // volume root.
        const QString raiz = trocado ? home : volume(volumeDaPasta);
        const int indice = frm->cbDrives->findData(raiz);
        QVERIFY(indice >= 0);
        QCOMPARE(frm->cbDrives->itemText(indice),
                 trocado ? QDir::toNativeSeparators(home) + QStringLiteral(" (pasta pessoal)")
                         : QStringLiteral("PENDRIVE (removível)"));
        // The removable case only checks that the list is unchanged.
        if (!trocado)
            return;
        frm->cbDrives->setCurrentIndex(indice);
        frm->btnBackup->click();
        // Still a fixed volume: the recommendation of a removable one stays.
        QCOMPARE(dialogs.texts().value(1), QStringLiteral("Atenção!\r\rÉ recomendado gravar o backup em um drive removível."));
        // The backup folder and file go under the home folder, not under the volume root.
        const QString target = home + "/Backup-Morvanta/backup-morvanta-05-03-2024-14-07-09.bkp";
        QCOMPARE(dialogs.last().text, "Backup efetuado com sucesso!\rArquivo: " + QDir::toNativeSeparators(target));
        QCOMPARE(readFile(target), readFile(m_db->path()));
        // The user's file, readable as their other files are (0666 less the umask).
        const mode_t mask = umask(0);
        umask(mask);
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(target).constData(), &st), 0);
        QCOMPARE(int(st.st_mode & 0777), int(0666 & ~mask));
    }

    // Answering No creates no folder and writes no message after the question, and the window
    // stays open.
    void declinedDoesNothing()
    {
        DialogScript dialogs;
        dialogs.answer(Dialogs::No);
        auto frm = window(volume("pendrive"));
        frm->btnBackup->click();
        QCOMPARE(dialogs.texts(), QStringList{"Confirma o backup dos dados?"});
        QVERIFY(!QFileInfo::exists(volume("pendrive") + "/Backup-Morvanta"));
        QVERIFY(frm->isVisible());
        QVERIFY(connectionWorks());
    }

    void nothingSelected()
    {
        // No volumes at all: the combo is empty and the button reports an error without asking for
        // confirmation.
        m_present.clear();
        DialogScript dialogs;
        auto frm = window();
        QCOMPARE(frm->cbDrives->count(), 0);
        frm->btnBackup->click();
        QCOMPARE(dialogs.texts(), QStringList{"Nenhum drive de destino foi selecionado."});
        QCOMPARE(dialogs.last().caption, QStringLiteral("Erro"));
        QVERIFY(connectionWorks());
    }

    // Two messages, the confirmation then the error, with no success message. The window stays
    // open, the database is connected again, and the cursor is restored.
    void failedCopyReopensAndStaysOpen()
    {
        // A file where the backup folder should be: the folder cannot be made.
        QFile blocker(volume("pendrive") + "/Backup-Morvanta");
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        DialogScript dialogs;
        dialogs.answer(Dialogs::Yes);
        auto frm = window(volume("pendrive"));
        frm->btnBackup->click();
        QCOMPARE(dialogs.texts().size(), 2);
        QCOMPARE(dialogs.last().text,
                 "Erro ao efetuar o backup:\r\rNão foi possível criar a pasta "
                     + QDir::toNativeSeparators(volume("pendrive") + "/Backup-Morvanta") + ".");
        QCOMPARE(dialogs.last().icon, Dialogs::Icon::Error);
        QVERIFY(frm->isVisible());
        QVERIFY(connectionWorks());
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }

    // With the database file gone, the copy fails and so does the reopening, which adds a third
    // message. The module stays disconnected and no partial file is left.
    void vanishedDatabaseIsReported()
    {
        QVERIFY(QFile::remove(m_db->path()));
        DialogScript dialogs;
        dialogs.answer(Dialogs::Yes);
        auto frm = window(volume("pendrive"));
        frm->btnBackup->click();
        QCOMPARE(dialogs.texts().size(), 3);
        QVERIFY2(dialogs.texts()[1].startsWith(QStringLiteral("Erro ao efetuar o backup:\r\rNão foi possível abrir o arquivo")),
                 qPrintable(dialogs.texts()[1]));
        QCOMPARE(dialogs.texts()[2],
                 QStringLiteral("A base de dados não pôde ser reaberta após o backup:\r\rErro ao conectar na base de dados"));
        QVERIFY(!dmMain->Connected());
        QVERIFY(frm->isVisible());
        QCOMPARE(filesUnder(volume("pendrive") + "/Backup-Morvanta"), QStringList());
    }

    // A database damaged inside still opens; its copy is refused with the reason in
    // Portuguese, nothing is left on the volume and the program goes on with its database.
    void damagedDatabaseIsNotBackedUp()
    {
        // The file is rewritten in an inner scope, so it is closed before the window opens the
        // database.
        QByteArray db = readFile(m_db->path());
        damagePageTwo(db);
        {
            QFile f(m_db->path());
            QVERIFY(f.open(QIODevice::WriteOnly));
            QCOMPARE(f.write(db), db.size());
        }
        DialogScript dialogs;
        dialogs.answer(Dialogs::Yes);
        auto frm = window(volume("pendrive"));
        frm->btnBackup->click();
        QCOMPARE(dialogs.texts(),
                 (QStringList{QStringLiteral("Confirma o backup dos dados?"),
                              QStringLiteral("Erro ao efetuar o backup:\r\r"
                                             "A cópia não passou na verificação do banco de dados.\r\r"
                                             "Não foi possível abrir o banco de dados: o arquivo do banco de dados está "
                                             "danificado ou não é um banco de dados válido. Restaure uma cópia de "
                                             "segurança (backup) do banco de dados.\r\r"
                                             "Mensagem do banco de dados: *** in database main ***\n"
                                             "Page 2: btreeInitPage() returns error code 11")}));
        QCOMPARE(dialogs.last().icon, Dialogs::Icon::Error);
        QCOMPARE(filesUnder(volume("pendrive") + "/Backup-Morvanta"), QStringList());
        // The refused copy does not cost the program its connection.
        QVERIFY(dmMain->Connected());
        QVERIFY(frm->isVisible());
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }

    // A copy that is not the database it should be is refused with the database layer's
    // Portuguese text; SQLite's own words stay at the end for support.
    void verification_data()
    {
        // The kind of file put where the copy would be: whole, garbage, half, page, or a folder.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("mensagem"); // empty: the copy passes
        const QString danificado = QStringLiteral(
            "A cópia não passou na verificação do banco de dados.\r\r"
            "Não foi possível abrir o banco de dados: o arquivo do banco de dados está danificado ou não é um banco "
            "de dados válido. Restaure uma cópia de segurança (backup) do banco de dados.\r\r"
            "Mensagem do banco de dados: ");
        // An intact copy raises nothing, so the error stays empty.
        QTest::newRow("whole") << "whole" << QString();
        QTest::newRow("not a database") << "garbage" << danificado + "file is not a database";
        QTest::newRow("cut in half") << "half" << danificado + "database disk image is malformed";
        // SQLite's check lists what it found damaged: told as the damaged file it is.
        QTest::newRow("damaged page") << "page"
                                      << danificado + "*** in database main ***\nPage 2: btreeInitPage() returns error code 11";
        // A folder at the copy's path cannot be opened and is reported as a disk read or write
        // error, not as a damaged file.
        QTest::newRow("cannot be opened") << "folder"
                                          << QStringLiteral("A cópia não passou na verificação do banco de dados.\r\r"
                                                            "Não foi possível abrir o banco de dados: houve um erro de leitura ou "
                                                            "gravação no disco. Verifique se o disco está conectado e funcionando "
                                                            "e tente novamente.\r\rMensagem do banco de dados: disk I/O error");
    }

    // Builds the copy from the live database file as the row asks, then runs the check. The thrown
    // Exception's message must equal the row's text, and no throw leaves it empty.
    void verification()
    {
        QFETCH(QString, kind);
        QFETCH(QString, mensagem);
        QByteArray db = readFile(m_db->path());
        const QString file = volume("copia.bkp");
        if (kind == QLatin1String("folder")) {
            // mkpath makes a directory under the file name itself.
            QVERIFY(QDir().mkpath(file));
        } else {
            // garbage fills every byte with 'x'; half keeps the first half of the bytes; page
            // overwrites page two.
            if (kind == QLatin1String("garbage"))
                db.fill('x');
            else if (kind == QLatin1String("half"))
                db.truncate(db.size() / 2);
            else if (kind == QLatin1String("page"))
                damagePageTwo(db);
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(db);
            f.close();
        }
        QString erro;
        try {
            TfrmBackup::VerificarCopia(file);
        } catch (const Exception &e) {
            erro = e.Message();
        }
        QCOMPARE(erro, mensagem);
    }

    // What stands for a drive letter, from what the mount table says of a volume.
    void volumeKinds_data()
    {
        // Filesystem type, mount root and device as the mount table gives them, and the drive kind
        // expected.
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<QString>("root");
        QTest::addColumn<QByteArray>("device");
        QTest::addColumn<int>("kind");
        QTest::newRow("disk") << QByteArray("ext4") << "/" << QByteArray("/dev/nao-existe1") << int(dtFixed);
        QTest::newRow("stick under /media") << QByteArray("vfat") << "/media/ana/PENDRIVE" << QByteArray("/dev/nao-existe2")
                                            << int(dtRemovable);
        QTest::newRow("stick under /run/media") << QByteArray("exfat") << "/run/media/ana/X" << QByteArray("/dev/nao-existe3")
                                                << int(dtRemovable);
        QTest::newRow("dvd") << QByteArray("iso9660") << "/mnt/dvd" << QByteArray("/dev/sr0") << int(dtCdrom);
        QTest::newRow("network share") << QByteArray("cifs") << "/mnt/servidor" << QByteArray("//servidor/dados")
                                       << int(dtRemote);
        QTest::newRow("nfs") << QByteArray("nfs4") << "/mnt/nfs" << QByteArray("servidor:/dados") << int(dtRemote);
        QTest::newRow("sshfs") << QByteArray("fuse.sshfs") << "/mnt/ssh" << QByteArray("ana@servidor:") << int(dtRemote);
        QTest::newRow("memory") << QByteArray("tmpfs") << "/tmp" << QByteArray("tmpfs") << int(dtRamDisk);
        QTest::newRow("proc") << QByteArray("proc") << "/proc" << QByteArray("proc") << int(dtUnknown);
        QTest::newRow("sysfs") << QByteArray("sysfs") << "/sys" << QByteArray("sysfs") << int(dtUnknown);
        QTest::newRow("snap image on a loop device") << QByteArray("squashfs") << "/snap/core22/1380"
                                                     << QByteArray("/dev/nao-existe-loop9") << int(dtUnknown);
        // An overlay root is unknown even at "/", unlike the ext4 row at the same root.
        QTest::newRow("overlay") << QByteArray("overlay") << "/" << QByteArray("overlay") << int(dtUnknown);
        QTest::newRow("no block device") << QByteArray("ext4") << "/srv" << QByteArray("none") << int(dtUnknown);
    }

    // DriveTypeOf here takes plain strings, so each row runs without the volume really existing.
    void volumeKinds()
    {
        QFETCH(QByteArray, type);
        QFETCH(QString, root);
        QFETCH(QByteArray, device);
        QFETCH(int, kind);
        QCOMPARE(int(DriveTypeOf(type, root, device)), kind);
    }

    // Runs against the machine's real mount table, skipped where /proc is not a proc mount. No
    // listed drive may sit under /proc or /sys, and only removable drives carry the "(removível)"
    // suffix.
    void realVolumeKinds()
    {
        // The fake source is dropped, so GetAvailableDrives reads the real volumes.
        SetDriveSource({});
        const QStorageInfo proc(QStringLiteral("/proc"));
        if (!proc.isValid() || proc.fileSystemType() != "proc")
            QSKIP("no proc file system mounted at /proc here");
        QCOMPARE(DriveTypeOf(proc), dtUnknown);
        for (const TDrive &d : GetAvailableDrives(false, {dtRemovable, dtFixed, dtCdrom})) {
            QVERIFY2(!d.RootPath.startsWith(QStringLiteral("/proc")) && !d.RootPath.startsWith(QStringLiteral("/sys")),
                     qPrintable(d.RootPath));
            QCOMPARE(d.Name.contains(QStringLiteral("(removível)")), d.Type == dtRemovable);
        }
    }
};

// QTEST_MAIN creates the QApplication that the widgets and the override cursor need.
QTEST_MAIN(tst_Backup)
#include "tst_Backup.moc"
