#pragma once

#include "dataio.h"
#include "ports.h"

#include <QString>

// The reset that loads a route, the step forward and back, and DispData, which puts one row of
// the route on the board.
class RouteRunner
{
  public:
    RouteRunner(DataIo& data, const RunnerPorts& ports);

    // The reset button: route code and section text as the entry panel holds them.
    void reset(const QString& routeCodeText, const QString& sectionText);
    // 1 steps forward, 0 back; nothing happens at either end of the route.
    void step(int index);
    // Shows row n, 1..StopCount.
    void DispData(int n);

    // A fare as the board shows it: doubled at late night, except -1.
    static int16_t shownFare(int16_t fare, bool lateNight);
    static QString withTrailingSeparator(const QString& folder);
    static QString systemDateText(const QDate& date); // mm-dd-yyyy

  private:
    // Fills the table and the running state only when the whole file is good.
    void loadRoute(const QString& fileName, int16_t startSection);
    QString stepSoundFor(int row) const;

    DataIo& m_data;
    RunnerPorts m_ports;
    unsigned m_displayGeneration = 0;
};
