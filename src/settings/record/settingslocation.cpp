/*
 * Decides where the settings file lives and which file can supply starting options. The overload
 * without arguments gathers the running program's folders and passes them to the one that applies
 * the rules.
 */
#include "settingslocation.h"

#include "settingsfile.h"

#include "platform/apilib.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString userSettingsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
}

} // namespace

SettingsLocation settingsLocation(const QString& programFolder, const QString& baseName,
                                  const QString& userFolder, const QString& dataFolder)
{
    SettingsLocation location;
    const QFileInfo folder(programFolder);
    // Decided by the folder, not by an existing settings file: in a read-only program folder a
    // file already there is passed over for userFolder.
    const bool besideProgram = folder.isDir() && folder.isWritable();
    // Without a user folder the program folder is used even when it is not writable.
    location.file =
        settingsFilePath(besideProgram || userFolder.isEmpty() ? programFolder : userFolder, baseName);
    if (!dataFolder.isEmpty()) {
        const QString starting = settingsFilePath(dataFolder, baseName);
        if (QFileInfo(starting).isFile())
            location.starting = starting;
    }
    return location;
}

SettingsLocation settingsLocation()
{
    const QString programFolder = QCoreApplication::applicationDirPath();
    return settingsLocation(programFolder, ExecutableBaseName(), userSettingsFolder(),
                            QDir(programFolder).filePath(QStringLiteral(NUBARA_DATA_FROM_BIN)));
}

void prepareSettingsFolder(const QString& file)
{
    const QString folder = QFileInfo(file).absolutePath();
    const QString user = userSettingsFolder();
    // Any other folder is left alone; mkpath also creates missing parents and accepts a folder
    // that already exists.
    if (!user.isEmpty() && QDir(folder) == QDir(user))
        QDir().mkpath(folder);
}
