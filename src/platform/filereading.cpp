/*
 * Reads a whole file into memory, or tells why it could not, without waiting on anything but a
 * regular file. The reader looks at the name first, opens it, looks again at the open descriptor,
 * and holds to the size limit once more while bytes arrive. The check without reading stops after
 * the first look. Both share one verdict on type and size, and the message functions turn the
 * resulting status into text.
 */
#include "filereading.h"

#include "savefile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool usableName(const QString& path)
{
    // A zero character would end the C string early, so the system calls would see a shorter,
    // different name.
    return !path.isEmpty() && !path.contains(QChar(0));
}

FileRead::Status statusOf(const struct stat& st, qint64 maxBytes)
{
    if (!S_ISREG(st.st_mode))
        return FileRead::NotRegular;
    return qint64(st.st_size) > maxBytes ? FileRead::TooLarge : FileRead::Read;
}

FileRead failed(int error)
{
    FileRead read;
    // ENOTDIR means that an earlier part of the path is no folder, so the file cannot exist
    // either.
    read.status = error == ENOENT || error == ENOTDIR ? FileRead::Missing : FileRead::Failed;
    read.error = error;
    return read;
}

} // namespace

FileRead::Status checkRegularFile(const QString& path, qint64 maxBytes)
{
    if (!usableName(path))
        return FileRead::Missing;
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return errno == ENOENT || errno == ENOTDIR ? FileRead::Missing : FileRead::Failed;
    return statusOf(st, maxBytes);
}

FileRead readRegularFile(const QString& path, qint64 maxBytes)
{
    FileRead read;
    if (!usableName(path))
        return read;
    const QByteArray name = QFile::encodeName(path);
    struct stat st;
    // Nothing but a regular file is opened: opening a device may already do something.
    if (::stat(name.constData(), &st) != 0)
        return failed(errno);
    read.status = statusOf(st, maxBytes);
    if (read.status != FileRead::Read)
        return read;
    // Should a FIFO take the name after the stat, O_NONBLOCK keeps open from waiting for a writer;
    // O_NOCTTY keeps a terminal from becoming the controlling one.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return failed(errno);
    // The name may have been given to something else since the first look.
    if (::fstat(fd, &st) != 0 || (read.status = statusOf(st, maxBytes)) != FileRead::Read) {
        ::close(fd);
        return read;
    }
    read.bytes.resize(qsizetype(st.st_size));
    qsizetype done = 0;
    for (;;) {
        if (done == read.bytes.size()) {
            // A file that grew since fstat is read up to one byte past the limit.
            if (done > maxBytes)
                break;
            // With a limit of 262144 and a file of 1000 bytes, the full buffer grows to 66536 and
            // the next read returns 0, which ends the loop; the buffer never passes 262145.
            read.bytes.resize(qsizetype(std::min<qint64>(maxBytes + 1, done + 65536)));
        }
        const ssize_t n = ::read(fd, read.bytes.data() + done, size_t(read.bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            // Taken before close, which may set errno itself.
            const int error = errno;
            ::close(fd);
            return failed(error);
        }
        if (n == 0)
            break;
        done += n;
    }
    ::close(fd);
    read.bytes.truncate(done);
    if (done > maxBytes) {
        read.bytes.clear();
        read.status = FileRead::TooLarge;
    }
    return read;
}

QString fileReadError(const QString& path, FileRead::Status status, qint64 maxBytes)
{
    const QString shown = QDir::toNativeSeparators(path);
    switch (status) {
    case FileRead::Read:
        return {};
    case FileRead::Missing:
        return QCoreApplication::translate("FileRead", "%1 がありません。").arg(shown);
    case FileRead::NotRegular:
        return QCoreApplication::translate("FileRead", "%1 は普通のファイルではありません。").arg(shown);
    case FileRead::TooLarge:
        return QCoreApplication::translate("FileRead", "%1 は大きすぎます（%2 バイトまでです）。")
            .arg(shown)
            .arg(maxBytes);
    case FileRead::Failed:
        break;
    }
    return QCoreApplication::translate("FileRead", "%1 を読めません。").arg(shown);
}

QString fileReadError(const QString& path, const FileRead& read, qint64 maxBytes)
{
    if (read.status != FileRead::Failed)
        return fileReadError(path, read.status, maxBytes);
    // Both arguments go in at once, so a %2 inside the path is left alone.
    return QCoreApplication::translate("FileRead", "%1 を読めません: %2")
        .arg(QDir::toNativeSeparators(path), fileErrorText(read.error));
}
