/*
 * Places windows by the corner of their outer frame and waits for the window system to catch up.
 * moveOuterTopLeft records the requested corner as a property of the window before moving it, and
 * waitUntilPlaced later compares that property with the actual frame. reachableOuterTopLeft
 * collects the screen areas and the frame size for reachablePlace, which works on rectangles
 * alone.
 */
#include "windowplace.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <limits>

namespace {

// The result has 64 bits because the product, and four times it in reachablePlace, can exceed an
// int.
qint64 area(const QRect& r)
{
    return r.isEmpty() ? 0 : qint64(r.width()) * r.height();
}

qint64 distanceSquared(const QPoint& p, const QRect& r)
{
    // QRect's right and bottom are the last pixels inside, so a point on them has distance 0.
    const qint64 dx = p.x() < r.left() ? r.left() - p.x() : p.x() > r.right() ? p.x() - r.right() : 0;
    const qint64 dy = p.y() < r.top() ? r.top() - p.y() : p.y() > r.bottom() ? p.y() - r.bottom() : 0;
    return dx * dx + dy * dy;
}

int clampStart(int start, int length, int areaStart, int areaLength)
{
    // An oversized window keeps its start visible, and the clamp bounds below stay in order. In an
    // area from 0 with length 1920, a length of 800 starting at 1500 moves to 1120.
    if (length >= areaLength)
        return areaStart;
    return std::clamp(start, areaStart, areaStart + areaLength - length);
}

} // namespace

QPoint outerTopLeft(const QWidget& window)
{
    return window.frameGeometry().topLeft();
}

namespace {

const char* const kAskedPlace = "nubaraOuterTopLeft";

} // namespace

void moveOuterTopLeft(QWidget& window, const QPoint& place)
{
    window.setProperty(kAskedPlace, place);
    // A created window is placed by its frame (north-west gravity), so the window manager puts the
    // frame there even before Qt has learnt the frame's size, and even when Qt believes the window
    // is there already. Before creation, move() is frame-inclusive by itself.
    if (QWindow* handle = window.windowHandle())
        handle->setFramePosition(place);
    else
        window.move(place);
}

QRect reachablePlace(const QRect& frame, int titleBarHeight, const QList<QRect>& areas)
{
    if (areas.isEmpty() || frame.isEmpty())
        return frame;
    const QRect titleBar(frame.left(), frame.top(), frame.width(), titleBarHeight);
    for (const QRect& a : areas) {
        if (titleBarHeight > 0 && a.contains(titleBar))
            return frame;
        // Multiplying avoids the rounding of a division: an 800 by 600 frame needs 120000 of its
        // 480000 pixels within one single area.
        if (4 * area(frame & a) >= area(frame))
            return frame;
    }
    const QRect* nearest = &areas.first();
    qint64 best = std::numeric_limits<qint64>::max();
    for (const QRect& a : areas) {
        const qint64 d = distanceSquared(frame.center(), a);
        if (d < best) {
            best = d;
            nearest = &a;
        }
    }
    const QRect& a = *nearest;
    return QRect(QPoint(clampStart(frame.left(), frame.width(), a.left(), a.width()),
                        clampStart(frame.top(), frame.height(), a.top(), a.height())),
                 frame.size());
}

QPoint reachableOuterTopLeft(const QWidget& window, const QPoint& place)
{
    QList<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens())
        areas.append(screen->availableGeometry());
    const QWindow* handle = window.windowHandle();
    // Without a native window there are no margins to read; 0 switches off the title bar test and
    // leaves the quarter rule.
    const int titleBar = handle ? handle->frameMargins().top() : 0;
    return reachablePlace(QRect(place, window.frameGeometry().size()), titleBar, areas).topLeft();
}

namespace {

template <typename Done> void runEventsUntil(Done done, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!done() && !deadline.hasExpired()) {
        // The timer ends each short loop after about 10 ms, so done and the deadline are checked
        // again even when no other event arrives.
        QEventLoop loop;
        QTimer::singleShot(10, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
}

} // namespace

void waitUntilShown(std::initializer_list<QWidget*> windows, int timeoutMs)
{
    runEventsUntil(
        [&windows] {
            return std::all_of(windows.begin(), windows.end(), [](const QWidget* w) {
                return w->windowHandle() && w->windowHandle()->isExposed();
            });
        },
        timeoutMs);
}

void waitUntilPlaced(std::initializer_list<QWidget*> windows, int timeoutMs)
{
    runEventsUntil(
        [&windows] {
            return std::all_of(windows.begin(), windows.end(), [](const QWidget* w) {
                const QVariant asked = w->property(kAskedPlace);
                // A window that moveOuterTopLeft never moved has no such property and counts as
                // placed.
                return !asked.isValid() || outerTopLeft(*w) == asked.toPoint();
            });
        },
        timeoutMs);
}
