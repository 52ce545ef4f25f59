/*
 * Copies the running state out of the route data, the console and the board into one plain value.
 * The switches and labels are read in any case; route, stop, name, ticket and fares follow only
 * when StopCount is above 0 and otherwise keep their defaults.
 */
#include "boardsummarysource.h"

#include "board/form1.h"
#include "controls/chimeictl_dx.h"
#include "core/dataio.h"
#include "core/routerunner.h"
#include "panel/frmctl.h"
#include "platform/vbvalue.h"

#include <QLabel>

#include <cmath>

BoardStateSummary captureSummary(const DataIo& data, const frmCtl& panel, const Form1& board, int page)
{
    BoardStateSummary s;
    s.page = page;
    s.lateNight = panel.lateNightValue() == 1;
    s.cleared = panel.displayClearOn();
    s.backlight = panel.backlightState();
    s.prefix = board.ChimeiCtl()->prefixShown();
    s.page = board.ticketPage();
    s.stopRequest = board.stopRequestLit();
    for (int k = 1; k <= BoardStateSummary::labelCount; ++k) {
        const QLabel* label = board.lblSeiriNum(k);
        // isHidden() is the label's own flag, so a label in a window not yet shown still gives its
        // text.
        s.labels[size_t(k - 1)] = label->isHidden() ? QString() : label->text();
    }
    if (data.StopCount <= 0)
        return s;
    // The route's file number, as the reset read it.
    const double code = std::trunc(Vb::numericValue(data.RouteCode));
    if (std::isfinite(code) && code >= 0 && code <= double(qint64(1) << 53))
        s.route = qint64(code);
    s.section = data.StartSection;
    s.stops = data.StopCount;
    s.stop = data.CurrentStop + 1;
    const StopRecord& row = data.table(s.stop);
    s.name = row.Chimei;
    s.ticket = row.SeiriNum;
    // Fares count from 1 in the record and from 0 in the summary.
    for (int i = 1; i <= StopRecord::FareCount; ++i)
        s.fares[size_t(i - 1)] = RouteRunner::shownFare(row.Fare(i), s.lateNight);
    return s;
}
