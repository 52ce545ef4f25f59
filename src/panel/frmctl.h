#pragma once

#include "core/backlight.h"
#include "core/ports.h"

#include <QPoint>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>

class KeypadPanel;
class QAbstractButton;
class ListEntryPanel;
class ReversedScrollBar;
class RunPanel;
class TicketPreview;
struct SettingsRecord;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QImage;
class QLabel;
class QPushButton;

// The operator's console "集中操作盤": route entry, reset, stepping, display clear, backlight,
// scroll settings, late-night fare, announcements, options, version, exit, and the ticket preview.
// It turns clicks into signals; the program carries them out. Every control has its legacy name
// as objectName ("Command2(1)", "CommandButton1(10)", ...).
class frmCtl : public QWidget
{
    Q_OBJECT
  public:
    static constexpr int DesignWidthTwips = 5295;
    static constexpr int DesignHeightTwips = 2595;
    static constexpr int OpenWidthTwips = 9000; // outer width, preview pane open; closed, the design width

    explicit frmCtl(QWidget* parent = nullptr);
    ~frmCtl() override;

    // The rounded outlines of the keypad keys, set once the window is loaded.
    void shapeKeys();
    // Decides whether a close request ends the window; without a guard the window closes.
    void setCloseGuard(std::function<bool()> guard) { m_closeGuard = std::move(guard); }

    // State kept by the settings file.
    int entryPanel() const { return m_entryPanel; }
    // Sends Frame1(index) to the back, as a double-click on its background does; other indices are ignored.
    void setEntryPanel(int index);
    int lateNightValue() const; // Check2: 0, 1 or 2 (greyed)
    void setLateNightValue(int value);
    int previewOpenValue() const; // Check4
    // Opens (1) or closes (0 or 2, greyed) the preview pane when the value changes.
    void setPreviewOpenValue(int value);
    void setScrollSettings(int speed, int startWait);
    // Puts the outer frame's top-left corner at place, moved left as far as the open preview pane needs
    // to show the whole console on its screen.
    void placeOuter(const QPoint& place);
    void keepRightEdgeOnClose();
    // Fields 66 to 72 of the settings record; a value a control refuses raises its VbError.
    void GetCtrlDataInfo(SettingsRecord& record) const;
    void SetCtrlDataInfo(const SettingsRecord& record);

    // The keypad's route code and section, as if typed.
    void showRouteEntry(const QString& routeCode, const QString& section);
    bool displayClearOn() const; // Check1
    // The backlight button that is down, none when none is.
    std::optional<Backlight> backlightState() const;
    // データ戻し, データ送り and 表示消去.
    void setSteppingEnabled(bool enabled);
    // Whether a click on データ戻し or データ送り, or on 音合 送り, would be carried out.
    bool stepEnabled(StepDirection direction) const;
    bool tapeNextEnabled() const;

    // The announcement group grpM_Tape.
    void setTapeGroupEnabled(bool enabled);
    void setTapeGroupCaption(const QString& caption);
    void setTapeButtonsEnabled(bool enabled);

    // The ticket preview picSeirikenPrev and the company list Combo1.
    QImage& previewPicture();
    void clearPreview();
    void repaintPreview();
    // The picture's size in pixels, from the chosen plug-in.
    void setPreviewPictureSize(int width, int height);
    QComboBox* companyList() const { return m_companyList; }

    // The buttons the console's keys click, as the console built them.
    enum class TapeButton { Back, Next, Stop, Set }; // cmdTapeBack, cmdTapeNext, cmdTapeStop, cmdTapeSet
    QAbstractButton* keypadKey(int index) const;     // CommandButton1(0..11): the digits, 系統 and 区間
    QAbstractButton* resetButton(bool keypad) const; // Command1(1) on the keypad, Command1(0) by the lists
    QAbstractButton* stepButton(StepDirection direction) const; // Command2(0..1)
    QAbstractButton* displayClearButton() const;                // Check1
    QAbstractButton* tapeButton(TapeButton button) const;
    QAbstractButton* childFareSwitch() const; // chkChild
    // The digit lists lie over the keypad.
    bool listsInFront() const { return m_entryPanel == 1; }

