#pragma once

#include "settings/optiontargets.h"
#include "settings/pluginpanel.h"
#include "sound/tapeview.h"

class Form1;
class frmCtl;
class frmOption;

// What the options apply routine changes on the board and reads from the control panel.
class OptionTargetsAdapter : public OptionTargets
{
  public:
    OptionTargetsAdapter(Form1& board, frmCtl& panel, frmOption& options)
        : m_board(board), m_panel(panel), m_options(options)
    {
    }
    void setSeiriLabelsVisible(bool visible) override;
    void SeirikenNumSet(int16_t scheme, int16_t leadingZero) override;
    void setSeiriLabelsColor(int32_t colour) override;
    int backlightState() const override;
    void setFareCellColors(int cell, int32_t back, int32_t base, int32_t lit) override;
    void setClockCellColors(int index, int32_t back, int32_t base, int32_t lit) override;
    void setChimeiLook(const ChimeiLook& look) override;
    void applyBacklight(int16_t state) override;

  private:
    Form1& m_board;
    frmCtl& m_panel;
    frmOption& m_options;
};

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
