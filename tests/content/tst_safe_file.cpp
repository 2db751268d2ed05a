// SPDX-License-Identifier: GPL-3.0-or-later
// The one writer of every file: hostile names in a shared classroom folder,
// a full disk, and a folder that refuses writes never lose the old file nor
// send the bytes anywhere but to the name.
#include "safe_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace zorna;

namespace {

QByteArray Bytes_Of(const QString& path) {
    QFile file(path);
    // The placeholder makes a comparison fail visibly, where an empty array could match an empty
    // expectation.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

void Put(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // QVERIFY and QCOMPARE only return from this helper. The failure is recorded, but the caller
    // carries on.
    QCOMPARE(file.write(bytes), bytes.size());
}

// Writes as an ordinary user would: root may write into any folder, so a
// read-only folder only means something to someone else.
bool Write_As_Ordinary_User(const QString& path, const QByteArray& bytes, QString* reason) {
    // A user other than root writes directly.
    if (::geteuid() != 0)
        return Write_File_Safely(path, bytes, reason);
    // The pipe carries the child's reason text back, since the child's QString is not shared with
    // the parent.
    int channel[2];
    if (::pipe(channel) != 0)
        return false;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        // The group is dropped before the user, because after setuid the process may no longer
        // change its group. If either call fails, the child exits with 2, which the parent counts
        // as a failed write.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(2);
        QString why;
        const bool written = Write_File_Safely(path, bytes, &why);
        const QByteArray told = why.toUtf8();
        // The result of write is ignored, and a partial reason would show up as a mismatch in the
        // caller's comparison.
        [[maybe_unused]] const auto sent = ::write(channel[1], told.constData(), told.size());
        ::_exit(written ? 0 : 1);
    }
    ::close(channel[1]);
    QByteArray told;
    char buffer[256];
    for (ssize_t got; (got = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        told.append(buffer, got);
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (reason)
        *reason = QString::fromUtf8(told);
    // Only a normal exit with status 0 counts as written.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

class Safe_File_Test : public QObject {
    Q_OBJECT
private slots:
    void writes_the_whole_file_and_replaces_the_old_one() {
        QTemporaryDir room;
        const QString name = room.filePath(QStringLiteral("otgovori@zorna.urok"));
        // The old content is longer than the new, so an in-place overwrite would leave its tail
        // behind and fail the comparison.
        Put(name, "old report that is longer than the new one");
        QString reason;
        QVERIFY(Write_File_Safely(name, "new", &reason));
        QCOMPARE(Bytes_Of(name), QByteArray("new"));
        // Exactly one file, hidden ones included, remains, so no temporary file is left behind.
        QCOMPARE(QDir(room.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    }

    // A teacher who made the report private (or readable to the class)
    // finds it so after the lesson writes it again.
    void a_replaced_file_keeps_its_permissions_data() {
        QTest::addColumn<int>("mode");
        QTest::newRow("private") << 0600;
        QTest::newRow("read by the group only") << 0640;
        QTest::newRow("open to all") << 0666;
    }
    void a_replaced_file_keeps_its_permissions() {
        QFETCH(int, mode);
        QTemporaryDir room;
        const QByteArray name = QFile::encodeName(room.filePath(QStringLiteral("TEMA7_01.TXT")));
        Put(QString::fromLocal8Bit(name), "old");
        // The old file gets the row's mode, and the replacement must carry the same permission
        // bits.
        QCOMPARE(::chmod(name.constData(), static_cast<mode_t>(mode)), 0);
        QVERIFY(Write_File_Safely(QString::fromLocal8Bit(name), "new"));
        struct stat written {};
        QCOMPARE(::stat(name.constData(), &written), 0);
        // Masking with 0777 compares the permission bits only, not the file type.
        QCOMPARE(int(written.st_mode & 0777), mode);
        QCOMPARE(Bytes_Of(QString::fromLocal8Bit(name)), QByteArray("new"));
    }

    void a_link_at_the_name_is_replaced_not_followed_data() {
        QTest::addColumn<bool>("dangling");
        QTest::newRow("link to a file outside") << false;
        QTest::newRow("dangling link") << true;
    }
    void a_link_at_the_name_is_replaced_not_followed() {
        QFETCH(bool, dangling);
        QTemporaryDir room, elsewhere;
        const QString outside = elsewhere.filePath(QStringLiteral("someone-elses-file"));
        if (!dangling)
            Put(outside, "precious");
        const QString name = room.filePath(QStringLiteral("otgovori@zorna.urok"));
        QVERIFY(QFile::link(outside, name));

        // The name must become a regular file holding the new bytes. The link target must keep its
        // content, or, for a dangling link, must not be created.
        QVERIFY(Write_File_Safely(name, "answers"));
        QCOMPARE(QFileInfo(name).isSymLink(), false);
        QCOMPARE(Bytes_Of(name), QByteArray("answers"));
        if (dangling)
            QVERIFY(!QFile::exists(outside));
        else
            QCOMPARE(Bytes_Of(outside), QByteArray("precious"));
    }

    // Every failure leaves the old file byte for byte, leaves no temporary
    // file behind, and says why in Bulgarian.
    void a_failed_write_keeps_the_old_file_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("reason");
        QTest::newRow("a folder at the name") << "directory"
                                              << "с това име вече има папка";
        QTest::newRow("a read-only folder") << "read-only"
                                            << "папката или файлът не позволяват запис";
        QTest::newRow("a file-size limit half-way") << "size-limit"
                                                    << "на диска няма достатъчно място";
    }
    void a_failed_write_keeps_the_old_file() {
        QFETCH(QString, fault);
        QFETCH(QString, reason);
        QTemporaryDir room;
        // Owner rwx plus read and search for others, so a child running as another user can still
        // reach the file.
        QVERIFY(QFile::setPermissions(
            room.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                             QFileDevice::ReadOther | QFileDevice::ExeOther));
        const QString name = room.filePath(QStringLiteral("TEMA7_05.TXT"));
        const QByteArray old_bytes = "the answer saved a minute ago";
        // 64 KiB is far more than the 4096-byte limit set below, so that write fails part of the
        // way through.
        const QByteArray new_bytes(64 * 1024, 'x');
        QString told;
        bool written = true;

        if (fault == u"directory") {
            // A directory at the name must make the write fail and must itself remain.
            QVERIFY(QDir().mkdir(name));
            written = Write_File_Safely(name, new_bytes, &told);
            QVERIFY(QFileInfo(name).isDir());
        } else if (fault == u"read-only") {
            Put(name, old_bytes);
            // Owner write is removed, and others never had it, so neither the owner nor the child
            // can create a file in the folder.
            QVERIFY(QFile::setPermissions(room.path(),
                                          QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                              QFileDevice::ReadOther | QFileDevice::ExeOther));
            written = Write_As_Ordinary_User(name, new_bytes, &told);
            // Write is restored so the check can read the file and QTemporaryDir can remove the
            // folder.
            QVERIFY(QFile::setPermissions(room.path(), QFileDevice::ReadOwner |
                                                           QFileDevice::WriteOwner |
                                                           QFileDevice::ExeOwner));
            QCOMPARE(Bytes_Of(name), old_bytes);
        } else {
            Put(name, old_bytes);
            // What a full disk does, without needing one: the kernel refuses
            // the bytes beyond the limit part of the way through the write.
            const auto previous_handler = std::signal(SIGXFSZ, SIG_IGN);
            rlimit previous{};
            QCOMPARE(::getrlimit(RLIMIT_FSIZE, &previous), 0);
            rlimit small = previous;
            small.rlim_cur = 4096;
            QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
            written = Write_File_Safely(name, new_bytes, &told);
            ::setrlimit(RLIMIT_FSIZE, &previous);
            std::signal(SIGXFSZ, previous_handler);
            QCOMPARE(Bytes_Of(name), old_bytes);
        }

        QVERIFY(!written);
        QCOMPARE(told, reason);
        // Exactly one entry remains, the old file or the directory, and no temporary file.
        QCOMPARE(QDir(room.path())
                     .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                     .size(),
                 1);
    }

    void reads_only_a_regular_file_within_its_size() {
        QTemporaryDir room;
        const QString file = room.filePath(QStringLiteral("file"));
        Put(file, "0123456789");
        // The bound is inclusive: a 10-byte file reads with bound 10 and is refused with bound 9.
        QCOMPARE(Read_Regular_File(file, 10), std::optional<QByteArray>("0123456789"));
        QCOMPARE(Read_Regular_File(file, 9), std::nullopt);
        const QString fifo = room.filePath(QStringLiteral("fifo"));
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
        // A FIFO is refused without blocking on a writer.
        QCOMPARE(Read_Regular_File(fifo, 10), std::nullopt); // and it returns at once
        QCOMPARE(Read_Regular_File(room.path(), 10), std::nullopt);
        QCOMPARE(Read_Regular_File(room.filePath(QStringLiteral("missing")), 10), std::nullopt);
        // A link is not followed, even to a file that could be read.
        const QString link = room.filePath(QStringLiteral("link"));
        QVERIFY(QFile::link(file, link));
        QCOMPARE(Read_Regular_File(link, 10), std::nullopt);

        // And the reader that says why.
        const struct {
            QString Path;
            qint64 Bound;
            Read_Fault Fault;
            qint64 Size;
        } cases[] = {
            {file, 10, Read_Fault::None, 10},
            {file, 9, Read_Fault::Too_Large, 10},
            {fifo, 10, Read_Fault::Not_Regular, 0},
            {room.path(), 10, Read_Fault::Not_Regular, 0},
            {link, 10, Read_Fault::Not_Regular, 0},
            {room.filePath(QStringLiteral("missing")), 10, Read_Fault::Missing, 0},
        };
        for (const auto& c : cases) {
            const File_Reading reading = Read_Classroom_File(c.Path, c.Bound);
            QVERIFY2(reading.Fault == c.Fault, qPrintable(c.Path));
            // Bytes are present only when there is no fault.
            QCOMPARE(reading.Bytes.has_value(), c.Fault == Read_Fault::None);
            QCOMPARE(reading.Size, c.Size);
        }
    }
};

QTEST_MAIN(Safe_File_Test)
#include "tst_safe_file.moc"
