#pragma once

#include "dataio.h"
#include "farepager.h"
#include "ports.h"

#include <QString>

#include <vector>

// What the runner tells about.
class RunnerListener
{
  public:
    virtual ~RunnerListener() = default;
    // A reset has set a route: its fare folder, with a separator, and its number as it names the files.
    virtual void routeSet(const QString& fareFolder, qint64 route) = 0;
    // A step has shown a row.
    virtual void stepped(int row) = 0;
    // Display clear was turned on or off.
    virtual void cleared() = 0;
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
    // Told in the order added.
    void addListener(RunnerListener* listener) { m_listeners.push_back(listener); }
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
    std::vector<RunnerListener*> m_listeners;
};
