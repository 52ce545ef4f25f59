#pragma once

#include "core/ports.h"
#include "settings/optionchoosers.h"

#include <QDialog>

#include <array>
#include <functional>

class ColorButton;
class OptionPageChimei;
class OptionPageDigits;
class OptionPageFolders;
class OptionPagePanel;
class OptionPagePreview;
class OptionPageSound;
class OptionTargets;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;

// What the backlight routine reads of the options for one backlight state.
struct BacklightChoice
{
    int32_t labelColour = 0;  // Command5(state)
    bool individual = false;  // panel mode "個別に設定する" (Option3(1))
    bool userPicture = false; // the state's user-picture option
    QString picturePath;      // txtSelectPanel(state)
};

// The options dialog, created once and only hidden. Its controls are the live store of every option:
// the other windows read them through the accessors below at the moment they need a value.
class frmOption : public QDialog, public OptionsPort
{
    Q_OBJECT
  public:
    explicit frmOption(QWidget* parent = nullptr);
    ~frmOption() override;

    QString GetPathString(const QString& strDefPath = QString());
    bool GetBtnColor(ColorButton* objBtn);
    // Applies the display options to the targets; does nothing while no targets are set.
    void SetProp();
    void AddComboItem();

    // The board and control panel SetProp acts on; not owned.
    void setTargets(OptionTargets* targets) { m_targets = targets; }
    // Called by Command1 ("...", choose plug-in) with the chosen path; the plug-in check and loading
    // (SetPlgin, the company list, the error box) belong to the handler.
    void setPluginChosen(std::function<void(const QString&)> handler);
    BacklightChoice backlightChoice(int state) const;

    // The chooser dialogs (tests replace them) and the program-wide custom colours.
    OptionDialogs& dialogs() { return m_choosers.dialogs(); }
    CustomColorTable& customColors() { return m_choosers.customColors(); }

    // OptionsPort
    QString fareFolder() const override;
    QString announcementFolder() const override;
    QString soundFile(int n) const override;
    bool stepSoundAlways() const override;
    bool stepSoundSync() const override;
    int stepSoundColumn() const override;
    int infoCheck(int i) const override;
    int infoList(int i) const override;
    int ticketDateOption() const override;
    QString fixedDate() const override;
    int usePreview() const override;
    QString pluginPath() const override;
    int tsugiwaOption() const override;

    // The page buttons Option1(0..5), the OK button Command4 and the page in front.
    QPushButton* option1(int i) const { return m_option1.at(size_t(i)); }
    QPushButton* command4() const { return m_command4; }
    int currentPage() const;

    // Page 0
    QLineEdit* text2(int i) const;
    QPushButton* command3(int i) const;
    QPushButton* command10(int i) const;
    // Page 1
    QCheckBox* check1() const;
    QCheckBox* check2() const;
    QComboBox* combo2() const;
    ColorButton* command5(int i) const;
    QRadioButton* option3(int i) const;
    QLineEdit* txtSelectPanel(int i) const;
    QPushButton* command6(int i) const;
    QWidget* seiriFrame() const;
    QWidget* panelStateFrame(int state) const;
    // Page 2; the coordinator puts the preview cell M_Degit1 (Keta 4, DegitSize 0, Value 123, UserSet
    // false) into previewSlot() and follows previewColorsChanged.
    ColorButton* command8(int i) const;
    QCheckBox* check3(int i) const;
    QComboBox* combo4(int i) const;
    QWidget* previewSlot() const;
    // Page 3
    ColorButton* command9(int i) const;
    QComboBox* combo3() const;
    QComboBox* combo5() const;
    QComboBox* combo6() const;
    QCheckBox* check4() const;
    QCheckBox* check5() const;
    // Page 4
    QLineEdit* txtSelectSound(int n) const;
    QPushButton* cmdSelectSound(int n) const;
    QRadioButton* option2(int i) const;
    QRadioButton* option6(int i) const;
    QRadioButton* option7(int i) const;
    QPushButton* option5(int i) const;
    QComboBox* combo1() const;
    int soundSubPanel() const;
    // Page 5
    QCheckBox* chkUseSeiriPrev() const;
    QLineEdit* txtSeiriPlgDir() const;
    QPushButton* command1() const;
    QPushButton* command11() const;
    QPushButton* command7() const;
    QListWidget* list1() const;
    QPlainTextEdit* txtPlginComment() const;
    QRadioButton* option4(int i) const;
    QLabel* label10() const;
    QWidget* pluginFrame() const;
    QWidget* dateFrame() const;

  public Q_SLOTS:
    // There is no way out but OK: Escape and the window's close request do nothing.
    void reject() override {}

  Q_SIGNALS:
    void previewColorsChanged(int32_t back, int32_t base, int32_t lit);
    // After OK applied the options and hid the dialog.
    void optionsApplied();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void Form_Load();
    void Command4_Click();

    OptionChoosers m_choosers;
    OptionTargets* m_targets = nullptr;
    std::array<QPushButton*, 6> m_option1{};
    QPushButton* m_command4 = nullptr;
    QStackedWidget* m_pages = nullptr;
    OptionPageFolders* m_folders = nullptr;
    OptionPagePanel* m_panel = nullptr;
    OptionPageDigits* m_digits = nullptr;
    OptionPageChimei* m_chimei = nullptr;
    OptionPageSound* m_sound = nullptr;
    OptionPagePreview* m_preview = nullptr;
};
