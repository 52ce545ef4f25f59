#pragma once

#include <QGroupBox>

#include <array>

class OptionChoosers;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;

// Page 4: the sound files, with the step sounds and the pre-announcement sounds on two sub-panels.
class OptionPageSound : public QGroupBox
{
    Q_OBJECT
  public:
    OptionPageSound(OptionChoosers& choosers, QWidget* parent = nullptr);

    QLineEdit* txtSelectSound(int n) const { return m_txtSelectSound.at(size_t(n)); }
    QPushButton* cmdSelectSound(int n) const { return m_cmdSelectSound.at(size_t(n)); }
    QRadioButton* option2(int i) const { return m_option2.at(size_t(i)); }
    QRadioButton* option6(int i) const { return m_option6.at(size_t(i)); }
    QRadioButton* option7(int i) const { return m_option7.at(size_t(i)); }
    QPushButton* option5(int i) const { return m_option5.at(size_t(i)); }
    QComboBox* combo1() const { return m_combo1; }
    // Index of the sub-panel in front: 1 the step sounds, 0 the pre-announcement sounds.
    int subPanel() const;

  private:
    QWidget* buildStepPanel();
    QWidget* buildAnnouncePanel();
    QWidget* soundRow(int n, QWidget* parent);

    OptionChoosers& m_choosers;
    std::array<QLineEdit*, 11> m_txtSelectSound{};
    std::array<QPushButton*, 11> m_cmdSelectSound{};
    std::array<QRadioButton*, 4> m_option2{};
    std::array<QRadioButton*, 2> m_option6{};
    std::array<QRadioButton*, 2> m_option7{};
    std::array<QPushButton*, 2> m_option5{};
    QComboBox* m_combo1 = nullptr;
    QStackedWidget* m_subPanels = nullptr;
};
