#pragma once

#include <QGroupBox>

#include <array>
#include <cstdint>

class ColorButton;
class OptionChoosers;
class QCheckBox;
class QComboBox;

// Page 2: the colours of the digit cells with their preview, and the information digits.
class OptionPageDigits : public QGroupBox
{
    Q_OBJECT
  public:
    OptionPageDigits(OptionChoosers& choosers, QWidget* parent = nullptr);

    ColorButton* command8(int i) const { return m_command8.at(size_t(i)); }
    QCheckBox* check3(int i) const { return m_check3.at(size_t(i)); }
    QComboBox* combo4(int i) const { return m_combo4.at(size_t(i)); }
    // Room of the preview cell M_Degit1 (52 x 20 pixels, a zero-margin layout to add the cell to).
    QWidget* previewSlot() const { return m_previewSlot; }

  Q_SIGNALS:
    // The three colours of Command8(0..2) for the preview cell: BackColor, BaseForeColor, DegitForeColor.
    void previewColorsChanged(int32_t back, int32_t base, int32_t lit);

  private:
    QWidget* buildColorFrame();
    QWidget* buildInfoFrame();
    void Check3_Click(int index);

    OptionChoosers& m_choosers;
    std::array<ColorButton*, 3> m_command8{};
    std::array<QCheckBox*, 5> m_check3{};
    std::array<QComboBox*, 5> m_combo4{};
    QWidget* m_previewSlot = nullptr;
};
