#include "apilib.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSysInfo>

bool FileExists(const QString& path)
{
    if (path.isEmpty() || path.contains(QChar(0)))
        return false;
    const QFileInfo info(path);
    return info.exists() && !info.isDir();
}

QString GetOsInfo()
{
    return QSysInfo::prettyProductName();
}

QString ExecutableBaseName()
{
    const QString path = QCoreApplication::applicationFilePath();
    if (path.isEmpty())
        return QStringLiteral("482");
    return QFileInfo(path).completeBaseName();
}
