// Tells whether a file lies on a drive that can be pulled out.
// The only code of this folder that depends on the operating system.
#include "Gui/MaterialDatabase/RemovableDrive.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <QtCore/QStorageInfo>
#endif

namespace CindralGui::Materials {

bool isRemovableBlockDevice(const QString& sysfsFolder)
{
    QDir device(QDir(sysfsFolder).canonicalPath());
    if (!QFile::exists(sysfsFolder) || (device.exists("partition") && !device.cdUp()))
        return false;
    QFile flag(device.filePath("removable"));
    return flag.open(QIODevice::ReadOnly) && flag.readAll().trimmed() == "1";
}

bool isOnRemovableDrive(const QString& path)
{
#ifdef Q_OS_WIN
    return GetDriveTypeW(QDir::toNativeSeparators(path.left(3)).toStdWString().c_str()) == DRIVE_REMOVABLE;
#else
    // Going by the mount's source also covers exFAT and NTFS sticks, which FUSE gives a device number of its
    // own.
    const QString device = QFileInfo(QFile::decodeName(QStorageInfo(path).device())).canonicalFilePath();
    return device.startsWith("/dev/") &&
           isRemovableBlockDevice("/sys/class/block/" + QFileInfo(device).fileName());
#endif
}

} // namespace CindralGui::Materials
