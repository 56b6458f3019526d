#pragma once

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>
#include <functional>

class QStorageInfo;

// The mounted volumes stand for the drive letters of the backup window.
enum TDriveType { dtUnknown, dtNoRootDir, dtRemovable, dtFixed, dtRemote, dtCdrom, dtRamDisk };

struct TDrive
{
    QString Name;     // what the list shows
    QString RootPath; // where the volume is mounted, "/" separators
    TDriveType Type = dtUnknown;
    bool Ready = false;
};

// The kind of a mounted volume; pseudo file systems (proc, sysfs, overlay ...) are dtUnknown.
TDriveType DriveTypeOf(const QStorageInfo &volume);
// The same from what a Unix mount table says of it: file system type, mount point, device.
TDriveType DriveTypeOf(const QByteArray &fileSystemType, const QString &rootPath, const QByteArray &device);
// True when the volume at that root answers a query of its size.
bool DriveReady(const QString &rootPath);
// The mounted volumes, ready ones only when asked, of the given kinds, by root path.
// The fixed volume that holds the user's home stands there with the home folder.
QList<TDrive> GetAvailableDrives(bool onlyReady, const QSet<TDriveType> &kinds);

// Tests stand folders in for volumes; an empty source restores the real list.
using TDriveSource = std::function<QList<TDrive>()>;
void SetDriveSource(TDriveSource source);
