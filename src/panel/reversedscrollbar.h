#pragma once

#include <QWidget>

class QScrollBar;

// A horizontal scroll bar whose largest value is at the left end: the right arrow, a click in the
// track right of the thumb and the End key all move towards the smaller value.
class ReversedScrollBar : public QWidget
{
    Q_OBJECT
  public:
    ReversedScrollBar(int leftValue, int rightValue, QWidget* parent = nullptr);

    int Value() const;
    void setValue(int value);
    QScrollBar* bar() const { return m_bar; }

  Q_SIGNALS:
    void valueChanged(int value);

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    QScrollBar* m_bar;
};
