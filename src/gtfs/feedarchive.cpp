/*
 * Gives the table parser one way to fetch a feed's files by name, whether they lie in a zip, in a
 * folder or in memory. For a zip or a folder, the factories at the end look the wanted names up
 * once, at opening, and keep their sizes; a name that is not there is left out rather than
 * reported. Reading comes later and streams a file in pieces of at most 64 KiB until its end, an
 * error or a refusal by the handler. Errors are returned as finished text through the error
 * pointer, which must point to a string.
 */
#include "feedarchive.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <zip.h>

namespace Gtfs {

namespace {

constexpr qint64 PieceBytes = 64 * 1024;

struct ZipCloser
{
    // zip_discard closes the archive without writing anything back and has no failure to report,
    // which suits archives opened read-only. It also covers the early returns, where the handle
    // simply goes out of scope.
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using ZipHandle = std::unique_ptr<zip_t, ZipCloser>;

// Why libzip failed, in the interface's language; libzip's own text for what a feed never meets.
QString zipErrorText(zip_error_t* error)
{
    // The message is built while the error object is still alive: libzip's own text can belong to
    // that object, so callers come here before zip_error_fini or zip_fclose.
    switch (zip_error_code_zip(error)) {
    case ZIP_ER_NOZIP:
        return QCoreApplication::translate("FeedArchive", "zip の形式ではありません");
    case ZIP_ER_INCONS:
    case ZIP_ER_COMPRESSED_DATA:
    case ZIP_ER_CRC:
        return QCoreApplication::translate("FeedArchive", "zip の中身が壊れています");
    case ZIP_ER_EOF:
        return QCoreApplication::translate("FeedArchive", "zip が途中で終わっています");
    case ZIP_ER_MULTIDISK:
        return QCoreApplication::translate("FeedArchive", "いくつかに分けた zip は読めません");
    case ZIP_ER_COMPNOTSUPP:
        return QCoreApplication::translate("FeedArchive", "この圧縮方式は読めません");
    case ZIP_ER_ENCRNOTSUPP:
    case ZIP_ER_NOPASSWD:
    case ZIP_ER_WRONGPASSWD:
        return QCoreApplication::translate("FeedArchive", "暗号化された zip は読めません");
    case ZIP_ER_MEMORY:
        return QCoreApplication::translate("FeedArchive", "メモリーが足りません");
    // In these four cases libzip only says which operation failed; the cause is in the system
    // error number, so that goes into the text.
    case ZIP_ER_OPEN:
    case ZIP_ER_READ:
    case ZIP_ER_SEEK:
    case ZIP_ER_TELL:
        return QCoreApplication::translate("FeedArchive", "ファイルを読めません（エラー番号 %1）")
            .arg(zip_error_code_system(error));
    default:
        return QString::fromLocal8Bit(zip_error_strerror(error));
    }
}

QString missingText(const QString& name)
{
    return QCoreApplication::translate("FeedArchive", "%1: フィードにありません").arg(name);
}

QString notRegularText(const QString& name)
{
    return QCoreApplication::translate("FeedArchive", "%1: 通常のファイルではありません").arg(name);
}

// The entry of the archive holding the named file: at the root, or in one folder the feed was zipped in.
zip_int64_t findEntry(zip_t* archive, const QString& name)
{
    const QByteArray utf8 = name.toUtf8();
    // The root is tried first, so a root stops.txt wins over a copy in a folder and the scan below
    // is skipped.
    const zip_int64_t atRoot = zip_name_locate(archive, utf8.constData(), ZIP_FL_ENC_UTF_8);
    if (atRoot >= 0)
        return atRoot;
    zip_int64_t found = -1;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* entry = zip_get_name(archive, zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        if (!entry)
            continue;
        const QString path = QString::fromUtf8(entry);
        // Exactly one slash means exactly one folder: "feed/stops.txt" matches stops.txt,
        // "a/b/stops.txt" does not. The slash put before the name keeps "feed/old_stops.txt" from
        // matching too.
        if (path.count(u'/') == 1 && path.endsWith(u'/' + name)) {
            // With both "a/stops.txt" and "b/stops.txt" there is no telling which is meant, so the
            // name counts as absent instead of the first one being taken.
            if (found >= 0)
                return -1;
            found = i;
        }
    }
    return found;
}

class ZipArchive : public FeedArchive
{
  public:
    struct Entry
    {
        zip_uint64_t index = 0;
        qint64 size = 0;
    };

    ZipArchive(ZipHandle zip, QByteArray data, QString label, QHash<QString, Entry> entries)
        : m_zip(std::move(zip)), m_data(std::move(data)), m_label(std::move(label)),
          m_entries(std::move(entries))
    {
    }

