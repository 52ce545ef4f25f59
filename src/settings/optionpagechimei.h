#pragma once

#include <QGroupBox>

#include <array>

class ColorButton;
class OptionChoosers;
class QCheckBox;
class QComboBox;

// Page 3: colours, typefaces and the "next is" prefix of the stop-name display.
class OptionPageChimei : public QGroupBox
{
    Q_OBJECT
  public:
    OptionPageChimei(OptionChoosers& choosers, QWidget* parent = nullptr);

    ColorButton* command9(int i) const { return m_command9.at(size_t(i)); }
    QComboBox* combo3() const { return m_combo3; }
    QComboBox* combo5() const { return m_combo5; }
    QComboBox* combo6() const { return m_combo6; }
    QCheckBox* check4() const { return m_check4; }
    QCheckBox* check5() const { return m_check5; }

  private:
    ColorButton* colorButton(int index, int32_t colour, QWidget* frame);
    static QComboBox* list(const QStringList& items, QWidget* frame);

    OptionChoosers& m_choosers;
    std::array<ColorButton*, 3> m_command9{};
    QComboBox* m_combo3 = nullptr;
    QComboBox* m_combo5 = nullptr;
    QComboBox* m_combo6 = nullptr;
    QCheckBox* m_check4 = nullptr;
    QCheckBox* m_check5 = nullptr;
};
