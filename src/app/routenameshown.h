#pragma once

#include "core/routename.h"
#include "core/routerunner.h"

#include <QString>

class frmCtl;

// The name and headsign of the route set, read from <n>name.csv beside its fare file at each reset
// and shown on the console's route line.
class RouteNameShown : public RunnerListener
{
  public:
    explicit RouteNameShown(frmCtl& panel) : m_panel(panel) {}

    void routeSet(const QString& fareFolder, qint64 route) override;
    void stepped(int) override {}
    void cleared() override {}
    // Empty when the route has no name file or it cannot be read.
    const RouteName& current() const { return m_current; }

  private:
    frmCtl& m_panel;
    RouteName m_current;
};
