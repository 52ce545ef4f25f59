#pragma once

#include <QString>

#include <functional>

class QSettings;

// The program's own INI settings (each declared as an IniLayout, see inilayout.h), in QSettings' INI
// form. They go by the rules of every other file: read only when regular and of at most maxIniBytes
// (a FIFO, a device, a folder or a larger file is taken for no file and never written over), and saved
// through the shared writer, so a full disk keeps the old file.
namespace IniFile {

inline constexpr qint64 maxIniBytes = 256 * 1024;

// True when path names no file or a regular file of at most maxIniBytes.
bool isUsable(const QString& path);

// Reads path by the rule of every file read and hands its settings to use; false, without a call,
// when path names no usable file (a missing one included). use sees a private copy of what was read: a
// QSettings of the path itself opens it again unchecked, and may give what it read of that name before
// when the file changed within the same size and millisecond.
bool read(const QString& path, const std::function<void(const QSettings&)>& use);

// Applies edit to the settings in path and saves them whole, or leaves the file as it was and returns
// false. The edit works on a copy: QSettings' own save reports success after a failed write.
bool save(const QString& path, const std::function<void(QSettings&)>& edit);

} // namespace IniFile
