#pragma once

#include <QByteArray>
#include <QString>

#include "filereplace.h"

// The one way the program saves a file: through replaceFile, so a failed write on a full disk
// leaves the old file as it was and is reported. Empty on success, else a text naming the file, in
// the interface's language.
QString saveFile(const QString& path, const QByteArray& bytes);

// The same, for several files at once: every path is checked before the first is written, so a path
// that cannot be written leaves all of them as they were.
QString checkSavable(const QString& path);

// A failed file call's errno in the interface's language, never the system's own wording.
QString fileErrorText(int error);

// Many files saved at once, each as saveFile saves it, but put on the disk together: add writes a
// file beside its place, commit lets them all take their places. Errors as saveFile's; what was
// added and not committed is left out. Every MaxStaged files added are committed on the way, so that
// the open files stay few.
class SaveBatch
{
  public:
    static constexpr int MaxStaged = 200;

    QString add(const QString& path, const QByteArray& bytes);
    QString commit();

  private:
    ReplaceBatch m_batch;
};
