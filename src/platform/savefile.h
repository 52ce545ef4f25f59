#pragma once

#include <QByteArray>
#include <QString>

// The one way the program saves a file: through replaceFile, so a failed write on a full disk
// leaves the old file as it was and is reported. Empty on success, else a text naming the file, in
// the interface's language.
QString saveFile(const QString& path, const QByteArray& bytes);

// The same, for several files at once: every path is checked before the first is written, so a path
// that cannot be written leaves all of them as they were.
QString checkSavable(const QString& path);

// A failed file call's errno in the interface's language, never the system's own wording.
QString fileErrorText(int error);
