#pragma once

#include <QFile>
#include <QProcess>
#include <QStringList>

// Runs a command-line tool to its end; the exit code, or -1 when it did not end within timeoutMs.
inline int runTool(const QString& program, const QStringList& args, QByteArray* out = nullptr,
                   QByteArray* err = nullptr, int timeoutMs = 10000)
{
    QProcess process;
    process.start(program, args);
    if (!process.waitForFinished(timeoutMs))
        return -1;
    if (out)
        *out = process.readAllStandardOutput();
    if (err)
        *err = process.readAllStandardError();
    return process.exitCode();
}

// The whole file, or nothing when it cannot be read.
inline QByteArray readWholeFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
