/*
 * Gets the names of the system and the executable from Qt.
 */
#include "apilib.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSysInfo>

QString GetOsInfo()
{
    return QSysInfo::prettyProductName();
}

QString ExecutableBaseName()
{
    const QString path = QCoreApplication::applicationFilePath();
    if (path.isEmpty())
        return QStringLiteral("482");
    // Only the last suffix goes: "a.b.exe" gives "a.b".
    return QFileInfo(path).completeBaseName();
}
