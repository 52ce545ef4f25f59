#include "feedarchive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <zip.h>

#include <memory>

namespace Gtfs {

namespace {

struct ZipCloser
{
    void operator()(zip_t* archive) const { zip_discard(archive); }
};

QString zipErrorText(zip_error_t* error)
{
    return QString::fromLocal8Bit(zip_error_strerror(error));
}

// The entry of the archive holding the named file: at the root, or in one folder the feed was zipped in.
zip_int64_t findEntry(zip_t* archive, const QString& name)
{
    const QByteArray utf8 = name.toUtf8();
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
        if (path.count(u'/') == 1 && path.endsWith(u'/' + name)) {
            if (found >= 0)
                return -1;
            found = i;
        }
    }
    return found;
}

std::optional<FeedFiles> readArchive(zip_t* archive, const QString& label, const QStringList& names,
                                     QString* error)
{
    FeedFiles files;
    for (const QString& name : names) {
        const zip_int64_t index = findEntry(archive, name);
        if (index < 0)
            continue;
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(archive, zip_uint64_t(index), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE)) {
            *error = QStringLiteral("%1: %2: %3").arg(label, name, zipErrorText(zip_get_error(archive)));
            return std::nullopt;
        }
        if (stat.size > zip_uint64_t(MaxFeedFileBytes)) {
            *error = QStringLiteral("%1: %2: larger than %3 bytes").arg(label, name).arg(MaxFeedFileBytes);
            return std::nullopt;
        }
        zip_file_t* file = zip_fopen_index(archive, zip_uint64_t(index), 0);
        if (!file) {
            *error = QStringLiteral("%1: %2: %3").arg(label, name, zipErrorText(zip_get_error(archive)));
            return std::nullopt;
        }
        QByteArray bytes(qsizetype(stat.size), Qt::Uninitialized);
        const zip_int64_t read = zip_fread(file, bytes.data(), stat.size);
        const bool complete = read == zip_int64_t(stat.size) && zip_fread(file, nullptr, 0) == 0;
        const QString why = zipErrorText(zip_file_get_error(file));
        zip_fclose(file);
        if (!complete) {
            *error = QStringLiteral("%1: %2: cannot be read (%3)").arg(label, name, why);
            return std::nullopt;
        }
        files.insert(name, bytes);
    }
    return files;
}

std::optional<FeedFiles> readFolder(const QString& path, const QStringList& names, QString* error)
{
    const QDir folder(path);
    FeedFiles files;
    for (const QString& name : names) {
        QFile file(folder.filePath(name));
        if (!file.exists())
            continue;
        if (!QFileInfo(file).isFile()) {
            *error = QStringLiteral("%1: not a regular file").arg(name);
            return std::nullopt;
        }
        if (!file.open(QIODevice::ReadOnly)) {
            *error = QStringLiteral("%1: %2").arg(name, file.errorString());
            return std::nullopt;
        }
        if (file.size() > MaxFeedFileBytes) {
            *error = QStringLiteral("%1: larger than %2 bytes").arg(name).arg(MaxFeedFileBytes);
            return std::nullopt;
        }
        files.insert(name, file.readAll());
    }
    return files;
}

} // namespace

std::optional<FeedFiles> readZipFiles(const QByteArray& zip, const QString& label, const QStringList& names,
                                      QString* error)
{
    zip_error_t zipError;
    zip_error_init(&zipError);
    zip_source_t* source = zip_source_buffer_create(zip.constData(), zip_uint64_t(zip.size()), 0, &zipError);
    if (!source) {
        *error = QStringLiteral("%1: %2").arg(label, zipErrorText(&zipError));
        zip_error_fini(&zipError);
        return std::nullopt;
    }
    std::unique_ptr<zip_t, ZipCloser> archive(zip_open_from_source(source, ZIP_RDONLY, &zipError));
    if (!archive) {
        zip_source_free(source);
        *error = QStringLiteral("%1: not a zip file (%2)").arg(label, zipErrorText(&zipError));
        zip_error_fini(&zipError);
        return std::nullopt;
    }
    zip_error_fini(&zipError);
    return readArchive(archive.get(), label, names, error);
}

std::optional<FeedFiles> readFeedFiles(const QString& path, const QStringList& names, QString* error)
{
    const QFileInfo info(path);
    if (info.isDir())
        return readFolder(path, names, error);
    if (!info.exists()) {
        *error = QStringLiteral("%1: no such file or folder").arg(path);
        return std::nullopt;
    }
    // A FIFO or a device would block the reader or never end.
    if (!info.isFile()) {
        *error = QStringLiteral("%1: neither a zip file nor a folder").arg(info.fileName());
        return std::nullopt;
    }
    const QByteArray local = QFile::encodeName(path);
    int code = 0;
    std::unique_ptr<zip_t, ZipCloser> archive(zip_open(local.constData(), ZIP_RDONLY, &code));
    if (!archive) {
        zip_error_t zipError;
        zip_error_init_with_code(&zipError, code);
        const QString why = code == ZIP_ER_NOZIP || code == ZIP_ER_INCONS
                                ? QStringLiteral("not a zip file (%1)").arg(zipErrorText(&zipError))
                                : zipErrorText(&zipError);
        zip_error_fini(&zipError);
        *error = QStringLiteral("%1: %2").arg(info.fileName(), why);
        return std::nullopt;
    }
    return readArchive(archive.get(), info.fileName(), names, error);
}

} // namespace Gtfs