    // Resolves each name to its index before the archive object exists, so that later reads need
    // no search. When it fails, the handle passed in is released with the parameter.
    static std::unique_ptr<FeedArchive> create(ZipHandle zip, QByteArray data, const QString& label,
                                               const QStringList& names, QString* error)
    {
        QHash<QString, Entry> entries;
        for (const QString& name : names) {
            const zip_int64_t index = findEntry(zip.get(), name);
            if (index < 0)
                continue;
            zip_stat_t stat;
            zip_stat_init(&stat);
            // The size must be known here: read() checks the unpacked length against it, and the
            // progress total is summed from it. An entry without one makes the whole opening fail.
            if (zip_stat_index(zip.get(), zip_uint64_t(index), 0, &stat) != 0 ||
                !(stat.valid & ZIP_STAT_SIZE)) {
                *error =
                    QStringLiteral("%1: %2: %3").arg(label, name, zipErrorText(zip_get_error(zip.get())));
                return nullptr;
            }
            entries.insert(name, Entry{zip_uint64_t(index), qint64(stat.size)});
        }
        return std::make_unique<ZipArchive>(std::move(zip), std::move(data), label, std::move(entries));
    }

    bool contains(const QString& name) const override { return m_entries.contains(name); }
    qint64 size(const QString& name) const override { return m_entries.value(name).size; }

    bool read(const QString& name, const PieceHandler& handle, QString* error) const override
    {
        const auto entry = m_entries.constFind(name);
        if (entry == m_entries.constEnd()) {
            *error = missingText(name);
            return false;
        }
        zip_file_t* file = zip_fopen_index(m_zip.get(), entry->index, 0);
        if (!file) {
            *error =
                QStringLiteral("%1: %2: %3").arg(m_label, name, zipErrorText(zip_get_error(m_zip.get())));
            return false;
        }
        // A small file needs no piece of the full size; one byte more sees its end at once.
        QByteArray piece(std::min<qint64>(PieceBytes, entry->size + 1), Qt::Uninitialized);
        qint64 total = 0;
        bool complete = false;
        while (true) {
            const zip_int64_t got = zip_fread(file, piece.data(), zip_uint64_t(piece.size()));
            // A negative count leaves complete false, so the libzip error fetched after the loop
            // ends up in the message. Pieces handed over before that have already been used by the
            // handler, so its results count only once read() returns true.
            if (got < 0)
                break;
            if (got == 0) {
                // The end of the data alone does not prove success; the bytes received must also
                // add up to the size recorded at opening.
                complete = total == entry->size;
                break;
            }
            total += got;
            if (!handle(QByteArrayView(piece.constData(), got))) {
                zip_fclose(file);
                error->clear();
                return false;
            }
        }
        // Taken before zip_fclose, which frees the file together with the error it holds.
        const QString why = zipErrorText(zip_file_get_error(file));
        zip_fclose(file);
        if (!complete)
            *error =
                QCoreApplication::translate("FeedArchive", "%1: %2: 読めません (%3)").arg(m_label, name, why);
        return complete;
    }

  private:
    ZipHandle m_zip;
    // libzip reads straight from this buffer without a copy of its own, so it has to stay with the
    // archive as long as entries are read.
    QByteArray m_data; // the zip's bytes when it was given in memory
    QString m_label;
    QHash<QString, Entry> m_entries;
};

class FolderArchive : public FeedArchive
{
  public:
    FolderArchive(QDir folder, QHash<QString, qint64> sizes)
        : m_folder(std::move(folder)), m_sizes(std::move(sizes))
    {
    }

    bool contains(const QString& name) const override { return m_sizes.contains(name); }
    qint64 size(const QString& name) const override { return m_sizes.value(name); }

    bool read(const QString& name, const PieceHandler& handle, QString* error) const override
    {
        QFile file(m_folder.filePath(name));
        // Checked again although openFolder did so, because the folder may have changed since.
        // Opening something like a FIFO could block.
        if (!QFileInfo(file).isFile()) {
            *error = notRegularText(name);
            return false;
        }
        if (!file.open(QIODevice::ReadOnly)) {
            *error = QStringLiteral("%1: %2").arg(name, file.errorString());
            return false;
        }
        // The size is asked anew here, not taken from m_sizes. The extra byte also gives an empty
        // file a buffer of 1, since a read into a buffer of 0 could not tell the end from a lack
        // of room.
        QByteArray piece(std::min<qint64>(PieceBytes, file.size() + 1), Qt::Uninitialized);
        while (true) {
            const qint64 got = file.read(piece.data(), piece.size());
            if (got < 0) {
                *error = QStringLiteral("%1: %2").arg(name, file.errorString());
                return false;
            }
            if (got == 0)
                return true;
            if (!handle(QByteArrayView(piece.constData(), got))) {
                error->clear();
                return false;
            }
        }
    }

  private:
    QDir m_folder;
    QHash<QString, qint64> m_sizes;
};

class MemoryArchive : public FeedArchive
{
  public:
    explicit MemoryArchive(FeedFiles files) : m_files(std::move(files)) {}

