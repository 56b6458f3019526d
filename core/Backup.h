#pragma once

#include "core/VOVUziDired.h"
#include "platform/Form.h"

#include <QList>

class QComboBox;
class QLabel;
class QPushButton;
class QToolButton;

// "Backup de Segurança": copies the database file, with the connection closed,
// to "<volume>/Backup-Morvanta/backup-morvanta-<dd-mm-yyyy-hh-nn-ss>.bkp".
class TfrmBackup : public Form
{
    Q_OBJECT
public:
    explicit TfrmBackup(QWidget *parent = nullptr);

    QLabel *Label1;
    QComboBox *cbDrives; // the volumes; item data = root path
    QToolButton *btnRefresh;
    QPushButton *btnBackup;

    void btnRefreshClick();
    void btnBackupClick();

    // The target file of a backup to that volume root at that moment.
    static QString BackupFileName(const QString &rootPath, const QDateTime &when);
    // Raises unless the file opens as a database that passes PRAGMA quick_check.
    static void VerificarCopia(const QString &fileName);

protected:
    void FormShow() override;

private:
    void AtualizarDrives();
    QList<TDrive> m_drives; // as listed in cbDrives
};
