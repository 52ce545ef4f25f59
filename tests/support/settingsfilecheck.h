#pragma once

// The checks every settings file of the user's goes through: a full disk keeps the old file whole and
// the save says so; a FIFO in the file's place is read as no file, without waiting, and never written.

#include "fulldisk.h"
#include "oddfiles.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTest>

#include <functional>

namespace SettingsFileCheck {

inline bool write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

inline QByteArray content(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
}

// Text of the file as INI lines, with Windows' line ends taken for Unix ones (QSettings writes the
// system's).
inline QByteArray lines(const QByteArray& text)
{
    QByteArray out = text;
    return out.replace("\r\n", "\n");
}

// save writes values other than old's to path and says whether it did.
inline void fullDiskKeepsTheFile(const QString& path, const QByteArray& old,
                                 const std::function<bool(const QString&)>& save)
{
    QVERIFY(write(path, old));
    bool saved = true;
    {
        const FileSizeLimit full;
        QVERIFY(full.isSet());
        saved = save(path);
    }
    QVERIFY2(!saved, "a save on a full disk said it was done");
    QCOMPARE(content(path), old);
    QVERIFY(save(path));
    QVERIFY(content(path) != old);
}

// loadsDefaults reads path and says whether it got the defaults; save as above.
inline void fifoIsNoFile(const QString& path, const std::function<bool(const QString&)>& loadsDefaults,
                         const std::function<bool(const QString&)>& save)
{
    QVERIFY(!OddFiles::make(OddFiles::Fifo, path).isEmpty());
    OddFiles::FifoGuard guard(OddFiles::Fifo, path);
    QVERIFY(loadsDefaults(path));
    QVERIFY2(!save(path), "a save over a FIFO said it was done");
    QVERIFY2(!guard.finish(), "the FIFO was opened");
    QVERIFY(!QFileInfo(path).isFile());
}

} // namespace SettingsFileCheck
