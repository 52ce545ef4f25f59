/*
 * Puts the checked reader and the shared writer around QSettings, which normally works on copies
 * in a temporary folder. Reading loads the file by the size and type rule, then hands a copy to
 * the caller. Saving edits a copy, reads the result back under a second name, compares the two and
 * only then writes the real path.
 */
#include "inifile.h"

#include "filereading.h"
#include "savefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

namespace IniFile {

bool isUsable(const QString& path)
{
    const FileRead::Status status = checkRegularFile(path, maxIniBytes);
    return status == FileRead::Read || status == FileRead::Missing;
}

bool read(const QString& path, const std::function<void(const QSettings&)>& use)
{
    const FileRead file = readRegularFile(path, maxIniBytes);
    if (!file.ok())
        return false;
    const QTemporaryDir work;
    QFile copy(QDir(work.path()).filePath(QStringLiteral("read.ini")));
    const bool copied = work.isValid() && copy.open(QIODevice::WriteOnly) &&
                        copy.write(file.bytes) == file.bytes.size() && copy.flush();
    copy.close();
    // Without room for the copy, the file itself, still by the rule.
    const QSettings settings(copied ? copy.fileName() : path, QSettings::IniFormat);
    use(settings);
    return true;
}

bool save(const QString& path, const std::function<void(QSettings&)>& edit)
{
    // A missing file gives empty bytes, so the edit starts from no settings; other failures stop
    // here, before anything is written.
    const FileRead old = readRegularFile(path, maxIniBytes);
    if (!old.ok() && old.status != FileRead::Missing)
        return false;
    const QTemporaryDir work;
    const QString copy = QDir(work.path()).filePath(QStringLiteral("edit.ini"));
    const QString check = QDir(work.path()).filePath(QStringLiteral("check.ini"));
    if (!work.isValid() || !saveFile(copy, old.bytes).isEmpty())
        return false;
    QSettings edited(copy, QSettings::IniFormat);
    edit(edited);
    // allKeys and value go by the current group, so one left open by edit would hide the other
    // keys from the comparison below.
    while (!edited.group().isEmpty())
        edited.endGroup();
    edited.sync();
    if (edited.status() != QSettings::NoError)
        return false;
    const FileRead made = readRegularFile(copy, maxIniBytes);
    // Read back under another name (QSettings keeps what it read of a name): it must hold every value.
    if (!made.ok() || !saveFile(check, made.bytes).isEmpty())
        return false;
    const QSettings saved(check, QSettings::IniFormat);
    const QStringList keys = edited.allKeys();
    // A lost key reads as an empty text, just like an empty value, so the number of keys is
    // compared too.
    if (saved.status() != QSettings::NoError || saved.allKeys().size() != keys.size())
        return false;
    // Read back, a number or a truth value is a text.
    for (const QString& key : keys)
        if (saved.value(key) != edited.value(key) &&
            saved.value(key).toString() != edited.value(key).toString())
            return false;
    QDir().mkpath(QFileInfo(path).absolutePath());
    return saveFile(path, made.bytes).isEmpty();
}

} // namespace IniFile
