#pragma once

#include <QGroupBox>

#include <array>

class OptionChoosers;
class OptionFields;
class QRadioButton;

// Page 1: the ticket-number labels and the panel pictures per backlight state. Controls by name:
// Check1 (labels shown automatically) over the frame "labelFrame" with the label colors
// Command5(0..2), the scheme list Combo2 and the leading-zero box Check2; the panel mode Option3(0)
// (built-in, automatic) / Option3(1) (one by one) over the frames "pictureFrame(0..2)" (OFF, ON1,
// ON2), each with its built-in and user-panel options (Option3(7)/(6), (3)/(2), (4)/(5)), picture
// box txtSelectPanel(state) and chooser Command6(state).
class OptionPagePanel : public QGroupBox
{
    Q_OBJECT
  public:
    OptionPagePanel(OptionChoosers& choosers, OptionFields& fields, QWidget* parent = nullptr);

  private:
    QWidget* buildLabelFrame();
    QWidget* buildPanelFrame();
    QWidget* buildPictureFrame(int state, QWidget* parent);
    // The per-state picture frames are shown and enabled while the panels are chosen one by one.
    void showPictureFrames();

    OptionChoosers& m_choosers;
    OptionFields& m_fields;
    QRadioButton* m_autoPanels = nullptr;      // Option3(0)
    std::array<QWidget*, 3> m_pictureFrames{}; // per backlight state
};
