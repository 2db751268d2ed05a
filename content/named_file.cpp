// SPDX-License-Identifier: GPL-3.0-or-later
#include "named_file.h"

#include <QFile>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zorna {

namespace {

bool Refuse(QString* reason, const QString& why) {
    if (reason)
        *reason = why;
    return false;
}

// A reader that goes away mid-write must give the writer an error, not end
// the program (the setup tool's window among them): SIGPIPE is held back
// while writing through, and one it raised is taken before it is let go.
class Broken_Pipe_Held {
public:
    Broken_Pipe_Held() {
        sigemptyset(&pipe_);
        sigaddset(&pipe_, SIGPIPE);
        sigset_t pending;
        sigpending(&pending);
        was_pending_ = sigismember(&pending, SIGPIPE) == 1;
        pthread_sigmask(SIG_BLOCK, &pipe_, &previous_);
    }
    ~Broken_Pipe_Held() {
        sigset_t pending;
        sigpending(&pending);
        if (!was_pending_ && sigismember(&pending, SIGPIPE) == 1) {
            const timespec now{};
            sigtimedwait(&pipe_, nullptr, &now);
        }
        pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
    }
    Broken_Pipe_Held(const Broken_Pipe_Held&) = delete;
    Broken_Pipe_Held& operator=(const Broken_Pipe_Held&) = delete;

private:
    sigset_t pipe_{};
    sigset_t previous_{};
    bool was_pending_ = false;
};

// Opened without waiting for a reader and without becoming the program's
// terminal; checked again on the open file, which is what gets the bytes.
bool Write_Through(const QByteArray& name, const Piece_Producer& produce, QString* reason) {
    const int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENXIO)
            return Refuse(reason, QStringLiteral("това е програмен канал (FIFO), от който никоя "
                                                 "програма не чете"));
        return Refuse(
            reason,
            QStringLiteral("не може да се отвори за запис (системна грешка %1)").arg(errno));
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !(S_ISFIFO(status.st_mode) || S_ISCHR(status.st_mode))) {
        ::close(fd);
        return Refuse(reason, QStringLiteral("файлът се смени, докато се отваряше"));
    }
    // From here on a full pipe waits for its reader, as a shell's redirection does.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    const Broken_Pipe_Held held;
    int error = 0;
    const bool produced = produce([&](QByteArrayView piece) {
        if (Write_All(fd, piece))
            return true;
        error = errno;
        return false;
    });
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == EPIPE)
        return Refuse(reason, QStringLiteral("програмата, която четеше, спря да чете"));
    if (!produced || error != 0)
        return Refuse(reason, QStringLiteral("записът прекъсна (системна грешка %1)").arg(error));
    return true;
}

} // namespace

bool Write_Named_File(const QString& path, const Piece_Producer& produce, QString* reason) {
    const QByteArray name = QFile::encodeName(path);
    struct stat target {};
    if (::stat(name.constData(), &target) != 0) {
        // Nothing there (or a link to nothing): a new file, made as every file is.
        return Write_File_Safely_In_Pieces(path, produce, reason);
    }
    if (S_ISFIFO(target.st_mode) || S_ISCHR(target.st_mode))
        return Write_Through(name, produce, reason);
    if (S_ISDIR(target.st_mode))
        return Refuse(reason, QStringLiteral("с това име вече има папка"));
    if (!S_ISREG(target.st_mode))
        return Refuse(reason, QStringLiteral("с това име има устройство или гнездо, а не файл"));
    // The user chose the name, so a link there is followed to the file it
    // names, and that file is replaced; the link (/dev/stdout among them)
    // stays as it was.
    struct stat at_name {};
    if (::lstat(name.constData(), &at_name) == 0 && S_ISLNK(at_name.st_mode)) {
        char* resolved = ::realpath(name.constData(), nullptr);
        if (!resolved)
            return Refuse(reason, QStringLiteral("връзката не води до файл"));
        const QString file = QFile::decodeName(resolved);
        std::free(resolved);
        return Write_File_Safely_In_Pieces(file, produce, reason);
    }
    return Write_File_Safely_In_Pieces(path, produce, reason);
}

} // namespace zorna