    // The timetable run's strip under the console, hidden until a route with a timetable is set.
    RunPanel* runPanel() const { return m_runPanel; }
    void setRunPanelShown(bool shown);
    // The line under the console with the route set, its name and its headsign, and the child fare
    // switch 小児; hidden while there is no name, no headsign and the switch is off. A problem with the
    // route's name file shows in place of the name.
    void setRouteName(const QString& routeCode, const QString& name, const QString& headsign);
    void setRouteNameProblem(const QString& text);
    QString routeNameText() const;
    // 0 when 小児 is off, else the unit its fares are rounded up to.
    int childFareUnit() const;
    bool childFareOn() const;
    void setChildFareUnit(int unit); // 1, 5 or 10
    int companyIndex() const;

  Q_SIGNALS:
    // Rings for a key or a list click.
    void soundRequested(ConsoleSound sound);
    void resetClicked(const QString& routeCode, const QString& section);
    void stepClicked(StepDirection direction);
    // Sent before the controls lock when turned on, after they unlock when turned off.
    void displayClearToggled(bool on);
    void lateNightToggled();
    void scrollSettingsChanged(int speed, int startWait);
    void backlightClicked(Backlight state); // Option4(state)
    void tapeBackClicked();
    void tapeNextClicked();
    void tapeStopClicked();
    void tapeSetClicked();
    void optionsClicked();
    void versionClicked();
    // Also (on) when another unit is chosen while the switch is on, after childFareUnitChosen.
    void childFareToggled(bool on);
    // The unit chosen from the switch's menu.
    void childFareUnitChosen(int unit);

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void buildEntryPanels();
    void buildStepping();
    void buildBacklight();
    void buildScrollSettings();
    void buildTapeGroup();
    void buildButtons();
    void buildPreviewPane();

    void displayClearClicked(bool on);
    void scrollChanged(int index);
    void previewToggled();
    void applyPreviewWidth(bool open);
    int paneShift(const QPoint& place) const;
    void placeStrips();
    void keepOnScreen(const QPoint& place, int frameHeight, int before);
    void buildRouteLine();
    void showRouteLine();

    std::function<bool()> m_closeGuard;
    int m_entryPanel = 0;
    int m_paneShift = 0; // how far left the open pane moved the console, given back when it closes
    QPoint m_shiftedPlace;
    int m_stripShift = 0; // how far up the run's strip moved the console, given back when it hides
    QPoint m_stripShiftedPlace;

    ListEntryPanel* m_listPanel = nullptr;       // Frame1(0)
    KeypadPanel* m_keypadPanel = nullptr;        // Frame1(1)
    std::array<QPushButton*, 2> m_stepButtons{}; // Command2(0..1)
    QPushButton* m_displayClear = nullptr;       // Check1
    QGroupBox* m_backlightGroup = nullptr;       // Frame2
    QButtonGroup* m_backlight = nullptr;
    std::array<QPushButton*, 3> m_backlightButtons{}; // Option4(0..2)
    QFrame* m_scrollFrame = nullptr;                  // Frame6
    std::array<ReversedScrollBar*, 2> m_scrollBars{}; // HScroll1(0..1)
    std::array<QLabel*, 2> m_scrollValues{};          // Label1(0..1)
    QCheckBox* m_lateNight = nullptr;                 // Check2
    QGroupBox* m_tapeGroup = nullptr;                 // grpM_Tape
    std::array<QPushButton*, 4> m_tapeButtons{};      // cmdTapeBack, cmdTapeNext, cmdTapeStop, cmdTapeSet
    QPushButton* m_optionsButton = nullptr;           // Command4
    QPushButton* m_versionButton = nullptr;           // Command8
    QPushButton* m_previewToggle = nullptr;           // Check4
    bool m_previewGreyed = false;                     // Check4 stored as 2, not clicked since
    QLabel* m_previewCaption = nullptr;               // Label4
    TicketPreview* m_preview = nullptr;               // picSeirikenPrev
    QComboBox* m_companyList = nullptr;               // Combo1
    RunPanel* m_runPanel = nullptr;
    QWidget* m_routeLine = nullptr;
    QLabel* m_routeName = nullptr;
    QCheckBox* m_child = nullptr;
    int m_childUnit = 10;
};