    bool contains(const QString& name) const override { return m_files.contains(name); }
    qint64 size(const QString& name) const override { return m_files.value(name).size(); }

    bool read(const QString& name, const PieceHandler& handle, QString* error) const override
    {
        const auto file = m_files.constFind(name);
        if (file == m_files.constEnd()) {
            *error = missingText(name);
            return false;
        }
        // The pieces are views into the stored bytes, not copies. A file of 150000 bytes goes out
        // as 65536, 65536 and 18928; an empty one never calls the handler and succeeds.
        for (qsizetype at = 0; at < file->size(); at += PieceBytes)
            if (!handle(
                    QByteArrayView(*file).sliced(at, std::min<qsizetype>(PieceBytes, file->size() - at)))) {
                error->clear();
                return false;
            }
        return true;
    }

  private:
    FeedFiles m_files;
};

std::unique_ptr<FeedArchive> openFolder(const QString& path, const QStringList& names, QString* error)
{
    const QDir folder(path);
    QHash<QString, qint64> sizes;
    for (const QString& name : names) {
        const QFileInfo info(folder.filePath(name));
        if (!info.exists())
            continue;
        // A missing name is skipped, but one that exists as a folder or device fails the whole
        // opening, since the feed evidently has something wrong under that name.
        if (!info.isFile()) {
            *error = notRegularText(name);
            return nullptr;
        }
        sizes.insert(name, info.size());
    }
    return std::make_unique<FolderArchive>(folder, std::move(sizes));
}

} // namespace

std::unique_ptr<FeedArchive> FeedArchive::fromFiles(FeedFiles files)
{
    return std::make_unique<MemoryArchive>(std::move(files));
}

std::unique_ptr<FeedArchive> FeedArchive::fromZipData(const QByteArray& zip, const QString& label,
                                                      const QStringList& names, QString* error)
{
    zip_error_t zipError;
    zip_error_init(&zipError);
    // The 0 tells libzip not to free the buffer. The QByteArray handed to create() below shares
    // the same bytes, so the pointer given here stays good after the caller's own copy is gone.
    zip_source_t* source = zip_source_buffer_create(zip.constData(), zip_uint64_t(zip.size()), 0, &zipError);
    if (!source) {
        *error = QStringLiteral("%1: %2").arg(label, zipErrorText(&zipError));
        zip_error_fini(&zipError);
        return nullptr;
    }
    ZipHandle archive(zip_open_from_source(source, ZIP_RDONLY, &zipError));
    if (!archive) {
        // zip_open_from_source takes over the source only when it succeeds, so after a failure it
        // must be freed here.
        zip_source_free(source);
        *error = QCoreApplication::translate("FeedArchive", "%1: zip ファイルではありません (%2)")
                     .arg(label, zipErrorText(&zipError));
        zip_error_fini(&zipError);
        return nullptr;
    }
    zip_error_fini(&zipError);
    return ZipArchive::create(std::move(archive), zip, label, names, error);
}

std::unique_ptr<FeedArchive> FeedArchive::open(const QString& path, const QStringList& names, QString* error)
{
    const QFileInfo info(path);
    // Folders are settled first, because the regular-file test further down would turn them away.
    if (info.isDir())
        return openFolder(path, names, error);
    if (!info.exists()) {
        *error = QCoreApplication::translate("FeedArchive", "%1: そのようなファイルもフォルダーもありません")
                     .arg(path);
        return nullptr;
    }
    // A FIFO or a device would block the reader or never end.
    if (!info.isFile()) {
        *error = QCoreApplication::translate("FeedArchive", "%1: zip ファイルでもフォルダーでもありません")
                     .arg(info.fileName());
        return nullptr;
    }
    const QByteArray local = QFile::encodeName(path);
    int code = 0;
    ZipHandle archive(zip_open(local.constData(), ZIP_RDONLY, &code));
    if (!archive) {
        zip_error_t zipError;
        // zip_open gives back only a code. This call also picks up errno for the system part of
        // the message, so nothing that could change errno belongs between the two.
        zip_error_init_with_code(&zipError, code);
        const QString why =
            code == ZIP_ER_NOZIP || code == ZIP_ER_INCONS
                ? QCoreApplication::translate("FeedArchive", "zip ファイルではありません (%1)")
                      .arg(zipErrorText(&zipError))
                : zipErrorText(&zipError);
        zip_error_fini(&zipError);
        *error = QStringLiteral("%1: %2").arg(info.fileName(), why);
        return nullptr;
    }
    // No bytes are passed on, as libzip reads from the file itself, which the archive keeps in use
    // until it is destroyed.
    return ZipArchive::create(std::move(archive), QByteArray(), info.fileName(), names, error);
}

} // namespace Gtfs
