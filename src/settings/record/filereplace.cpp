/*
 * Replaces a file's content by writing a temporary file in the same folder and renaming it over
 * the target, so a reader finds either the old bytes or the new ones. Links are resolved first,
 * because a rename onto a link would replace the link itself. The steps return 0 or an errno
 * value, and the first error is the one reported. Writing, syncing, closing and renaming go
 * through the caller's FileCalls; the other system calls are made directly.
 */
#include "filereplace.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kMaxLinks = 40;

// The file that path leads to through any symbolic links; it need not exist.
int resolveLinks(const QString& path, QString& target)
{
    target = QFileInfo(path).absoluteFilePath();
    for (int hops = 0;; ++hops) {
        const QByteArray name = QFile::encodeName(target);
        struct stat st;
        if (::lstat(name.constData(), &st) != 0 || !S_ISLNK(st.st_mode))
            return 0;
        // Forty links are followed; if the result is still a link, as in a ring of links, the
        // search ends here.
        if (hops == kMaxLinks)
            return ELOOP;
        // Some file systems report size 0 for a link, hence the 4096. readlink adds no terminator,
        // so the buffer is cut to the returned size.
        QByteArray link(qsizetype(st.st_size > 0 ? st.st_size : 4096) + 1, '\0');
        const ssize_t size = ::readlink(name.constData(), link.data(), size_t(link.size()));
        if (size < 0)
            return errno;
        link.truncate(size);
        const QString next = QFile::decodeName(link);
        // A relative link counts from the folder that holds it: /a/x leading to ../b/y becomes
        // /a/../b/y.
        target =
            QFileInfo(next).isAbsolute() ? next : QFileInfo(target).absolutePath() + QLatin1Char('/') + next;
    }
}

// A new, empty file beside target that no one else has opened.
int createTemporary(const QString& target, QByteArray& name, int& fd)
{
    // The target's own folder keeps the later rename within one file system. O_EXCL makes open
    // fail on a name already taken, and only that failure draws another name.
    const QFileInfo info(target);
    const QString stem = info.absolutePath() + QStringLiteral("/.") + info.fileName() + QLatin1Char('.');
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = QFile::encodeName(stem + QString::number(QRandomGenerator::global()->generate(), 36));
        fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0)
            return 0;
        if (errno != EEXIST)
            return errno;
    }
    return EEXIST;
}

int writeAll(const FileCalls& calls, int fd, const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = calls.write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        // A write that makes no progress would otherwise loop forever.
        if (n == 0)
            return EIO;
        done += n;
    }
    return 0;
}

int syncAll(const FileCalls& calls, int fd)
{
    int result;
    do
        result = calls.fsync(fd);
    while (result != 0 && errno == EINTR);
    return result == 0 ? 0 : errno;
}

// The rename itself is on the disk once the folder is; a failure here loses nothing.
void syncFolder(const QString& target)
{
    const int dir = ::open(QFile::encodeName(QFileInfo(target).absolutePath()).constData(),
                           O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0)
        return;
    ::fsync(dir);
    ::close(dir);
}

// Refuses what cannot be replaced, and gives a new file the old one's mode and owner.
int checkTarget(const QByteArray& target, struct stat& old, bool& exists)
{
    exists = ::stat(target.constData(), &old) == 0;
    if (!exists)
        return errno == ENOENT ? 0 : errno;
    if (S_ISDIR(old.st_mode))
        return EISDIR;
    if (!S_ISREG(old.st_mode))
        return EPERM;
    // A rename needs rights on the folder, not on the file, so a read-only file would be replaced
    // without this check.
    if (::access(target.constData(), W_OK) != 0)
        return errno;
    return 0;
}

} // namespace

FileCalls FileCalls::system()
{
    return FileCalls{::write, ::fsync, ::close, ::rename};
}

int replaceFile(const QString& path, const QByteArray& bytes, const FileCalls& calls)
{
    QString target;
    if (const int error = resolveLinks(path, target))
        return error;
    const QByteArray targetName = QFile::encodeName(target);
    struct stat old;
    bool exists = false;
    if (const int error = checkTarget(targetName, old, exists))
        return error;

    QByteArray temporary;
    int fd = -1;
    if (const int error = createTemporary(target, temporary, fd))
        return error;
    // Set explicitly because the umask has already cut the mode given to open.
    if (exists) {
        ::fchmod(fd, old.st_mode & 07777);
        // Only root can hand the file back to another owner; anyone else owns the old file already.
        const bool owned = ::fchown(fd, old.st_uid, old.st_gid) == 0;
        Q_UNUSED(owned);
    }
    int error = writeAll(calls, fd, bytes);
    if (!error)
        error = syncAll(calls, fd);
    // The descriptor is closed after a failed write too, but a close error counts only when
    // nothing failed earlier.
    if (calls.close(fd) != 0 && !error)
        error = errno;
    // Renaming comes after the sync, so the target's name never leads to bytes that are not yet
    // written out.
    if (!error && calls.rename(temporary.constData(), targetName.constData()) != 0)
        error = errno;
    if (error) {
        ::unlink(temporary.constData());
        return error;
    }
    syncFolder(target);
    return 0;
}
