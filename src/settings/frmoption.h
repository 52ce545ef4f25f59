#pragma once

#include "core/backlight.h"
#include "core/ports.h"
#include "settings/optionchoosers.h"

#include <QDialog>

#include <array>
#include <memory>

class ColorButton;
class OptionFields;
class OptionPageDigits;
class OptionPagePreview;
class OptionTargets;
class PluginPanel;
class QLineEdit;
class QStackedWidget;
struct SettingsRecord;

// What the backlight routine reads of the options for one backlight state.
struct BacklightChoice
{
    int32_t labelColor = 0;   // Command5(state)
    bool individual = false;  // panel mode "個別に設定する" (Option3(1))
    bool userPicture = false; // the state's user-picture option
    QString picturePath;      // txtSelectPanel(state)
};

// The options dialog, created once and only hidden. Its controls are the live store of every option;
// each carries its legacy name as its objectName ("Combo4(3)", "txtSelectSound(7)"), and the pages hand
// the controls of the settings record's fields 1 to 65 to OptionFields as they build them. The other
// windows read the options through the methods below at the moment they need a value.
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
    // Copies fields 1 to 65 of the record from the controls; the other fields are left alone.
    void GetOptionInfo(SettingsRecord& record) const;
    // Puts fields 1 to 65 into the controls as a user would (see OptionFields::set), re-applies the
    // backlight after the panel pictures and updates the preview cell after the cell colors, then
    // loads the plug-in of field 61. A refused value throws VbError 380; what was applied before stays.
    void SetOptionInfo(const SettingsRecord& record);
    // Loads the plug-in's remarks and capability list, sizes the panel's preview picture and fills its
    // company list; 2 when loaded, 0 (nothing changed) for an empty path or no valid plug-in.
    int SetPlgin(const QString& strFileName);

    // The options the model defaults set: Check1 ticked, the ticket-number label colors OFF white,
    // ON1 and ON2 pale green.
    void applyModelDefaults();
    // Room of the preview cell M_Degit1 (Keta 4, DegitSize 0, Value 123, UserSet false), which the
    // coordinator puts there; it follows previewColorsChanged.
    QWidget* previewSlot() const;

    // The board and control panel SetProp acts on; not owned.
    void setTargets(OptionTargets* targets) { m_targets = targets; }
    // The control panel's preview picture and company list the plug-in goes into; not owned.
    void setPluginPanel(PluginPanel* panel) { m_pluginPanel = panel; }
    BacklightChoice backlightChoice(Backlight state) const;
    // The pre-announcement sound: always the same one (Option2(2)), played synchronously (Option7(0)),
    // else the sound for the entry's flag 1..3.
    bool preSoundAlways() const;
    bool preSoundSync() const;
    QString preSound() const;
    QString preSoundForFlag(int flag) const;

    // The chooser dialogs (tests replace them) and the program-wide custom colors.
    OptionDialogs& dialogs() { return m_choosers.dialogs(); }
    CustomColorTable& customColors() { return m_choosers.customColors(); }

    // OptionsPort
    QString fareFolder() const override;
    QString announcementFolder() const override;
    QString consoleSound(ConsoleSound sound) const override;
    bool stepSoundAlways() const override;
    QString stepSound() const override;
    QString stepSoundForFlag(int flag) const override;
    int stepFlagColumn() const override;
    bool stepSoundSync() const override;
    bool infoDigitShown(InfoDigit digit) const override;
    int infoDigitCell(InfoDigit digit) const override;
    bool positionFromZero() const override;
    int infoDataColumn() const override;
    TicketDate ticketDate() const override;
    QString fixedDate() const override;
    bool usePreview() const override;
    QString pluginPath() const override;
    int tsugiwaOption() const override;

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
    // The load step: fills the lists and puts today's date into Label10.
    void load();
    // OK (Command4): SetProp, then hide.
    void applyAndHide();
    // Command1 with the chosen plug-in file.
    void loadChosenPlugin(const QString& path);
    void reapplyBacklight();
    QString soundBox(int n) const;
    // The box of value 1..3 after box first; null for another value.
    QString soundForFlag(int first, int flag) const;

    OptionChoosers m_choosers;
    OptionTargets* m_targets = nullptr;
    PluginPanel* m_pluginPanel = nullptr;
    QStackedWidget* m_pages = nullptr;
    OptionPageDigits* m_digits = nullptr;
    OptionPagePreview* m_preview = nullptr;
    std::unique_ptr<OptionFields> m_fields;
    std::array<QLineEdit*, 11> m_soundBoxes{}; // txtSelectSound(0..10)
};
