/*
 * Looks for a name file each time a route is set and shows the outcome on the console: the number
 * alone without a file, a problem text for an unreadable one, else name and headsign.
 */
#include "routenameshown.h"

#include "core/routedatafiles.h"
#include "panel/frmctl.h"
#include "platform/datafile.h"

#include <QCoreApplication>

void RouteNameShown::routeSet(const QString& fareFolder, qint64 route)
{
    // Emptied first, so that the early returns below leave no name of the previous route behind.
    m_current = {};
    const QString name = RouteDataFiles::routeNameFileName(route);
    const QString found = findDataFile(fareFolder + name);
    if (found.isEmpty()) {
        m_panel.setRouteName(QString::number(route), {}, {});
        return;
    }
    QString error;
    const std::optional<RouteName> read = RouteNameFile::read(found, &error);
    if (!read) {
        m_panel.setRouteNameProblem(
            QCoreApplication::translate("RouteNameShown", "系統名 %1 を読めません：%2").arg(name, error));
        return;
    }
    m_current = *read;
    m_panel.setRouteName(QString::number(route), read->name, read->headsign);
}
