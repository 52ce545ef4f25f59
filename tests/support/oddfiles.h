#pragma once

// Paths that name no regular file, and a name in another letter case, for the readers' lookup
// tests. Every reader runs the same rows: the refused kinds must act as its missing file at once,
// the name in another case must be found.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTest>

#include <atomic>
#include <chrono>
#include <thread>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace OddFiles {

enum Kind { Fifo, Folder, DeviceLink, WrongCase };

// Columns "kind" (a Kind) and "found" (whether the reader gets a file to read).
inline void addRows()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("found");
    QTest::newRow("FIFO without a writer") << int(Fifo) << false;
    QTest::newRow("folder") << int(Folder) << false;
    QTest::newRow("link to /dev/null") << int(DeviceLink) << false;
    QTest::newRow("name in another case") << int(WrongCase) << true;
}

// Every letter in the other case: "305Tp.csv" gives "305tP.CSV".
inline QString otherCase(const QString& name)
{
    QString out = name;
    for (QChar& c : out)
        c = c.isUpper() ? c.toLower() : c.toUpper();
    return out;
}

// Makes kind at path; WrongCase writes bytes under path's file name in the other case and returns
// that file. Empty where this system cannot make the kind.
inline QString make(int kind, const QString& path, const QByteArray& bytes = {})
{
    switch (kind) {
    case Fifo:
#ifdef Q_OS_UNIX
        return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0 ? path : QString();
#else
        return {};
#endif
    case Folder:
        return QDir().mkpath(path) ? path : QString();
    case DeviceLink:
        return QFileInfo::exists(QStringLiteral("/dev/null")) &&
                       QFile::link(QStringLiteral("/dev/null"), path)
                   ? path
                   : QString();
    case WrongCase: {
        const QFileInfo info(path);
        const QString other = info.dir().filePath(otherCase(info.fileName()));
        QFile file(other);
        if (other == path || !file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return {};
        return other;
    }
    }
    return {};
}

// Watches the FIFO made for kind Fifo while a reader runs (other kinds: nothing to watch). Should
// the reader open it, the guard opens the other end, so that the reader gets an empty file instead
// of waiting for ever, and remembers it.
class FifoGuard
{
  public:
    FifoGuard(int kind, const QString& path) : m_path(QFile::encodeName(path))
    {
#ifdef Q_OS_UNIX
        if (kind != Fifo)
            return;
        m_watch = std::thread([this] {
            while (!m_done) {
                const int fd = ::open(m_path.constData(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) {
                    m_opened = true;
                    ::close(fd);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        });
#endif
    }
    ~FifoGuard()
    {
        finish();
    }
    FifoGuard(const FifoGuard&) = delete;
    FifoGuard& operator=(const FifoGuard&) = delete;

    // Ends the watch; true when a reader had opened the FIFO.
    bool finish()
    {
        m_done = true;
        if (m_watch.joinable())
            m_watch.join();
        return m_opened;
    }

  private:
    QByteArray m_path;
    std::atomic<bool> m_done{false};
    std::atomic<bool> m_opened{false};
    std::thread m_watch;
};

} // namespace OddFiles
