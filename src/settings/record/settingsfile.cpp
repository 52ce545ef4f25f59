/*
 * Saves and loads the settings record, joining the byte codec to the disk and turning failures
 * into VbError values. Writing encodes first and then replaces the file; reading sorts out
 * unusable paths, then reads a bounded number of bytes and decodes them over a starting record.
 */
#include "settingsfile.h"

#include "settings/record/settingscodec.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace {

// 17 strings of at most 65535 bytes each and the fixed fields; bytes after the last field are ignored.
constexpr qint64 kMaxFileBytes = 17 * (2 + 0xFFFF) + 634;

bool isUsableName(const QString& path)
{
    // A zero character would end the name early in the system calls and so address another file.
    return !path.isEmpty() && !path.contains(QChar(0));
}

} // namespace

QString settingsFilePath(const QString& folder, const QString& baseName)
{
    const QString separator = folder.endsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/");
    return folder + separator + baseName + QStringLiteral(".in4");
}

std::optional<VbError> writeSettingsFile(const QString& path, const SettingsRecord& record,
                                         const FileCalls& calls)
{
    if (!isUsableName(path))
        return VbError(VbError::BadFileNameOrNumber);
    if (const int error = replaceFile(path, encodeSettings(record), calls))
        return VbError::fromErrno(error);
    return std::nullopt;
}

SettingsReadResult readSettingsFile(const QString& path, const SettingsRecord& start)
{
    SettingsReadResult result;
    // Set before any check, so every return carries a usable record.
    result.record = start;
    const QFileInfo info(path);
    // A FIFO or a device would block the start or feed it without end: read as no file.
    if (!isUsableName(path) || !info.exists() || (!info.isDir() && !info.isFile()))
        return result;
    // Stays Failed through the steps below until the bytes are in.
    result.status = SettingsReadResult::Failed;
    if (info.isDir()) {
        result.error = VbError(VbError::PathFileAccessError);
        return result;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = VbError(VbError::PathFileAccessError);
        return result;
    }
    // Reads at most 1114763 bytes, so an oversized file cannot fill the memory.
    const QByteArray bytes = file.read(kMaxFileBytes);
    // read() returns an empty array both for an empty file and on an error; only error() tells
    // them apart.
    if (file.error() != QFileDevice::NoError) {
        result.error = VbError(VbError::DeviceIoError);
        return result;
    }
    // A short or empty file still counts as Read; fieldsRead tells how far it went.
    result.status = SettingsReadResult::Read;
    result.fieldsRead = decodeSettings(bytes, result.record);
    return result;
}

QString settingsErrorText(const VbError& error)
{
    // Both values go in with one arg() call, so a "%1" inside the description is not replaced in
    // turn.
    return QCoreApplication::translate("SettingsFile", "エラー Code:%1\r\n内容:%2")
        .arg(QString::number(error.number()), error.description());
}
