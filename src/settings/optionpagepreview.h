#pragma once

#include <QGroupBox>

#include <array>
#include <functional>

struct SystemTime;
class OptionChoosers;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

// Page 5: the ticket preview switch, the ticket plug-in and the date printed on the ticket.
class OptionPagePreview : public QGroupBox
{
    Q_OBJECT
  public:
    OptionPagePreview(OptionChoosers& choosers, QWidget* parent = nullptr);

    QCheckBox* chkUseSeiriPrev() const { return m_chkUseSeiriPrev; }
    QLineEdit* txtSeiriPlgDir() const { return m_txtSeiriPlgDir; }
    QPushButton* command1() const { return m_command1; }
    QPushButton* command11() const { return m_command11; }
    QPushButton* command7() const { return m_command7; }
    QListWidget* list1() const { return m_list1; }
    QPlainTextEdit* txtPlginComment() const { return m_txtPlginComment; }
    QRadioButton* option4(int i) const { return m_option4.at(size_t(i)); }
    QLabel* label10() const { return m_label10; }
    QWidget* pluginFrame() const { return m_pluginFrame; }
    QWidget* dateFrame() const { return m_dateFrame; }

    // Called by Command1 with the plug-in file the user chose (never with an empty path).
    void setPluginChosen(std::function<void(const QString&)> handler) { m_pluginChosen = std::move(handler); }

    // "yyyy/mm/dd" of a date record: year in decimal, month and day as two digits.
    static QString fixedDateText(const SystemTime& date);

  private:
    QWidget* buildPluginFrame();
    QWidget* buildDateFrame();
    void Command11_Click();

    OptionChoosers& m_choosers;
    std::function<void(const QString&)> m_pluginChosen;
    QCheckBox* m_chkUseSeiriPrev = nullptr;
    QLineEdit* m_txtSeiriPlgDir = nullptr;
    QPushButton* m_command1 = nullptr;
    QPushButton* m_command11 = nullptr;
    QPushButton* m_command7 = nullptr;
    QListWidget* m_list1 = nullptr;
    QPlainTextEdit* m_txtPlginComment = nullptr;
    std::array<QRadioButton*, 3> m_option4{};
    QLabel* m_label10 = nullptr;
    QWidget* m_pluginFrame = nullptr;
    QWidget* m_dateFrame = nullptr;
};
