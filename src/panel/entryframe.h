#pragma once

#include <QFrame>

// One of the two stacked entry panels; a double-click on its own background (not on a control)
// asks the window to send it to the back.
class EntryFrame : public QFrame
{
    Q_OBJECT
  public:
    explicit EntryFrame(QWidget* parent = nullptr);

  Q_SIGNALS:
    void backgroundDoubleClicked();

  protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};
