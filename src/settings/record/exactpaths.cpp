/*
 * Keeps the paths that code page 932 would damage in a small JSON object beside the settings file,
 * and puts them back afterwards. Saving and restoring walk the same key table, so a path is found
 * again under the key it was written with. Restoring compares against the strings already in the
 * record, so the record has to be filled from the settings file first.
 */
#include "exactpaths.h"

#include "platform/encoding.h"
#include "platform/filereading.h"
#include "platform/filereplace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include <utility>

namespace {

// Every path of the record, by the key it is kept under.
const std::pair<const char*, QString SettingsRecord::*> kPaths[] = {
    {"fareFolder", &SettingsRecord::fareFolder},
    {"announcementFolder", &SettingsRecord::announcementFolder},
    {"offPanelFile", &SettingsRecord::offPanelFile},
    {"on1PanelFile", &SettingsRecord::on1PanelFile},
    {"on2PanelFile", &SettingsRecord::on2PanelFile},
    {"routeSound", &SettingsRecord::routeSound},
    {"resetSound", &SettingsRecord::resetSound},
    {"stepSound", &SettingsRecord::stepSound},
    {"stepSound1", &SettingsRecord::stepSound1},
    {"stepSound2", &SettingsRecord::stepSound2},
    {"stepSound3", &SettingsRecord::stepSound3},
    {"preSound", &SettingsRecord::preSound},
    {"preSound1", &SettingsRecord::preSound1},
    {"preSound2", &SettingsRecord::preSound2},
    {"preSound3", &SettingsRecord::preSound3},
    {"pluginFile", &SettingsRecord::pluginFile},
};

// The path after one trip through the settings file: "café" comes back as "caf?".
QString asStored(const QString& path)
{
    return Cp932::decode(Cp932::encode(path));
}

// Sixteen paths: far below this.
constexpr qint64 kMaxBytes = 1 << 20;

} // namespace

namespace ExactPaths {

QString fileFor(const QString& settingsFile)
{
    const QFileInfo info(settingsFile);
    // Only the last suffix goes: "a.b.in4" gives "a.b-paths.json".
    return info.dir().filePath(info.completeBaseName() + QStringLiteral("-paths.json"));
}

bool save(const QString& settingsFile, const SettingsRecord& record)
{
    const QString path = fileFor(settingsFile);
    QJsonObject kept;
    for (const auto& [key, field] : kPaths)
        if (!Cp932::canEncode(record.*field))
            kept.insert(QLatin1String(key), record.*field);
    // With nothing to keep, a leftover file is deleted; if there is none, that already counts as
    // success.
    if (kept.isEmpty())
        return !QFileInfo::exists(path) || QFile::remove(path);
    return replaceFile(path, QJsonDocument(kept).toJson()) == 0;
}

void restore(const QString& settingsFile, SettingsRecord& record)
{
    const FileRead read = readRegularFile(fileFor(settingsFile), kMaxBytes);
    if (!read.ok())
        return;
    // Bytes that are not a JSON object give an empty one here, and a missing key gives an empty
    // path below, so the record keeps its own strings.
    const QJsonObject kept = QJsonDocument::fromJson(read.bytes).object();
    for (const auto& [key, field] : kPaths) {
        const QString path = kept.value(QLatin1String(key)).toString();
        if (!path.isEmpty() && asStored(path) == record.*field)
            record.*field = path;
    }
}

} // namespace ExactPaths
