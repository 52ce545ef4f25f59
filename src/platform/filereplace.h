#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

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
