/*
 * Lists the mounted volumes as drives for a picker, each with a kind, a ready flag and a display
 * name. GetAvailableDrives takes its list from a function installed with SetDriveSource, or else
 * from QStorageInfo::mountedVolumes, classifying each volume through DriveTypeOf. On Windows the
 * system's drive type decides the kind; elsewhere the file system type is checked against the
 * network and pseudo sets, then the mount point and the kernel's removable flag. offerHomeFolder
 * then swaps the home folder in for the fixed volume holding it, and the list is filtered by kind
 * and readiness and sorted by root path.
 */
#include "core/VOVUziDired.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <algorithm>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {
// A function-local static, so it exists on first use and is shared by every call. It stays empty
// until SetDriveSource stores a function, and GetAvailableDrives tests it for that.
TDriveSource &sourceRef()
{
    static TDriveSource source;
    return source;
}

const QSet<QByteArray> &networkTypes()
{
    static const QSet<QByteArray> types = {
        "nfs",      "nfs4",      "cifs",       "smb3",        "smbfs",           "ncpfs",      "afs",
        "9p",       "ceph",      "glusterfs",  "lustre",      "gpfs",            "davfs",      "sshfs",
        "fuse.sshfs", "fuse.davfs2", "fuse.rclone", "fuse.s3fs", "fuse.glusterfs", "fuse.gvfsd-fuse", "fuse.cephfs"};
    return types;
}

const QSet<QByteArray> &pseudoTypes()
{
    static const QSet<QByteArray> types = {
        "proc",   "sysfs",    "devtmpfs",  "devpts",   "cgroup",      "cgroup2",   "securityfs", "debugfs",
        "tracefs", "configfs", "fusectl",  "mqueue",   "hugetlbfs",   "pstore",    "bpf",        "autofs",
        "binfmt_misc", "efivarfs", "nsfs", "rpc_pipefs", "squashfs",  "overlay",   "selinuxfs",  "fuse.lxcfs",
        "fuse.portal", "devfs", "nullfs",  "fdescfs",  "rootfs",      "ramfs"};
    return types;
}

// The kernel says whether the disk under a /dev node is removable; USB disks count too.
bool removableDevice(const QByteArray &device)
{
    // canonicalFilePath resolves a link such as a /dev/disk/by-uuid entry to the real node. A
    // missing path gives an empty text, which then fails the "/dev/" test.
    const QString dev = QFileInfo(QString::fromLocal8Bit(device)).canonicalFilePath();
    if (!dev.startsWith(QLatin1String("/dev/")))
        return false;
    // For example "/dev/sdb1" becomes "/sys/class/block/sdb1", resolved to its real device folder.
    const QString block = QFileInfo(QStringLiteral("/sys/class/block/") + dev.mid(5)).canonicalFilePath();
    if (block.isEmpty())
        return false;
    // A partition's folder holds a "partition" file and sits inside its disk's folder, so
    // ".../sdb/sdb1" climbs to ".../sdb", where the "removable" flag lives.
    const QString disk = QFileInfo::exists(block + QStringLiteral("/partition")) ? QFileInfo(block).path() : block;
    QFile flag(disk + QStringLiteral("/removable"));
    if (flag.open(QIODevice::ReadOnly) && flag.readAll().trimmed() == "1")
        return true;
    // When the flag is "0" or unreadable, a device path that runs through a USB bus still counts
    // as removable.
    return disk.contains(QLatin1String("/usb"));
}

bool holds(const QString &root, const QString &path)
{
    // The added "/" keeps root "/home" from holding "/homework". Root "/" stays "/" and holds
    // every absolute path.
    const QString r = root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/');
    return path == root || path.startsWith(r);
}

// A normal user cannot create a folder at the root of the system volume ("/"): the
// fixed volume that holds the home folder offers the home folder instead.
void offerHomeFolder(QList<TDrive> &drives, const QString &home)
{
#ifdef Q_OS_WIN
    Q_UNUSED(drives);
    Q_UNUSED(home);
#else
    TDrive *holder = nullptr;
    // The longest matching root is the innermost mount. For home "/home/u", a volume at "/home"
    // wins over one at "/".
    for (TDrive &d : drives)
        if (holds(d.RootPath, home) && (!holder || d.RootPath.size() > holder->RootPath.size()))
            holder = &d;
    // Only a fixed volume is swapped. When the home folder is itself a mount point, the root
    // already equals home and nothing changes.
    if (!holder || holder->Type != dtFixed || holder->RootPath == home)
        return;
    holder->RootPath = home;
    holder->Name = QDir::toNativeSeparators(home) + QStringLiteral(" (pasta pessoal)");
#endif
}
} // namespace

