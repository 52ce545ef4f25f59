#pragma once

#include "consoleboard.h"
#include "panelhooks.h"

#include "core/dataio.h"
#include "core/ports.h"
#include "core/routerunner.h"

#include <QWidget>

#include <array>

class EntryFrame;
class KeypadPanel;
class ListEntryPanel;
class ReversedScrollBar;
class TicketPreview;
struct SettingsRecord;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

// The operator's console "集中操作盤": route entry, reset, stepping, display clear, backlight,
// scroll settings, late-night fare, announcements, options, version, exit, and the ticket preview.
class frmCtl : public QWidget, public PanelPort
{
    Q_OBJECT
  public:
    static constexpr int DesignWidthTwips = 5295;
    static constexpr int DesignHeightTwips = 2595;
    static constexpr int ClosedWidthTwips = 5385; // outer width, preview pane closed
    static constexpr int OpenWidthTwips = 9000;   // outer width, preview pane open

    // The panel runs the route core itself; ports.panel is replaced by the panel.
    frmCtl(DataIo& data, const RunnerPorts& ports, ConsoleBoard& board, PanelHooks hooks,
           QWidget* parent = nullptr);
    ~frmCtl() override;

    // The panel's load: the board's caption, the key outlines, the speech check.
    void load();

    void DispData(int n);
    RouteRunner& runner() { return m_runner; }
    // The reset of Command1(index) and the step of Command2(index), 1 forward, 0 back.
    void resetRoute(int index);
    void stepData(int index);

    // State kept by the settings file.
    int EntryPanel() const { return m_entryPanel; }
    // Sends Frame1(index) to the back, as a double-click on its background does; other indices are ignored.
    void setEntryPanel(int index);
    int check2Value() const;
    void setCheck2Value(int value);
    int check4Value() const;
    // Opens (1) or closes (0) the preview pane when the value changes.
    void setCheck4Value(int value);

    // Fields 66 to 72 of the settings record; a value a control refuses raises its VbError.
    void GetCtrlDataInfo(SettingsRecord& record) const;
    void SetCtrlDataInfo(const SettingsRecord& record);

    // The announcement group, driven by the announcement module.
    void setTapeGroupEnabled(bool enabled);
    void setTapeGroupCaption(const QString& caption);
    void setTapeButtonsEnabled(bool enabled);

    // The preview picture's size in pixels, from the chosen plug-in.
    void setPreviewPictureSize(int width, int height);

    // PanelPort
    int lateNight() const override;
    int companyIndex() const override;
    void setSteppingEnabled(bool enabled) override;
    void clearPreview() override;
    void drawTicket(const TicketRequest& request) override;
    void repaintPreview() override;

    // Controls.
    EntryFrame* Frame1(int index) const;
    ListEntryPanel* listPanel() const { return m_listPanel; }
    KeypadPanel* keypadPanel() const { return m_keypadPanel; }
    QListWidget* List2(int index) const;
    QListWidget* List3(int index) const;
    QPushButton* CommandButton1(int index) const;
    QLabel* Label2(int index) const;
    QPushButton* Command1(int index) const;
    QPushButton* Command2(int index) const { return m_command2.at(std::size_t(index)); }
    QPushButton* Check1() const { return m_check1; }
    QGroupBox* Frame2() const { return m_frame2; }
    QPushButton* Option4(int index) const { return m_option4.at(std::size_t(index)); }
    QFrame* Frame6() const { return m_frame6; }
    ReversedScrollBar* HScroll1(int index) const { return m_hscroll1.at(std::size_t(index)); }
    QLabel* Label1(int index) const { return m_label1.at(std::size_t(index)); }
    QCheckBox* Check2() const { return m_check2; }
    QGroupBox* grpM_Tape() const { return m_tapeGroup; }
    QPushButton* cmdTapeBack() const { return m_tapeBack; }
    QPushButton* cmdTapeNext() const { return m_tapeNext; }
    QPushButton* cmdTapeStop() const { return m_tapeStop; }
    QPushButton* cmdTapeSet() const { return m_tapeSet; }
    QPushButton* Command4() const { return m_command4; }
    QPushButton* Command8() const { return m_command8; }
    QPushButton* Check4() const { return m_check4; }
    QLabel* Label4() const { return m_label4; }
    TicketPreview* picSeirikenPrev() const { return m_preview; }
    QComboBox* Combo1() const { return m_combo1; }

  Q_SIGNALS:
    void backlightClicked(int index); // Option4(index)
    void tapeBackClicked();
    void tapeNextClicked();
    void tapeStopClicked();
    void tapeSetClicked();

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

    void playSound(int soundIndex);
    void displayClearClicked(bool on);
    void scrollChanged(int index);
    void check4Clicked();
    void setOuterWidthTwips(int twips);
    void showOptions();
    void showVersion();

    DataIo& m_data;
    RunnerPorts m_ports;
    ConsoleBoard& m_board;
    PanelHooks m_hooks;
    RouteRunner m_runner;
    int m_entryPanel = 0;

    ListEntryPanel* m_listPanel = nullptr;
    KeypadPanel* m_keypadPanel = nullptr;
    std::array<QPushButton*, 2> m_command2{};
    QPushButton* m_check1 = nullptr;
    QGroupBox* m_frame2 = nullptr;
    QButtonGroup* m_backlight = nullptr;
    std::array<QPushButton*, 3> m_option4{};
    QFrame* m_frame6 = nullptr;
    std::array<ReversedScrollBar*, 2> m_hscroll1{};
    std::array<QLabel*, 2> m_label1{};
    QCheckBox* m_check2 = nullptr;
    QGroupBox* m_tapeGroup = nullptr;
    QPushButton* m_tapeBack = nullptr;
    QPushButton* m_tapeNext = nullptr;
    QPushButton* m_tapeStop = nullptr;
    QPushButton* m_tapeSet = nullptr;
    QPushButton* m_command4 = nullptr;
    QPushButton* m_command8 = nullptr;
    QPushButton* m_check4 = nullptr;
    QLabel* m_label4 = nullptr;
    TicketPreview* m_preview = nullptr;
    QComboBox* m_combo1 = nullptr;
};
