#pragma once

#include <QLabel>

class BoardDisplay;

// A ticket-number label over fare cell k: its text is the number written to it, what it paints is the
// display's label k in the display's label colour, in the label's own font and alignment.
class TicketLabel : public QLabel
{
    Q_OBJECT

  public:
    TicketLabel(const BoardDisplay& display, int k, QWidget* parent = nullptr);
    // Repaints when the display holds another text or colour than painted last.
    void followShown();

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    const BoardDisplay& m_display;
    int m_k;
    QString m_paintedText;
    int32_t m_paintedColor = -1;
};
