#pragma once

#include <QGroupBox>

#include <array>

class OptionChoosers;
class OptionFields;
class QLineEdit;
class QStackedWidget;
struct SoundSubPanel;

// Page 4: the sound files, with the step sounds and the pre-announcement sounds on two sub-panels.
// Controls by name: sound boxes txtSelectSound(0..10) with choosers cmdSelectSound(0..10) (box 2 is
// kept but never shown); sub-panel switches Option5(0) (pre-announcement) and Option5(1) (step); on
// the step sub-panel the play options Option6(0..1), the choice Option2(0) (always box 7) /
// Option2(1) (by the column list Combo1, boxes 8 to 10); on the pre-announcement sub-panel
// Option7(0..1), Option2(2) (always box 3) / Option2(3) (by flag, boxes 4 to 6). The sub-panels lie
// in the stack "soundSubPanels", page i for Option5(i).
class OptionPageSound : public QGroupBox
{
    Q_OBJECT
  public:
    OptionPageSound(OptionChoosers& choosers, OptionFields& fields, QWidget* parent = nullptr);

    // The sound box txtSelectSound(n), n 0..10.
    QLineEdit* soundBox(int n) const { return m_soundBoxes.at(size_t(n)); }

  private:
    QWidget* buildSubPanel(const SoundSubPanel& design);
    QWidget* soundRow(int n, QWidget* parent);

    OptionChoosers& m_choosers;
    OptionFields& m_fields;
    QStackedWidget* m_subPanels = nullptr;
    std::array<QLineEdit*, 11> m_soundBoxes{};
};
