#pragma once

#include "core/ports.h"

class frmCtl;

// The console as the route core sees it: late-night switch, company, stepping buttons and the
// ticket preview, where the chosen ticket plug-in draws.
class PanelAdapter : public PanelPort
{
  public:
    explicit PanelAdapter(frmCtl& panel);

    bool lateNight() const override; // Check2 ticked, not greyed
    int childFareUnit() const override;
    int companyIndex() const override;
    void setSteppingEnabled(bool enabled) override;
    // In the console's caption.
    void setSearchedFolder(const QString& folder) override;
    void clearPreview() override;
    void drawTicket(const TicketRequest& request) override;
    void repaintPreview() override;

  private:
    frmCtl& m_panel;
    QString m_caption;
};
