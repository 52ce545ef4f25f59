#pragma once

// A disk that takes no more bytes, for the writers' tests. Every write to a regular file fails with
// EFBIG while a FileSizeLimit lives, as it fails with ENOSPC on a full disk: the calls that fail and
// the file left behind are the same, and no mount is needed. Programs started meanwhile inherit it.

#include <csignal>

#include <sys/resource.h>

class FileSizeLimit
{
  public:
    explicit FileSizeLimit(rlim_t bytes = 0)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_before);
        // The default action of SIGXFSZ ends the process; ignored, the write fails instead.
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_before;
        limit.rlim_cur = bytes;
        m_set = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_before);
        std::signal(SIGXFSZ, m_handler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    bool isSet() const { return m_set; }

  private:
    rlimit m_before{};
    void (*m_handler)(int) = SIG_DFL;
    bool m_set = false;
};

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cerrno>

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

// A folder on a file system of its own that is full: its files are written first, then the rest of
// the space is taken. Needs the right to mount (root); isFull() is false where that is refused.
class FullFolder
{
  public:
    explicit FullFolder(const QList<std::pair<QString, QByteArray>>& files)
    {
        if (!m_dir.isValid() || ::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs",
                                        MS_NOSUID | MS_NODEV, "size=64k") != 0)
            return;
        m_mounted = true;
        for (const auto& [name, bytes] : files) {
            QFile file(path(name));
            if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush())
                return;
        }
        const int fd = ::open(QFile::encodeName(path(QStringLiteral("filler"))).constData(),
                              O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        const QByteArray block(512, 'x');
        ssize_t n = 0;
        while (fd >= 0 && (n = ::write(fd, block.constData(), size_t(block.size()))) > 0) {
        }
        // Single bytes take what a block left.
        while (fd >= 0 && ::write(fd, "x", 1) == 1) {
        }
        m_full = fd >= 0 && errno == ENOSPC;
        if (fd >= 0)
            ::close(fd);
    }
    ~FullFolder()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
    }
    FullFolder(const FullFolder&) = delete;
    FullFolder& operator=(const FullFolder&) = delete;

    bool isFull() const { return m_full; }
    QString path(const QString& name) const { return QDir(m_dir.path()).filePath(name); }

  private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
    bool m_full = false;
};
