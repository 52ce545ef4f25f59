#pragma once

#include <QImage>
#include <QWidget>

class QMenu;
class QAction;

// picSeirikenPrev: a white picture that keeps its image between repaints, with the right-click
// menu MnuHide offering the copy to the clipboard.
class TicketPreview : public QWidget
{
    Q_OBJECT
  public:
    explicit TicketPreview(QWidget* parent = nullptr);

    QImage& picture() { return m_picture; }
    const QImage& picture() const { return m_picture; }
    QMenu* MnuHide() const { return m_menu; }
    QAction* MnuHideCopy() const { return m_copy; }

    // Size from the plug-in's information, in pixels; what is drawn so far is kept.
    void setPictureSize(int width, int height);
    void clear();
    void copyToClipboard() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    QImage m_picture;
    QMenu* m_menu = nullptr;
    QAction* m_copy = nullptr;
};
