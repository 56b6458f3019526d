/*
 * Copies the database file to a chosen volume. The window lists removable, fixed and optical
 * drives. On confirmation it closes dmMain's connection and copies the file into a ".part" file
 * beside the target. It checks that copy by opening it read-only as SQLite and running
 * quick_check, then renames it onto the target name. The connection is reopened whatever the
 * copy's outcome, and the results are shown only after that. The window closes with mrOk only when
 * the copy succeeded and the database reopened.
 */
#include "core/Backup.h"

#include "core/DataModuleMain.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/ErrosBanco.h"
#include "platform/Exceptions.h"
#include "platform/SlotGuard.h"
#include "platform/UserFile.h"
#include "platform/WaitCursor.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSaveFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <filesystem>

namespace {
QString native(const QString &path) { return QDir::toNativeSeparators(path); }

// Byte for byte into "<target>.part" (flushed to disk), checked, then renamed over the target.
void copyVerified(const QString &source, const QString &target)
{
    // The partial copy sits in the target's folder, so the final rename never crosses volumes, and
    // a failed copy never appears under the backup's name.
    const QString part = target + QStringLiteral(".part");
    // The guard deletes the ".part" file on every exit, including when Raise throws. After a
    // successful rename that path no longer exists, so the removal finds nothing.
    struct RemovePart
    {
        const QString &path;
        ~RemovePart() { QFile::remove(path); }
    } removePart{part};

    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        Raise(QStringLiteral("Não foi possível abrir o arquivo %1: %2").arg(native(source), in.errorString()));
    QSaveFile out(part);
    // With the fallback off, QSaveFile must write through its own temporary file, so open fails
    // instead of writing straight into the ".part" file when no temporary file can be made.
    out.setDirectWriteFallback(false);
    if (!out.open(QIODevice::WriteOnly))
        Raise(QStringLiteral("Não foi possível criar o arquivo %1: %2").arg(native(target), out.errorString()));
    QByteArray buffer;
    // Reads 1 MiB (1 << 20 bytes) at a time until read returns nothing, which happens both at end
    // of file and on a read error. The error check after the loop tells the two apart.
    while (!(buffer = in.read(1 << 20)).isEmpty())
        if (out.write(buffer) != buffer.size())
            Raise(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(native(target), out.errorString()));
    if (in.error() != QFileDevice::NoError)
        Raise(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(native(source), in.errorString()));
    if (!out.commit())
        Raise(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(native(target), out.errorString()));
    // Last guard against a short copy: a 10 MiB source takes ten chunks and must leave a ".part"
    // file of exactly 10,485,760 bytes.
    if (QFileInfo(part).size() != in.size())
        Raise(QStringLiteral("A cópia do arquivo %1 ficou incompleta.").arg(native(target)));

    // The check runs before the rename, so a copy that fails it is deleted by the guard and never
    // takes the backup's name.
    TfrmBackup::VerificarCopia(part);
    GiveUserPermissions(part);

    std::error_code ec;
    // The error_code form reports a failed rename through ec instead of throwing, so it can be
    // raised with the app's own message.
    std::filesystem::rename(part.toStdU16String(), target.toStdU16String(), ec);
    if (ec)
        Raise(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(native(target), QString::fromLocal8Bit(ec.message())));
}
} // namespace

