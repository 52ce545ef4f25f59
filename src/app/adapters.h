#pragma once

#include "settings/pluginpanel.h"
#include "sound/tapeview.h"

class frmCtl;
class frmOption;

// The announcement group of the control panel; the panel is set once it exists.
class TapeViewAdapter : public TapeView
{
  public:
    void setPanel(frmCtl* panel) { m_panel = panel; }
    void setGroupEnabled(bool enabled) override;
    void setGroupCaption(const QString& caption) override;
    void setButtonsEnabled(bool enabled) override;
    QObject* dialogOwner() const override;

  private:
    frmCtl* m_panel = nullptr;
};

class TapeOptionsAdapter : public TapeOptions
{
  public:
    explicit TapeOptionsAdapter(frmOption& options) : m_options(options) {}
    bool preSoundAlways() const override;
    QString preSound() const override;
    QString preSoundForFlag(int flag) const override;
    bool preSoundSync() const override;

  private:
    frmOption& m_options;
};

// The control panel's company list and preview picture, as the plug-in page fills them.
class PluginPanelAdapter : public PluginPanel
{
  public:
    explicit PluginPanelAdapter(frmCtl& panel) : m_panel(panel) {}
    QComboBox* companyList() override;
    void setPreviewPictureSize(int width, int height) override;

  private:
    frmCtl& m_panel;
};
