/*
 * Checks and resolves paths through file information and folder listings, without opening a file.
 */
#include "datafile.h"

#include <QDir>
#include <QFileInfo>

bool isRegularFile(const QString& path)
{
    if (path.isEmpty() || path.contains(QChar(0)))
        return false;
    return QFileInfo(path).isFile();
}

QString findDataFile(const QString& path)
{
    if (path.isEmpty() || path.contains(QChar(0)))
        return {};
    const QFileInfo exact(path);
    // An existing exact name decides alone, even if it is a folder or a broken link. exists() is
    // false for a broken link, so isSymLink() is asked too.
    if (exact.exists() || exact.isSymLink())
        return exact.isFile() ? path : QString();
    const QString name = exact.fileName();
    // A path that ends in a slash has no file name to match.
    if (name.isEmpty())
        return {};
    const QDir folder = exact.dir();
    // Regular files only, in name order, so the choice among several matches is always the same.
    const QStringList names = folder.entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString& candidate : names) {
        if (candidate.compare(name, Qt::CaseInsensitive) == 0)
            return folder.filePath(candidate);
    }
    return {};
}
