// SPDX-License-Identifier: GPL-3.0-or-later
#include "lesson_file.h"

#include "code_page.h"
#include "safe_file.h"

#include <QFileInfo>
#include <QScopeGuard>
#include <QSet>
#include <algorithm>
#include <sys/stat.h>
#include <zip.h>

namespace zorna {

namespace {

// No date goes into the file: the same lesson packed twice is the same file.
constexpr time_t Packed_Time = 1262304000; // 2010-01-01
constexpr qint64 Max_Manifest_Size = 4096;

struct Zip_Error {
    zip_error_t Error;
    Zip_Error() { zip_error_init(&Error); }
    ~Zip_Error() { zip_error_fini(&Error); }
    Zip_Error(const Zip_Error&) = delete;
    Zip_Error& operator=(const Zip_Error&) = delete;
};

Lesson_Problem Problem(Lesson_Fault fault, const QString& file, QString detail = {}) {
    Lesson_Problem problem;
    problem.Fault = fault;
    problem.File = file;
    problem.Detail = std::move(detail);
    return problem;
}

bool Is_Text_Kind(const QString& path) {
    return path.endsWith(u".txt") || path.endsWith(u".list");
}

QByteArray Manifest_Text(const Lesson_Manifest& manifest) {
    return QStringLiteral("format: %1\ncode: %2\ntitle: %3\n")
        .arg(manifest.Format)
        .arg(manifest.Code, manifest.Title)
        .toUtf8();
}

// "key: value" lines; a key the program does not know is left for a later
// format's readers.
std::optional<Lesson_Manifest> Parse_Manifest(const QByteArray& bytes) {
    Lesson_Manifest manifest;
    manifest.Format = 0;
    bool has_format = false;
    for (const QString& line : QString::fromUtf8(bytes).split(u'\n')) {
        const qsizetype colon = line.indexOf(u':');
        if (colon < 0)
            continue;
        const QString key = line.left(colon).trimmed();
        const QString value = line.mid(colon + 1).trimmed();
        if (key == u"format")
            manifest.Format = value.toInt(&has_format);
        else if (key == u"code")
            manifest.Code = value;
        else if (key == u"title")
            manifest.Title = value;
    }
    if (!has_format)
        return std::nullopt;
    return manifest;
}

// An entry's path stays inside the lesson: relative, with no "." or ".."
// step and no backslash or drive that another system would read as a folder.
bool Stays_Inside(const QString& path) {
    if (path.isEmpty() || path.startsWith(u'/') || path.contains(u'\\') || path.contains(u':') ||
        path.contains(QChar(0)))
        return false;
    for (const QString& step : path.split(u'/')) {
        if (step.isEmpty() || step == u"." || step == u"..")
            return false;
    }
    return true;
}

// The entries of an opened lesson file, read the way a folder's files are.
// Sizes are the ones the archive declares; an entry is unpacked only when
// its declared size fits, and never past it.
class Zip_Source : public Lesson_Source {
public:
    struct Entry {
        zip_uint64_t Index = 0;
        qint64 Size = 0;
    };

    Zip_Source(zip_t* zip, QHash<QString, Entry> files, QSet<QString> folders)
        : zip_(zip), files_(std::move(files)), folders_(std::move(folders)) {}

