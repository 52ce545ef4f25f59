#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

#include <sys/types.h>

// The system calls that replacing a file makes; tests put failing ones in.
struct FileCalls
{
    std::function<ssize_t(int fd, const char* data, size_t size)> write;
    std::function<int(int fd)> fsync;
    std::function<int(int fd)> close;
    std::function<int(const char* from, const char* to)> rename;

    static FileCalls system();
};

// Replaces the file at path with bytes, or leaves it as it was: the bytes go to a new file beside
// it, are put on the disk, and only then take the old file's place. A symbolic link at path stays
// and the file it leads to is replaced. Returns 0, or the errno of the step that failed.
int replaceFile(const QString& path, const QByteArray& bytes, const FileCalls& calls = FileCalls::system());

// What replaceFile would refuse before writing anything: 0, or its errno (a missing folder included).
int checkReplaceable(const QString& path);

// Files replaced together, each as replaceFile does, but put on the disk all at once: stage writes
// a file's new bytes beside it, commit syncs the file systems once and then lets every staged file
// take its place. What was not committed is removed with the batch.
class ReplaceBatch
{
  public:
    ReplaceBatch() = default;
    ReplaceBatch(const ReplaceBatch&) = delete;
    ReplaceBatch& operator=(const ReplaceBatch&) = delete;
    ~ReplaceBatch();

    // 0, or the errno of the step that failed (nothing of this file is left then).
    int stage(const QString& path, const QByteArray& bytes);
    // 0, or the errno of the step that failed: a failed sync replaces nothing, a failed rename
    // leaves the files before it replaced. The batch is empty afterwards.
    int commit();
    int size() const { return int(m_staged.size()); }
    // The path of a file staged and failed to rename, after commit.
    QString failedPath() const { return m_failed; }

  private:
    struct Staged
    {
        QByteArray temporary;
        QByteArray target;
        int lock = -1;
    };
    void discard();
    std::vector<Staged> m_staged;
    QString m_failed;
};
