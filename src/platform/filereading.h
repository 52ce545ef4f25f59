#pragma once

#include <QByteArray>
#include <QString>

// The one rule for every file the program reads: a regular file (after symbolic links) of at most a
// given size, opened without blocking. A FIFO, a device, a socket or a folder is refused before
// anything could wait on it or read from it without end; a file over the size is not read at all.
struct FileRead
{
    enum Status { Read, Missing, NotRegular, TooLarge, Failed };
    Status status = Missing;
    QByteArray bytes;
    int error = 0; // the errno when Failed

    bool ok() const { return status == Read; }
};

FileRead readRegularFile(const QString& path, qint64 maxBytes);

// The same test without reading, for a file that a library opens itself: Read when the path names a
// regular file of at most maxBytes.
FileRead::Status checkRegularFile(const QString& path, qint64 maxBytes);

// Why a read failed, naming the file, in the interface's language; empty when it did not fail.
QString fileReadError(const QString& path, const FileRead& read, qint64 maxBytes);
QString fileReadError(const QString& path, FileRead::Status status, qint64 maxBytes);
