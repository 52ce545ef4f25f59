#include "settingsfile.h"

#include "settings/record/settingscodec.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

constexpr int kDiskFull = 61;
// 17 strings of at most 65535 bytes each and the fixed fields; bytes after the last field are ignored.
constexpr qint64 kMaxFileBytes = 17 * (2 + 0xFFFF) + 634;

bool isUsableName(const QString& path)
{
    return !path.isEmpty() && !path.contains(QChar(0));
}

VbError openError(const QString& path)
{
    const QFileInfo parent(QFileInfo(path).absolutePath());
    if (!parent.exists() || !parent.isDir())
        return VbError(VbError::PathNotFound);
    return VbError(VbError::PathFileAccessError);
}

VbError writeError(const QFileDevice& file)
{
    if (file.error() == QFileDevice::ResourceError)
        return VbError(kDiskFull, QStringLiteral("ディスクの空き容量が不足しています。"));
    return VbError(VbError::DeviceIoError);
}

} // namespace

QString settingsFilePath(const QString& folder, const QString& baseName)
{
    const QString separator = folder.endsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/");
    return folder + separator + baseName + QStringLiteral(".in4");
}

std::optional<VbError> writeSettingsFile(const QString& path, const SettingsRecord& record)
{
    if (!isUsableName(path))
        return VbError(VbError::BadFileNameOrNumber);
    if (QFileInfo(path).isDir())
        return VbError(VbError::PathFileAccessError);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return openError(path);
    const QByteArray bytes = encodeSettings(record);
    if (file.write(bytes) != bytes.size()) {
        const VbError error = writeError(file);
        file.cancelWriting();
        return error;
    }
    if (!file.commit())
        return writeError(file);
    return std::nullopt;
}

SettingsReadResult readSettingsFile(const QString& path, const SettingsRecord& start)
{
    SettingsReadResult result;
    result.record = start;
    if (!isUsableName(path) || !QFileInfo::exists(path))
        return result;
    result.status = SettingsReadResult::Failed;
    if (QFileInfo(path).isDir()) {
        result.error = VbError(VbError::PathFileAccessError);
        return result;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = VbError(VbError::PathFileAccessError);
        return result;
    }
    const QByteArray bytes = file.read(kMaxFileBytes);
    if (file.error() != QFileDevice::NoError) {
        result.error = VbError(VbError::DeviceIoError);
        return result;
    }
    result.status = SettingsReadResult::Read;
    result.fieldsRead = decodeSettings(bytes, result.record);
    return result;
}

QString settingsErrorText(const VbError& error)
{
    return QStringLiteral("エラー Code:") + QString::number(error.number()) + QStringLiteral("\r\n内容:") +
           error.description();
}