    std::optional<QStringList> Names(const QString& group,
                                     QList<Lesson_Problem>& problems) const override {
        QSet<QString> names;
        const QString prefix = group + u'/';
        auto take = [&](const QString& path) {
            if (path.startsWith(prefix))
                names.insert(path.mid(prefix.size()).section(u'/', 0, 0));
        };
        for (auto it = files_.keyBegin(); it != files_.keyEnd(); ++it)
            take(*it);
        for (const QString& folder : folders_)
            take(folder);
        if (names.size() > Max_Names_In_A_Group) {
            problems << Problem(Lesson_Fault::Too_Many_Names, group,
                                QString::number(Max_Names_In_A_Group));
            return std::nullopt;
        }
        QStringList sorted(names.begin(), names.end());
        sorted.sort();
        return sorted;
    }
    bool Is_Folder(const QString& path) const override { return folders_.contains(path); }
    bool Exists(const QString& path) const override {
        return files_.contains(path) || folders_.contains(path);
    }
    File_Reading Read(const QString& path, qint64 max_size) const override {
        File_Reading reading;
        const auto entry = files_.constFind(path);
        if (entry == files_.constEnd()) {
            reading.Fault = folders_.contains(path) ? Read_Fault::Not_Regular : Read_Fault::Missing;
            return reading;
        }
        reading.Size = entry->Size;
        if (entry->Size > max_size) {
            reading.Fault = Read_Fault::Too_Large;
            return reading;
        }
        reading.Bytes = Unpack(entry->Index, entry->Size);
        if (!reading.Bytes) {
            reading.Fault = Read_Fault::Cannot_Read;
            unreadable_.insert(path);
        }
        return reading;
    }

    // Entries that would not unpack: damaged, not withheld from the reader.
    bool Was_Unreadable(const QString& path) const { return unreadable_.contains(path); }

    std::optional<QByteArray> Unpack(zip_uint64_t index, qint64 size) const {
        zip_file_t* file = zip_fopen_index(zip_, index, 0);
        if (!file)
            return std::nullopt;
        QByteArray bytes(size + 1, Qt::Uninitialized);
        qint64 got = 0;
        while (got < bytes.size()) {
            const zip_int64_t n = zip_fread(file, bytes.data() + got,
                                            static_cast<zip_uint64_t>(bytes.size() - got));
            if (n <= 0) {
                if (n < 0)
                    got = -1;
                break;
            }
            got += n;
        }
        // Closing checks the entry's checksum.
        const bool sound = zip_fclose(file) == 0 && got == size;
        if (!sound)
            return std::nullopt;
        bytes.truncate(size);
        return bytes;
    }

private:
    zip_t* zip_;
    QHash<QString, Entry> files_;
    QSet<QString> folders_;
    mutable QSet<QString> unreadable_;
};

bool Is_Link(zip_t* zip, zip_uint64_t index) {
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(zip, index, 0, &system, &attributes) != 0)
        return false;
    return system == ZIP_OPSYS_UNIX && S_ISLNK(attributes >> 16);
}

} // namespace

Lesson_Folder_Files Folder_Files(const Lesson_Archive& archive) {
    Lesson_Folder_Files files;
    for (const auto& entry : archive) {
        if (Is_Text_Kind(entry.Path)) {
            QString text = entry.Text == Archive_Text::Utf8 ? QString::fromUtf8(entry.Bytes)
                                                             : Decode_1251(entry.Bytes);
            text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            files.insert(entry.Path, text.toUtf8());
        } else if (entry.Text == Archive_Text::Utf8 && entry.Path.endsWith(u".scrambled")) {
            // The program's own copy writes a scrambled row's codes in UTF-8;
            // an author's folder in Windows-1251, as the classroom reads them.
            QList<QByteArray> lines = entry.Bytes.split('\n');
            lines.removeLast(); // every row ends with its line break
            QByteArray rows;
            for (const QByteArray& line : lines)
                rows += Encode_1251(QString::fromUtf8(QByteArray::fromHex(line))).toHex().toUpper() +
                        '\n';
            files.insert(entry.Path, rows);
        } else {
            files.insert(entry.Path, entry.Bytes);
        }
    }
    return files;
}

