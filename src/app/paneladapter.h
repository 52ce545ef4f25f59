#pragma once

#include "core/ports.h"

#include <functional>

class frmCtl;

// The console as the route core sees it: late-night switch, company, stepping buttons and the
// ticket preview, where the chosen ticket plug-in draws.
class PanelAdapter : public PanelPort
{
  public:
    // searched hears the folder a reset looked in for a route it did not find, empty after a found one.
    explicit PanelAdapter(frmCtl& panel, std::function<void(const QString&)> searched = {});

    bool lateNight() const override; // Check2 ticked, not greyed
    int childFareUnit() const override;
    int companyIndex() const override;
    void setSteppingEnabled(bool enabled) override;
    void setSearchedFolder(const QString& folder) override;
    void clearPreview() override;
    void drawTicket(const TicketRequest& request) override;
    void repaintPreview() override;

  private:
    frmCtl& m_panel;
    std::function<void(const QString&)> m_searched;
};
