#include "consolestate.h"

#include "program.h"

#include "board/form1.h"
#include "core/dataio.h"
#include "panel/frmctl.h"
#include "platform/vbvalue.h"

#include <QDateTime>

#include <cmath>

StateExtras consoleExtras(const DataIo& data, const frmCtl& panel)
{
    StateExtras x;
    x.lateNight = panel.lateNightValue() == 1;
    if (data.StopCount <= 0)
        return x;
    // The route's file number, as the reset read it.
    const double code = std::trunc(Vb::numericValue(data.RouteCode));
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

StateMessage consoleState(Program& program)
{
    return stateOf(program.board().display(), consoleExtras(program.data(), program.panel()), 0,
                   QDateTime::currentMSecsSinceEpoch());
}