QByteArray Write_Lesson_File_Bytes(const Lesson_Folder_Files& files,
                                   const Lesson_Manifest& manifest) {
    Zip_Error error;
    zip_source_t* memory = zip_source_buffer_create(nullptr, 0, 0, &error.Error);
    if (!memory)
        return {};
    zip_source_keep(memory);
    auto free_memory = qScopeGuard([memory] { zip_source_free(memory); });
    zip_t* zip = zip_open_from_source(memory, ZIP_TRUNCATE, &error.Error);
    if (!zip)
        return {};
    const QByteArray manifest_text = Manifest_Text(manifest);
    auto add = [zip](const QByteArray& name, const QByteArray& bytes, bool stored) {
        zip_source_t* data = zip_source_buffer(zip, bytes.constData(), bytes.size(), 0);
        if (!data)
            return false;
        const zip_int64_t index = zip_file_add(zip, name.constData(), data, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(data);
            return false;
        }
        const auto at = static_cast<zip_uint64_t>(index);
        return zip_file_set_mtime(zip, at, Packed_Time, 0) == 0 &&
               zip_file_set_external_attributes(zip, at, 0, ZIP_OPSYS_UNIX, 0100644u << 16) == 0 &&
               zip_set_file_compression(zip, at, stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 9) == 0;
    };
    bool added = add(Lesson_Manifest_Name, manifest_text, true);
    for (auto it = files.constBegin(); added && it != files.constEnd(); ++it)
        added = add(it.key().toUtf8(), it.value(), false);
    if (!added || zip_close(zip) != 0) {
        zip_discard(zip);
        return {};
    }
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_source_stat(memory, &stat) != 0 || zip_source_open(memory) != 0)
        return {};
    QByteArray bytes(static_cast<qsizetype>(stat.size), Qt::Uninitialized);
    const zip_int64_t read = zip_source_read(memory, bytes.data(), stat.size);
    zip_source_close(memory);
    if (read != static_cast<zip_int64_t>(stat.size))
        return {};
    return bytes;
}

