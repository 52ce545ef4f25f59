/*
 * Reads the console's switches and the route's names for the state message, and adds route,
 * section and stop only when StopCount is above 0.
 */
#include "consolestate.h"

#include "core/dataio.h"
#include "panel/frmctl.h"
#include "platform/vbvalue.h"

#include <cmath>

StateExtras consoleExtras(const DataIo& data, const frmCtl& panel, const RouteName& route)
{
    StateExtras x;
    x.lateNight = panel.lateNightValue() == 1;
    x.child = panel.childFareOn();
    x.routeName = route.name;
    x.headsign = route.headsign;
    if (data.StopCount <= 0)
        return x;
    // The route's file number, as the reset read it.
    const double code = std::trunc(Vb::numericValue(data.RouteCode));
    // Up to 2^53 a double holds every whole number exactly; a NaN, infinite or negative code
    // leaves route at its default.
    if (std::isfinite(code) && code >= 0 && code <= double(qint64(1) << 53))
        x.route = qint64(code);
    x.section = data.StartSection;
    x.stops = data.StopCount;
    x.stop = data.CurrentStop + 1;
    const StopRecord& row = data.table(x.stop);
    x.name = row.Chimei;
    x.ticket = row.SeiriNum;
    return x;
}
