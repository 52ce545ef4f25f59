#pragma once

#include <QGroupBox>

#include <array>
#include <cstdint>

class ColorButton;
class OptionChoosers;
class OptionFields;
class QCheckBox;
class QComboBox;

// Page 2: the colors of the digit cells with their preview, and the information digits. Controls by
// name: the cell colors Command8(0..2) (background, unlit, lit); the boxes Check3(0..3) with their
// lists (Check3(0): cell list Combo4(0) and "0から数える" Check3(4); Check3(1): Combo4(1); Check3(2):
// Combo4(2); Check3(3): column list Combo4(4) and cell list Combo4(3)).
class OptionPageDigits : public QGroupBox
{
    Q_OBJECT
  public:
    OptionPageDigits(OptionChoosers& choosers, OptionFields& fields, QWidget* parent = nullptr);

    // Room of the preview cell M_Degit1 (52 x 20 pixels, a zero-margin layout to add the cell to).
    QWidget* previewSlot() const { return m_previewSlot; }

  Q_SIGNALS:
    // The three colors of Command8(0..2) for the preview cell: BackColor, BaseForeColor, DegitForeColor.
    void previewColorsChanged(int32_t back, int32_t base, int32_t lit);

  private:
    QWidget* buildColorFrame();
    QWidget* buildInfoFrame();
    // Check3(index) enables its lists (and Check3(0) also "0から数える") while it is ticked.
    void enableInfoLists(int index);

    OptionChoosers& m_choosers;
    OptionFields& m_fields;
    std::array<ColorButton*, 3> m_cellColors{}; // Command8
    std::array<QCheckBox*, 5> m_infoBoxes{};    // Check3
    std::array<QComboBox*, 5> m_infoLists{};    // Combo4
    QWidget* m_previewSlot = nullptr;
};