Lesson_File_Opening Read_Lesson_File_Bytes(const QByteArray& bytes, const QString& name) {
    Lesson_File_Opening opening;
    QList<Lesson_Problem>& problems = opening.Reading.Problems;
    Zip_Error error;
    zip_source_t* source = zip_source_buffer_create(bytes.constData(), bytes.size(), 0, &error.Error);
    if (!source) {
        problems << Problem(Lesson_Fault::Lesson_File_Damaged, name);
        return opening;
    }
    zip_t* zip = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error.Error);
    if (!zip) {
        zip_source_free(source);
        problems << Problem(Lesson_Fault::Lesson_File_Damaged, name);
        return opening;
    }
    auto close = qScopeGuard([zip] { zip_discard(zip); });

    const zip_int64_t count = zip_get_num_entries(zip, 0);
    if (count < 0 || count > Max_Lesson_File_Entries) {
        problems << Problem(count < 0 ? Lesson_Fault::Lesson_File_Damaged
                                      : Lesson_Fault::Too_Many_Entries,
                            name, QString::number(Max_Lesson_File_Entries));
        return opening;
    }
    // Every entry is judged before any is unpacked.
    QHash<QString, Zip_Source::Entry> files;
    QSet<QString> folders;
    zip_uint64_t declared = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        zip_stat_t stat;
        zip_stat_init(&stat);
        const auto needed = ZIP_STAT_NAME | ZIP_STAT_SIZE;
        if (zip_stat_index(zip, index, 0, &stat) != 0 || (stat.valid & needed) != needed) {
            problems << Problem(Lesson_Fault::Lesson_File_Damaged, name);
            return opening;
        }
        QString path = QString::fromUtf8(stat.name);
        const bool folder = path.endsWith(u'/');
        if (folder)
            path.chop(1);
        if (!Stays_Inside(path)) {
            problems << Problem(Lesson_Fault::Entry_Outside_Lesson, QString::fromUtf8(stat.name));
            continue;
        }
        if (Is_Link(zip, index)) {
            problems << Problem(Lesson_Fault::Entry_Link, path);
            continue;
        }
        const bool encrypted = (stat.valid & ZIP_STAT_ENCRYPTION_METHOD) &&
                               stat.encryption_method != ZIP_EM_NONE;
        if (encrypted) {
            problems << Problem(Lesson_Fault::Entry_Unreadable, path);
            continue;
        }
        // Every folder on the way is a folder of the lesson file.
        for (qsizetype slash = path.indexOf(u'/'); slash > 0; slash = path.indexOf(u'/', slash + 1))
            folders.insert(path.left(slash));
        if (folder) {
            folders.insert(path);
        } else if (files.contains(path)) {
            problems << Problem(Lesson_Fault::Lesson_File_Damaged, path);
        } else {
            // A size past the whole lesson's bound is refused as it stands.
            const auto size = std::min<zip_uint64_t>(stat.size, Max_Lesson_Size + 1);
            declared += size;
            files.insert(path, {index, static_cast<qint64>(size)});
        }
    }
    // What the entries say they hold together, before a byte is unpacked.
    if (problems.isEmpty() && declared > static_cast<zip_uint64_t>(Max_Lesson_Size))
        problems << Problem(Lesson_Fault::Lesson_Too_Large, name,
                            QString::number(Max_Lesson_Size / (1024 * 1024)));
    if (!problems.isEmpty())
        return opening;

    Zip_Source entries(zip, files, folders);
    const auto manifest_entry = files.constFind(QString::fromLatin1(Lesson_Manifest_Name));
    if (manifest_entry == files.constEnd()) {
        problems << Problem(Lesson_Fault::Manifest_Missing, name);
        return opening;
    }
    const auto manifest_bytes = manifest_entry->Size <= Max_Manifest_Size
                                    ? entries.Unpack(manifest_entry->Index, manifest_entry->Size)
                                    : std::nullopt;
    const auto manifest = manifest_bytes ? Parse_Manifest(*manifest_bytes) : std::nullopt;
    if (!manifest) {
        problems << Problem(Lesson_Fault::Manifest_Missing, name);
        return opening;
    }
    opening.Manifest = *manifest;
    if (manifest->Format != Lesson_File_Format) {
        problems << Problem(Lesson_Fault::Manifest_Format, name, QString::number(manifest->Format));
        return opening;
    }
    opening.Reading = Read_Lesson(entries);
    for (Lesson_Problem& problem : opening.Reading.Problems) {
        if (problem.Fault == Lesson_Fault::Cannot_Read && entries.Was_Unreadable(problem.File))
            problem.Fault = Lesson_Fault::Entry_Unreadable;
    }
    return opening;
}

Lesson_File_Opening Read_Lesson_File(const QString& path) {
    // Packed, a lesson is smaller than its files together.
    File_Reading file = Read_Classroom_File(path, Max_Lesson_Size);
    if (file.Fault == Read_Fault::None)
        return Read_Lesson_File_Bytes(*file.Bytes, QFileInfo(path).fileName());
    Lesson_File_Opening opening;
    const QString name = QFileInfo(path).fileName();
    switch (file.Fault) {
    case Read_Fault::Too_Large:
        opening.Reading.Problems << Problem(Lesson_Fault::Lesson_Too_Large, name,
                                            QString::number(Max_Lesson_Size / (1024 * 1024)));
        break;
    case Read_Fault::Not_Regular:
        opening.Reading.Problems << Problem(Lesson_Fault::Not_Regular_File, name);
        break;
    case Read_Fault::Missing:
        opening.Reading.Problems << Problem(Lesson_Fault::No_Lesson_File, name);
        break;
    default:
        opening.Reading.Problems << Problem(Lesson_Fault::Cannot_Read, name);
        break;
    }
    return opening;
}

bool Is_Lesson_File_Path(const QString& path) {
    const QFileInfo info(path);
    if (info.isDir())
        return false;
    return info.exists() || info.isSymLink() || path.endsWith(Lesson_File_Suffix, Qt::CaseInsensitive);
}

} // namespace zorna