TDriveType DriveTypeOf(const QStorageInfo &volume)
{
    if (!volume.isValid())
        return dtNoRootDir;
#ifdef Q_OS_WIN
    const QString root = QDir::toNativeSeparators(volume.rootPath());
    switch (GetDriveTypeW(reinterpret_cast<LPCWSTR>(root.utf16()))) {
    case DRIVE_NO_ROOT_DIR: return dtNoRootDir;
    case DRIVE_REMOVABLE: return dtRemovable;
    case DRIVE_FIXED: return dtFixed;
    case DRIVE_REMOTE: return dtRemote;
    case DRIVE_CDROM: return dtCdrom;
    case DRIVE_RAMDISK: return dtRamDisk;
    default: return dtUnknown;
    }
#else
    return DriveTypeOf(volume.fileSystemType(), volume.rootPath(), volume.device());
#endif
}

TDriveType DriveTypeOf(const QByteArray &type, const QString &root, const QByteArray &device)
{
    // The order of tests decides overlaps: a network or RAM type is settled before the pseudo set,
    // and "fuse.sshfs" variants are caught by their prefix.
    if (networkTypes().contains(type) || type.startsWith("fuse.sshfs"))
        return dtRemote;
    if (type == "tmpfs" || type == "ramfs")
        return dtRamDisk;
    if (pseudoTypes().contains(type))
        return dtUnknown;
    if (type == "iso9660" || type == "udf")
        return dtCdrom;
    // Mount points under /media and /run/media count as removable without asking the kernel.
    if (root.startsWith(QLatin1String("/media/")) || root.startsWith(QLatin1String("/run/media/"))
        || removableDevice(device))
        return dtRemovable;
    if (!device.startsWith("/dev/"))
        return dtUnknown; // no block device behind it
    return dtFixed;
}

bool DriveReady(const QString &rootPath)
{
    QStorageInfo info(rootPath);
    // A size of 0 counts as not ready, as with a card reader that holds no card.
    return info.isValid() && info.isReady() && info.bytesTotal() > 0;
}

QList<TDrive> GetAvailableDrives(bool onlyReady, const QSet<TDriveType> &kinds)
{
    QList<TDrive> all;
    if (sourceRef()) {
        all = sourceRef()();
    } else {
        // A root mounted twice is listed once, keeping the first volume seen.
        QSet<QString> seen;
        for (const QStorageInfo &v : QStorageInfo::mountedVolumes()) {
            const QString root = QDir::fromNativeSeparators(v.rootPath());
            if (seen.contains(root))
                continue;
            seen.insert(root);
            TDrive d;
            d.RootPath = root;
            d.Type = DriveTypeOf(v);
            d.Ready = v.isReady() && v.bytesTotal() > 0;
            const QString label = v.name();
            d.Name = QDir::toNativeSeparators(root) + (label.isEmpty() ? QString() : QStringLiteral(" - ") + label);
            if (d.Type == dtRemovable)
                d.Name += QStringLiteral(" (removível)");
            all.append(d);
        }
    }
    // This also runs on a list from an installed source. The home path is cleaned to the same form
    // as the roots, without a trailing "/".
    offerHomeFolder(all, QDir::cleanPath(QDir::homePath()));
    QList<TDrive> out;
    for (const TDrive &d : all)
        if (kinds.contains(d.Type) && (!onlyReady || d.Ready))
            out.append(d);
    // The sort runs after the swap, so the home folder sorts by its own path.
    std::sort(out.begin(), out.end(), [](const TDrive &a, const TDrive &b) { return a.RootPath < b.RootPath; });
    return out;
}

// Storing an empty function makes the next GetAvailableDrives read the real volumes again.
void SetDriveSource(TDriveSource source) { sourceRef() = std::move(source); }
