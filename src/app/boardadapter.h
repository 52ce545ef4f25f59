#pragma once

#include "core/farepager.h"
#include "core/ports.h"
#include "settings/optiontargets.h"

class Form1;
class M_Degit;
class frmCtl;
class frmOption;

// The fare board as the route core, the console and the pager drive it, and as the options' apply sets
// its look. The backlight's state is the console's button, its pictures the options'.
class BoardAdapter : public BoardPort, public FarePageView, public OptionTargets
{
  public:
    BoardAdapter(Form1& board, const frmCtl& panel, const frmOption& options)
        : m_board(board), m_panel(panel), m_options(options)
    {
    }

    // BoardPort; setFareValue is the pager's too.
    void setFareValue(int cell, const QVariant& value) override;
    void resetFareCell(int cell, bool lampTest) override;
    int tsugiwaMode() const override;
    void setTsugiwaMode(int mode) override;
    void setChimei(const QString& text) override;
    void setScrollSpeed(int speed) override;
    void setScrollStartWait(int ms) override;
    void setClockRunning(bool running) override;
    bool clockVisible() const override;
    void setClockValue(int index, const QString& value) override;
    void setBoardEnabled(bool enabled) override;
    void setBoardCaption(const QString& caption) override;
    void holdDisplay(bool hold) override;
    void setPhase(BoardPhase phase) override;
    void setShownFares(const std::array<int16_t, 150>& fares) override;
    // The timetable run's clock on the clock cells (hours 0..23), or the cells hidden again: while it
    // shows, Timer1 never runs.
    void showRunClock(bool shown, int hours, int minutes);

    // FarePageView
    QVariant fareValue(int cell) const override;
    void showLabelPage(int page) override;

    // OptionTargets
    std::vector<QObject*> boardObjects(BoardTarget target) override;
    void SeirikenNumSet(int16_t scheme, int16_t leadingZero) override;
    void setSeiriLabelsColor(int32_t colour) override;
    std::optional<Backlight> backlightState() const override;
    void applyBacklight(Backlight state) override;

  private:
    Form1& m_board;
    const frmCtl& m_panel;
    const frmOption& m_options;
    bool m_runClock = false;
};

// A fare, clock or preview cell's background, unlit and lit segment colours.
void setCellColors(M_Degit& cell, int32_t back, int32_t base, int32_t lit);
