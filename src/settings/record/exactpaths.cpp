#include "exactpaths.h"

#include "platform/encoding.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <utility>

namespace {

const QString kGroup = QStringLiteral("paths");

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

QString asStored(const QString& path)
{
    return Cp932::decode(Cp932::encode(path));
}

} // namespace

namespace ExactPaths {

QString fileFor(const QString& settingsFile)
{
    const QFileInfo info(settingsFile);
    return info.dir().filePath(info.completeBaseName() + QStringLiteral("-paths.ini"));
}

bool save(const QString& settingsFile, const SettingsRecord& record)
{
    const QString path = fileFor(settingsFile);
    bool any = false;
    for (const auto& [key, field] : kPaths)
        any = any || !Cp932::canEncode(record.*field);
    if (!any)
        return !QFileInfo::exists(path) || QFile::remove(path);
    QSettings file(path, QSettings::IniFormat);
    file.clear();
    file.beginGroup(kGroup);
    for (const auto& [key, field] : kPaths)
        if (!Cp932::canEncode(record.*field))
            file.setValue(QLatin1String(key), record.*field);
    file.endGroup();
    file.sync();
    return file.status() == QSettings::NoError;
}

void restore(const QString& settingsFile, SettingsRecord& record)
{
    const QString path = fileFor(settingsFile);
    if (!QFileInfo::exists(path))
        return;
    QSettings file(path, QSettings::IniFormat);
    file.beginGroup(kGroup);
    for (const auto& [key, field] : kPaths) {
        const QString kept = file.value(QLatin1String(key)).toString();
        if (!kept.isEmpty() && asStored(kept) == record.*field)
            record.*field = kept;
    }
}

} // namespace ExactPaths
