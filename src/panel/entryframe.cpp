#include "entryframe.h"

#include <QMouseEvent>

EntryFrame::EntryFrame(QWidget* parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setAutoFillBackground(true);
}

void EntryFrame::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Labels pass their mouse events on to us; only the bare background counts.
    if (event->button() == Qt::LeftButton && !childAt(event->position().toPoint()))
        Q_EMIT backgroundDoubleClicked();
    QFrame::mouseDoubleClickEvent(event);
}