TfrmBackup::TfrmBackup(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmBackup"));
    setWindowTitle(QStringLiteral("Backup de Segurança"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    Label1 = new QLabel(QStringLiteral("Drive de destino:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    cbDrives = new QComboBox(this);
    cbDrives->setObjectName(QStringLiteral("cbDrives"));
    cbDrives->setEditable(false);
    cbDrives->setMinimumWidth(320);
    Label1->setBuddy(cbDrives);
    btnRefresh = new QToolButton(this);
    btnRefresh->setObjectName(QStringLiteral("btnRefresh"));
    btnRefresh->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    btnRefresh->setToolTip(QStringLiteral("Atualizar a lista de drives"));
    btnRefresh->setFocusPolicy(Qt::NoFocus);
    btnBackup = new QPushButton(QStringLiteral("Iniciar Backup"), this);
    btnBackup->setObjectName(QStringLiteral("btnBackup"));
    btnBackup->setAutoDefault(false);

    auto *row = new QHBoxLayout;
    row->addWidget(cbDrives, 1);
    row->addWidget(btnRefresh);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(row);
    layout->addWidget(btnBackup);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    ConnectGuarded(btnRefresh, &QToolButton::clicked, this, [this](bool) { btnRefreshClick(); });
    ConnectGuarded(btnBackup, &QPushButton::clicked, this, [this](bool) { btnBackupClick(); });
}

void TfrmBackup::FormShow() { AtualizarDrives(); }

void TfrmBackup::AtualizarDrives()
{
    // Network volumes and unknown kinds are left out; so are RAM disks, whose copy
    // would not outlive the machine's next start.
    m_drives = GetAvailableDrives(false, {dtRemovable, dtFixed, dtCdrom});
    cbDrives->clear();
    for (const TDrive &d : m_drives)
        cbDrives->addItem(d.Name, d.RootPath);
    // With no drive listed, index -1 leaves nothing selected, which btnBackupClick refuses.
    cbDrives->setCurrentIndex(m_drives.isEmpty() ? -1 : 0);
}

void TfrmBackup::btnRefreshClick()
{
    const QString remembered = cbDrives->currentData().toString();
    AtualizarDrives();
    // Reselects the earlier choice by its root path. findData gives -1 when that drive has gone,
    // leaving nothing selected rather than silently picking another volume.
    cbDrives->setCurrentIndex(remembered.isEmpty() ? -1 : cbDrives->findData(remembered));
}

QString TfrmBackup::BackupFileName(const QString &rootPath, const QDateTime &when)
{
    // Each field has two digits except the four-digit year, joined by hyphens. For example, a time
    // of 14:07:09 ends the name in "-14-07-09.bkp". Backups taken at least a second apart
    // therefore get distinct names.
    return QDir(rootPath).filePath(QStringLiteral("Backup-Morvanta/backup-morvanta-")
                                   + when.toString(QStringLiteral("dd-MM-yyyy-HH-mm-ss")) + QStringLiteral(".bkp"));
}

void TfrmBackup::VerificarCopia(const QString &fileName)
{
    // Every check gets a connection name never used before, so it cannot collide with dmMain's
    // connection or with one from an earlier check.
    static int serial = 0;
    const QString name = QStringLiteral("morvanta_backup_check_%1").arg(++serial);
    bool ok = false;
    QSqlError erro;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(fileName);
        // Read-only, so the check itself cannot alter the copy.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!db.open()) {
            erro = db.lastError();
        } else {
            QSqlQuery q(db);
            // quick_check returns a single row "ok" when it finds nothing. Otherwise its first row
            // describes the damage, and that row becomes the error text.
            if (!q.exec(QStringLiteral("PRAGMA quick_check")) || !q.next())
                erro = q.lastError();
            else if (q.value(0).toString() == QLatin1String("ok"))
                ok = true;
            else // the check lists what it found damaged, which is SQLite's "corrupt" error (11)
                erro = QSqlError(QString(), q.value(0).toString(), QSqlError::StatementError, QStringLiteral("11"));
        }
        db.close();
    }
    // db and q are destroyed in the inner scope first, because Qt warns and keeps the connection
    // in use if removeDatabase is called while a handle to it still exists.
    QSqlDatabase::removeDatabase(name);
    if (!ok)
        Raise(QStringLiteral("A cópia não passou na verificação do banco de dados.\r\r%1")
                  .arg(MensagemErroBanco(erro, AcaoBanco::Abrir)));
}

void TfrmBackup::btnBackupClick()
{
    const int index = cbDrives->currentIndex();
    // Refuses -1 (an empty list, or a refresh that lost the choice) as well as any index past
    // m_drives.
    if (index < 0 || index >= m_drives.size()) {
        Dialogs::Error(QStringLiteral("Nenhum drive de destino foi selecionado."));
        return;
    }
    if (!Dialogs::Confirm(QStringLiteral("Confirma o backup dos dados?"), QStringLiteral("Confirme"), Dialogs::No))
        return;
    const TDrive drive = m_drives[index];
    const QString source = TdmMain::DatabasePath();
    const QString target = BackupFileName(drive.RootPath, Clock::Now());
    // Only a notice: fixed and optical drives still receive the backup after the user closes it.
    if (drive.Type != dtRemovable)
        Dialogs::MessageDlg(QStringLiteral("Atenção!\r\rÉ recomendado gravar o backup em um drive removível."),
                            QStringLiteral("Aviso"), Dialogs::Icon::Information, Dialogs::Ok);

    QString failure;
    QString reopenFailure;
    {
        WaitCursor cursor;
        // The copy is taken while dmMain holds no open connection to the file.
        if (dmMain)
            dmMain->Close();
        try {
            const QString folder = QFileInfo(target).path();
            // Creates the "Backup-Morvanta" folder on the volume the first time it is used there.
            if (!QFileInfo(folder).isDir() && !QDir().mkpath(folder))
                Raise(QStringLiteral("Não foi possível criar a pasta %1.").arg(native(folder)));
            copyVerified(source, target);
        } catch (const Exception &e) {
            failure = e.Message();
        }
        // Reopened on every path, before anything is reported.
        try {
            // A missing dmMain is reported as a reopen failure, the same as a failed Connect.
            if (!dmMain)
                Raise(QStringLiteral("Erro ao conectar na base de dados"));
            dmMain->Connect();
        } catch (const Exception &e) {
            reopenFailure = e.Message();
        }
    }

    // The copy's result is shown first and the reopen failure second, so both can appear for one
    // click.
    if (failure.isEmpty())
        Dialogs::MessageDlg(QStringLiteral("Backup efetuado com sucesso!\rArquivo: ") + native(target),
                            QStringLiteral("Aviso"), Dialogs::Icon::Information, Dialogs::Ok);
    else
        Dialogs::Error(QStringLiteral("Erro ao efetuar o backup:\r\r") + failure);
    if (!reopenFailure.isEmpty()) {
        Dialogs::Error(QStringLiteral("A base de dados não pôde ser reaberta após o backup:\r\r") + reopenFailure);
        return;
    }
    // After any failure the window stays open, so another drive can be chosen.
    if (failure.isEmpty())
        SetModalResult(mrOk);
}
