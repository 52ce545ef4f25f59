#include "filereplace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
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
        if (hops == kMaxLinks)
            return ELOOP;
        QByteArray link(qsizetype(st.st_size > 0 ? st.st_size : 4096) + 1, '\0');
        const ssize_t size = ::readlink(name.constData(), link.data(), size_t(link.size()));
        if (size < 0)
            return errno;
        link.truncate(size);
        const QString next = QFile::decodeName(link);
        target =
            QFileInfo(next).isAbsolute() ? next : QFileInfo(target).absolutePath() + QLatin1Char('/') + next;
    }
}

// A save holds a lock on its temporary file until the file is renamed or removed.
bool lockedBySave(int fd)
{
    return ::flock(fd, LOCK_EX | LOCK_NB) != 0;
}

// Temporary files of earlier saves of the named files of folder that were killed before they could
// rename or remove them: ours by name and owner, and no save holds them.
void removeStaleTemporaries(const QDir& folder, const QSet<QString>& names)
{
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        // ".<name>.<up to 7 of 0-9 a-z>"
        const qsizetype dot = name.lastIndexOf(u'.');
        if (!name.startsWith(u'.') || dot <= 1 || name.size() - dot - 1 < 1 || name.size() - dot - 1 > 7 ||
            !names.contains(name.mid(1, dot - 1)))
            continue;
        const bool suffix = std::all_of(name.begin() + dot + 1, name.end(), [](QChar c) {
            return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z');
        });
        if (!suffix)
            continue;
        const QByteArray path = QFile::encodeName(folder.filePath(name));
        const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat st;
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && !lockedBySave(fd))
            ::unlink(path.constData());
        ::close(fd);
    }
}

void removeStaleTemporaries(const QString& target)
{
    const QFileInfo info(target);
    removeStaleTemporaries(info.absoluteDir(), {info.fileName()});
}

// A new, empty, locked file beside target that no one else has opened.
int createTemporary(const QString& target, QByteArray& name, int& fd)
{
    const QFileInfo info(target);
    const QString stem = info.absolutePath() + QStringLiteral("/.") + info.fileName() + QLatin1Char('.');
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = QFile::encodeName(stem + QString::number(QRandomGenerator::global()->generate(), 36));
        fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            return errno;
        if (fd < 0)
            continue;
        // Another save's clean-up may have taken the file between its creation and the lock.
        struct stat mine, named;
        if (::flock(fd, LOCK_EX) == 0 && ::fstat(fd, &mine) == 0 && ::stat(name.constData(), &named) == 0 &&
            mine.st_ino == named.st_ino && mine.st_dev == named.st_dev)
            return 0;
        ::close(fd);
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
    if (::access(target.constData(), W_OK) != 0)
        return errno;
    return 0;
}

} // namespace

FileCalls FileCalls::system()
{
    return FileCalls{::write, ::fsync, ::close, ::rename};
}

int checkReplaceable(const QString& path)
{
    QString target;
    if (const int error = resolveLinks(path, target))
        return error;
    struct stat old;
    bool exists = false;
    if (const int error = checkTarget(QFile::encodeName(target), old, exists))
        return error;
    if (exists)
        return 0;
    const QByteArray folder = QFile::encodeName(QFileInfo(target).absolutePath());
    struct stat dir;
    if (::stat(folder.constData(), &dir) != 0)
        return errno;
    if (!S_ISDIR(dir.st_mode))
        return ENOTDIR;
    return ::access(folder.constData(), W_OK | X_OK) == 0 ? 0 : errno;
}

namespace {

// The temporary file of target written with bytes and closed, its lock kept open in lock.
int writeTemporary(const QString& path, const QByteArray& bytes, const FileCalls& calls, bool single,
                   QByteArray& targetName, QByteArray& temporary, int& lock)
{
    QString target;
    if (const int error = resolveLinks(path, target))
        return error;
    targetName = QFile::encodeName(target);
    struct stat old;
    bool exists = false;
    if (const int error = checkTarget(targetName, old, exists))
        return error;

    // A batch clears each folder once, when it commits.
    if (single)
        removeStaleTemporaries(target);
    int fd = -1;
    if (const int error = createTemporary(target, temporary, fd))
        return error;
    if (exists) {
        ::fchmod(fd, old.st_mode & 07777);
        // Only root can hand the file back to another owner; anyone else owns the old file already.
        const bool owned = ::fchown(fd, old.st_uid, old.st_gid) == 0;
        Q_UNUSED(owned);
    }
    // Keeps the lock until the temporary file has its place or is gone.
    lock = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    int error = writeAll(calls, fd, bytes);
    if (!error && single)
        error = syncAll(calls, fd);
    if (calls.close(fd) != 0 && !error)
        error = errno;
    if (error) {
        ::unlink(temporary.constData());
        if (lock >= 0)
            ::close(lock);
        lock = -1;
    }
    return error;
}

} // namespace

ReplaceBatch::~ReplaceBatch()
{
    discard();
}

void ReplaceBatch::discard()
{
    for (const Staged& file : m_staged) {
        ::unlink(file.temporary.constData());
        if (file.lock >= 0)
            ::close(file.lock);
    }
    m_staged.clear();
}

int ReplaceBatch::stage(const QString& path, const QByteArray& bytes)
{
    Staged file;
    const int error =
        writeTemporary(path, bytes, FileCalls::system(), false, file.target, file.temporary, file.lock);
    if (!error)
        m_staged.push_back(std::move(file));
    return error;
}

int ReplaceBatch::commit()
{
    m_failed.clear();
    // One sync for every staged file on a file system.
    QSet<dev_t> synced;
    for (const Staged& file : m_staged) {
        struct stat st;
        if (file.lock < 0 || ::fstat(file.lock, &st) != 0 || synced.contains(st.st_dev))
            continue;
        if (::syncfs(file.lock) != 0) {
            const int error = errno;
            discard();
            return error;
        }
        synced.insert(st.st_dev);
    }
    QHash<QString, QSet<QString>> names; // by folder
    for (const Staged& file : m_staged) {
        const QFileInfo info(QFile::decodeName(file.target));
        names[info.absolutePath()].insert(info.fileName());
    }
    for (auto it = names.cbegin(); it != names.cend(); ++it)
        removeStaleTemporaries(QDir(it.key()), it.value());
    QSet<QString> folders;
    int error = 0;
    for (std::size_t k = 0; k < m_staged.size(); ++k) {
        Staged& file = m_staged[k];
        if (!error && ::rename(file.temporary.constData(), file.target.constData()) != 0) {
            error = errno;
            m_failed = QFile::decodeName(file.target);
        }
        if (error)
            ::unlink(file.temporary.constData());
        else
            folders.insert(QFileInfo(QFile::decodeName(file.target)).absolutePath());
        if (file.lock >= 0)
            ::close(file.lock);
    }
    m_staged.clear();
    for (const QString& folder : folders)
        syncFolder(folder + QStringLiteral("/x"));
    return error;
}

int replaceFile(const QString& path, const QByteArray& bytes, const FileCalls& calls)
{
    QByteArray target;
    QByteArray temporary;
    int lock = -1;
    if (const int error = writeTemporary(path, bytes, calls, true, target, temporary, lock))
        return error;
    int error = 0;
    if (calls.rename(temporary.constData(), target.constData()) != 0) {
        error = errno;
        ::unlink(temporary.constData());
    }
    if (lock >= 0)
        ::close(lock);
    if (error)
        return error;
    syncFolder(QFile::decodeName(target));
    return 0;
}
