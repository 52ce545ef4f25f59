#pragma once

#include "dataio.h"
#include "farepager.h"
#include "ports.h"

#include <QString>

#include <functional>

// What the runner tells about: a reset has set a route (its fare folder, with a separator, and its
// number as it names the files), a step has shown a row, the display was cleared.
struct RunnerEvents
{
    std::function<void(const QString& fareFolder, qint64 route)> routeSet;
    std::function<void(int row)> stepped;
    std::function<void()> cleared;
};

// The reset that loads a route, the step forward and back, and DispData, which puts one row of
// the route on the board.
class RouteRunner
{
  public:
    RouteRunner(DataIo& data, const RunnerPorts& ports);

    // The reset button: route code and section text as the entry panel holds them.
    void reset(const QString& routeCodeText, const QString& sectionText);
    // Nothing happens at either end of the route.
    void step(StepDirection direction);
    // Shows row n, 1..StopCount.
    void DispData(int n);

    // The board's pages of ticket numbers above 70; none shows page 1 only.
    void setPager(FarePager* pager) { m_pager = pager; }
    void setEvents(RunnerEvents events) { m_events = std::move(events); }
    // Display clear: the board goes back to page 1 and stays there until the next display.
    void displayCleared();

    // A fare as the board shows it: doubled at late night, except -1.
    static int16_t shownFare(int16_t fare, bool lateNight);
    // The same for a child: half of that, rounded up to childUnit; 0 is the adult's fare.
    static int16_t shownFare(int16_t fare, bool lateNight, int childUnit);
    // The child switch changed: the fares of the row shown again, nothing else.
    void showFares();
    static QString withTrailingSeparator(const QString& folder);
    static QString systemDateText(const QDate& date); // mm-dd-yyyy

  private:
    // Fills the table and the running state only when the whole file is good.
    void loadRoute(const QString& fileName, int16_t startSection);
    QString stepSoundFor(int row) const;
    void startPaging(int n, bool lateNight, int childUnit);
    void showFareCells(int n, bool lateNight, int childUnit);
    void showInfoDigits(int n);
    void stopPaging();

    DataIo& m_data;
    RunnerPorts m_ports;
    unsigned m_displayGeneration = 0;
    FarePager* m_pager = nullptr;
    RunnerEvents m_events;
};
