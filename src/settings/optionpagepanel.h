#pragma once

#include <QGroupBox>

#include <array>

class ColorButton;
class OptionChoosers;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// Page 1: the ticket-number labels (automatic numbering, colours per backlight state, scheme) and the
// panel pictures per backlight state.
class OptionPagePanel : public QGroupBox
{
    Q_OBJECT
  public:
    OptionPagePanel(OptionChoosers& choosers, QWidget* parent = nullptr);

    QCheckBox* check1() const { return m_check1; }
    QCheckBox* check2() const { return m_check2; }
    QComboBox* combo2() const { return m_combo2; }
    ColorButton* command5(int i) const { return m_command5.at(size_t(i)); }
    QRadioButton* option3(int i) const { return m_option3.at(size_t(i)); }
    QLineEdit* txtSelectPanel(int i) const { return m_txtSelectPanel.at(size_t(i)); }
    QPushButton* command6(int i) const { return m_command6.at(size_t(i)); }

    // The frame under Check1 and the three per-state picture frames (OFF, ON1, ON2).
    QWidget* seiriFrame() const { return m_seiriFrame; }
    QWidget* stateFrame(int state) const { return m_stateFrames.at(size_t(state)); }

    // Option3 index of the user-picture option of a backlight state (6 for OFF, 2 for ON1, 5 for ON2).
    static int userOptionIndex(int state);

  private:
    QWidget* buildLabelFrame();
    QWidget* buildPanelFrame();
    void Option3_Click();

    OptionChoosers& m_choosers;
    QCheckBox* m_check1 = nullptr;
    QCheckBox* m_check2 = nullptr;
    QComboBox* m_combo2 = nullptr;
    QWidget* m_seiriFrame = nullptr;
    std::array<ColorButton*, 3> m_command5{};
    std::array<QRadioButton*, 8> m_option3{};
    std::array<QLineEdit*, 3> m_txtSelectPanel{};
    std::array<QPushButton*, 3> m_command6{};
    std::array<QWidget*, 3> m_stateFrames{};
};
