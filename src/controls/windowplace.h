#pragma once

#include <QList>
#include <QPoint>
#include <QRect>

#include <initializer_list>

class QWidget;

// Window places as the settings file keeps them: the top-left corner of the window's outer frame,
// whatever the window manager adds around it.
QPoint outerTopLeft(const QWidget& window);
void moveOuterTopLeft(QWidget& window, const QPoint& place);

// Where a window whose outer frame is frame and whose title bar is titleBarHeight high can stay:
// frame itself while one of areas shows its whole title bar or a quarter of the window; otherwise
// frame moved inside the nearest area (its top-left corner first when it does not fit).
QRect reachablePlace(const QRect& frame, int titleBarHeight, const QList<QRect>& areas);
// reachablePlace on the available areas of the screens present now, for a window of this frame size.
QPoint reachableOuterTopLeft(const QWidget& window, const QPoint& place);

// Runs events, without user input, until the window system shows every window (and the window
// manager has framed it), or timeoutMs have passed.
void waitUntilShown(std::initializer_list<QWidget*> windows, int timeoutMs);
// Runs events, without user input, until every window's outer frame has arrived where
// moveOuterTopLeft last put it (the window manager carries out a move later), or timeoutMs have passed.
void waitUntilPlaced(std::initializer_list<QWidget*> windows, int timeoutMs);
