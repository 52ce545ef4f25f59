#pragma once

#include <QString>

// The program's own INI settings (language.ini, run.ini, voice.ini, board-screens.ini), which
// QSettings opens itself, go by the rule of every file read: a FIFO, a device, a folder or a file
// past maxIniBytes is taken for no file, and is never written over.
namespace IniFile {

inline constexpr qint64 maxIniBytes = 256 * 1024;

// True when path names no file or a regular file of at most maxIniBytes.
bool isUsable(const QString& path);

} // namespace IniFile
