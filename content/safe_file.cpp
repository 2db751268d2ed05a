// SPDX-License-Identifier: GPL-3.0-or-later
#include "safe_file.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zorna {

namespace {

QString Reason_For(int error) {
    switch (error) {
    case EACCES:
    case EPERM:
    case EROFS:
        return QStringLiteral("папката или файлът не позволяват запис");
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return QStringLiteral("на диска няма достатъчно място");
    case EISDIR:
        return QStringLiteral("с това име вече има папка");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("папката не съществува");
    case EBUSY:
    case ETXTBSY:
        return QStringLiteral("файлът е зает");
    default:
        return QStringLiteral("системна грешка %1").arg(error);
    }
}

bool Fail(QString* reason, int error) {
    if (reason)
        *reason = Reason_For(error);
    return false;
}

// A name no other writer uses: the target's own name, hidden, with a random
// tail. Exclusive creation makes a collision (or a planted link) an error
// instead of a file we would write through.
int Create_Temporary_Beside(const QByteArray& target, QByteArray& temporary) {
    const int slash = target.lastIndexOf('/');
    const QByteArray folder = target.left(slash + 1);
    const QByteArray name = target.mid(slash + 1);
    for (int attempt = 0; attempt < 16; ++attempt) {
        temporary = folder + '.' + name + '.' +
                    QByteArray::number(QRandomGenerator::global()->generate64(), 36) + ".tmp";
        const int fd = ::open(temporary.constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}


QByteArray Target_Of(const QString& path) {
    return QFile::encodeName(QFileInfo(path).absoluteFilePath());
}

// What would refuse the rename at the end: a folder at the name, or in a
// shared folder with the sticky mark, another user's file.
int Name_Refuses_Replacement(const QByteArray& target) {
    struct stat existing {};
    if (::lstat(target.constData(), &existing) != 0)
        return 0;
    if (S_ISDIR(existing.st_mode))
        return EISDIR;
    struct stat folder {};
    const QByteArray parent = target.left(target.lastIndexOf('/') + 1);
    const uid_t self = ::geteuid();
    if (self != 0 && ::stat(parent.constData(), &folder) == 0 && (folder.st_mode & S_ISVTX) &&
        existing.st_uid != self && folder.st_uid != self)
        return EPERM;
    return 0;
}

// Faults that would only show at the rename are found before anything is
// written; then the temporary file is made. -1 with errno set on failure.
int Begin_Writing(const QByteArray& target, QByteArray& temporary) {
    if (const int error = Name_Refuses_Replacement(target)) {
        errno = error;
        return -1;
    }
    return Create_Temporary_Beside(target, temporary);
}

} // namespace

bool Write_All(int fd, QByteArrayView bytes) {
    const char* data = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, static_cast<size_t>(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (written == 0) {
            errno = ENOSPC;
            return false;
        }
        data += written;
        left -= written;
    }
    return true;
}

bool Can_Write_File(const QString& path, QString* reason) {
    QByteArray temporary;
    const int fd = Begin_Writing(Target_Of(path), temporary);
    if (fd < 0)
        return Fail(reason, errno);
    ::close(fd);
    ::unlink(temporary.constData());
    return true;
}

namespace {

// The file that replaces another keeps the other's permissions: a teacher
// who made a report readable to the class, or private, finds it so after
// the next write. A link at the name is replaced, so it lends nothing.
void Keep_Permissions_Of(const QByteArray& target, int fd) {
    struct stat existing {};
    if (::lstat(target.constData(), &existing) == 0 && S_ISREG(existing.st_mode))
        ::fchmod(fd, existing.st_mode & 0777);
}

// A rename lives in the folder: until the folder reaches the disk, a power
// cut may bring back the old file, or none. The new file is in place by
// now, so a folder that cannot be synced (some file systems refuse) is no
// reason to call the write failed.
void Sync_Folder_Of(const QByteArray& target) {
    const QByteArray folder = target.left(std::max<qsizetype>(target.lastIndexOf('/'), 1));
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

bool Write_File_Safely(const QString& path, QByteArrayView bytes, QString* reason) {
    return Write_File_Safely_In_Pieces(
        path, [bytes](const Piece_Writer& write) { return write(bytes); }, reason);
}

bool Write_File_Safely_In_Pieces(const QString& path, const Piece_Producer& produce,
                                 QString* reason) {
    const QByteArray target = Target_Of(path);
    QByteArray temporary;
    const int fd = Begin_Writing(target, temporary);
    if (fd < 0)
        return Fail(reason, errno);

    const auto abandon = [&](int error) {
        ::close(fd);
        ::unlink(temporary.constData());
        return Fail(reason, error);
    };
    Keep_Permissions_Of(target, fd);
    int write_error = 0;
    const bool produced = produce([&](QByteArrayView piece) {
        if (!Write_All(fd, piece)) {
            write_error = errno;
            return false;
        }
        return true;
    });
    if (!produced || write_error != 0)
        return abandon(write_error != 0 ? write_error : ECANCELED);
    // A full disk may show itself only when the data reaches it.
    if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS)
        return abandon(errno);
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temporary.constData());
        return Fail(reason, error);
    }
    if (::rename(temporary.constData(), target.constData()) != 0) {
        const int error = errno;
        ::unlink(temporary.constData());
        return Fail(reason, error);
    }
    Sync_Folder_Of(target);
    return true;
}

File_Reading Read_Classroom_File(const QString& path, qint64 max_size) {
    File_Reading reading;
    const QByteArray name = QFile::encodeName(path);
    const int fd =
        ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        // ELOOP: a link at the name; ENXIO: a socket.
        reading.Fault = errno == ENOENT || errno == ENOTDIR ? Read_Fault::Missing
                        : errno == ELOOP || errno == ENXIO  ? Read_Fault::Not_Regular
                                                            : Read_Fault::Cannot_Read;
        return reading;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        reading.Fault = Read_Fault::Cannot_Read;
    else if (!S_ISREG(status.st_mode))
        reading.Fault = Read_Fault::Not_Regular;
    else if (reading.Size = status.st_size; status.st_size > max_size)
        reading.Fault = Read_Fault::Too_Large;
    if (reading.Fault != Read_Fault::None) {
        ::close(fd);
        return reading;
    }
    QByteArray bytes(static_cast<qsizetype>(status.st_size) + 1, Qt::Uninitialized);
    qsizetype filled = 0;
    while (filled < bytes.size()) {
        const ssize_t got =
            ::read(fd, bytes.data() + filled, static_cast<size_t>(bytes.size() - filled));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            reading.Fault = Read_Fault::Cannot_Read;
            break;
        }
        if (got == 0)
            break;
        filled += got;
    }
    ::close(fd);
    // One byte more than fstat promised means the file grew under us: the
    // size check no longer holds, so nothing is trusted.
    if (reading.Fault == Read_Fault::None && filled > status.st_size)
        reading.Fault = Read_Fault::Too_Large;
    if (reading.Fault == Read_Fault::None) {
        bytes.truncate(filled);
        reading.Bytes = std::move(bytes);
    }
    return reading;
}

std::optional<QByteArray> Read_Regular_File(const QString& path, qint64 max_size) {
    return Read_Classroom_File(path, max_size).Bytes;
}

} // namespace zorna
