#pragma once

#include <QGroupBox>

#include <functional>

struct PluginInfo;
struct SystemTime;
class OptionChoosers;
class OptionFields;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;

// Page 5: the ticket preview switch, the ticket plug-in and the date printed on the ticket. Controls
// by name: chkUseSeiriPrev over the frames "pluginFrame" (path box txtSeiriPlgDir, chooser Command1,
// clear button Command11, capability list List1, remarks txtPlginComment) and "dateFrame" (date
// options Option4(0..2), fixed date Label10, date chooser Command7).
class OptionPagePreview : public QGroupBox
{
    Q_OBJECT
  public:
    OptionPagePreview(OptionChoosers& choosers, OptionFields& fields, QWidget* parent = nullptr);

    // Called by Command1 with the plug-in file the user chose (never with an empty path).
    void setPluginChosen(std::function<void(const QString&)> handler) { m_pluginChosen = std::move(handler); }
    // The plug-in's remarks into txtPlginComment and its capability lines into List1.
    void showPlugin(const QString& path, const PluginInfo& info);

    // "yyyy/mm/dd" of a date record: year in decimal, month and day as two digits.
    static QString fixedDateText(const SystemTime& date);

  private:
    QWidget* buildPluginFrame();
    QWidget* buildDateFrame();
    void clearPlugin(); // Command11

    OptionChoosers& m_choosers;
    OptionFields& m_fields;
    std::function<void(const QString&)> m_pluginChosen;
    QLineEdit* m_pluginPath = nullptr;     // txtSeiriPlgDir
    QListWidget* m_capabilities = nullptr; // List1
    QPlainTextEdit* m_remarks = nullptr;   // txtPlginComment
    QLabel* m_fixedDate = nullptr;         // Label10
    QWidget* m_pluginFrame = nullptr;
    QWidget* m_dateFrame = nullptr;
};
