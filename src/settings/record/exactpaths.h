#pragma once

#include "settings/record/settingsrecord.h"

#include <QString>

// The paths of the settings that code page 932 cannot hold (a folder "café", a "〜" from an input
// method) lose those characters in the settings file, whose bytes stay as they are laid out. The
// program keeps such paths exactly in a file of its own beside it, "<name>-paths.json"; the settings
// file's string stays the fallback, and wins whenever it no longer matches the kept path.
namespace ExactPaths {

QString fileFor(const QString& settingsFile);
// Keeps the record's paths that code page 932 cannot hold, and only those; false when that file
// cannot be written.
bool save(const QString& settingsFile, const SettingsRecord& record);
// Puts back each kept path whose code page 932 form is the record's string.
void restore(const QString& settingsFile, SettingsRecord& record);

} // namespace ExactPaths
