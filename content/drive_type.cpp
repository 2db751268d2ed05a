// SPDX-License-Identifier: GPL-3.0-or-later
#include "drive_type.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>

namespace zorna {

namespace {

// File-system magic numbers from statfs(2).
constexpr unsigned long Nfs = 0x6969, Smb = 0x517B, Cifs = 0xFF534D42, Smb2 = 0xFE534D42,
                        Ncp = 0x564C, Afs = 0x5346414F, Coda = 0x73757245, Nine_P = 0x01021997,
                        Ceph = 0x00C36400;
constexpr unsigned long Iso9660 = 0x9660, Udf = 0x15013346;
constexpr unsigned long Tmpfs = 0x01021994, Ramfs = 0x858458F6;

bool Read_Flag(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.readAll().trimmed() == "1";
}

// A partition has no "removable" mark of its own; its disk has.
bool On_Removable_Device(const QString& folder) {
    struct stat info {};
    if (::stat(QFile::encodeName(folder).constData(), &info) != 0)
        return false;
    const QString device =
        QStringLiteral("/sys/dev/block/%1:%2").arg(major(info.st_dev)).arg(minor(info.st_dev));
    return Read_Flag(device + QStringLiteral("/removable")) ||
           Read_Flag(device + QStringLiteral("/../removable"));
}

Drive_Type_Provider& Provider() {
    static Drive_Type_Provider provider;
    return provider;
}

} // namespace

int Drive_Type_Of(const QString& folder) {
    struct statfs info {};
    if (::statfs(QFile::encodeName(folder).constData(), &info) != 0)
        return Drive_Undetermined;
    switch (static_cast<unsigned long>(info.f_type) & 0xFFFFFFFFUL) {
    case Nfs:
    case Smb:
    case Cifs:
    case Smb2:
    case Ncp:
    case Afs:
    case Coda:
    case Nine_P:
    case Ceph:
        return Drive_Network;
    case Iso9660:
    case Udf:
        return Drive_Cd_Rom;
    case Tmpfs:
    case Ramfs:
        return Drive_Ram_Disk;
    default:
        return On_Removable_Device(folder) ? Drive_Removable : Drive_Fixed;
    }
}

int Current_Drive_Type() {
    const QString folder = QDir::current().absolutePath();
    if (Provider())
        return Provider()(folder);
    return Drive_Type_Of(folder);
}

void Set_Drive_Type_Provider(Drive_Type_Provider provider) {
    Provider() = std::move(provider);
}

} // namespace zorna
