#pragma once

#include <QString>

// Where the program keeps its settings file.
struct SettingsLocation
{
    // Read at start when it exists, written at exit.
    QString file;
    // Read at start while file does not exist yet: the starting options an installed copy carries
    // (its sample data, sounds and ticket plug-in). Empty when there is none.
    QString starting;
};

// Beside the executable when programFolder is writable, else in userFolder; starting is
// dataFolder's file of the same name when it exists.
SettingsLocation settingsLocation(const QString& programFolder, const QString& baseName,
                                  const QString& userFolder, const QString& dataFolder);
// The running program's: its own folder, the user's configuration folder
// (QStandardPaths::AppConfigLocation) and the installed data folder beside its bin folder.
SettingsLocation settingsLocation();

// Creates the folder that is to hold file, when it is the user's configuration folder that is missing.
void prepareSettingsFolder(const QString& file);
