/*
 * An event filter on the application object watches top-level widgets being shown or changing
 * state. A modal window gets the owner as its transient parent when shown, and a minimised one is
 * restored. The filter returns false on each path, so events still reach their receivers.
 */
#include "modalguard.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

ModalGuard::ModalGuard(QWidget& owner, QObject* parent) : QObject(parent), m_owner(owner)
{
    qApp->installEventFilter(this);
}

ModalGuard::~ModalGuard()
{
    qApp->removeEventFilter(this);
}

bool ModalGuard::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::Show && type != QEvent::WindowStateChange)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || !widget->isWindow())
        return false;
    const bool owner = widget == &m_owner;
    if (!owner && widget->windowModality() == Qt::NonModal)
        return false;
    if (type == QEvent::Show) {
        if (owner)
            return false;
        // Sent before the window is mapped, so the window manager learns the owner with the window.
        QWindow* window = widget->windowHandle();
        // A window that already has a transient parent keeps it.
        if (window && !window->transientParent() && m_owner.windowHandle())
            window->setTransientParent(m_owner.windowHandle());
    } else if (widget->windowState() & Qt::WindowMinimized) {
        // Deferred so that the state is not changed from inside its own change event. The window
        // may be deleted before the timer fires, hence the guarded pointer.
        QTimer::singleShot(0, widget, [window = QPointer<QWidget>(widget)] {
            if (!window)
                return;
            window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
            window->show();
            window->raise();
            window->activateWindow();
        });
    }
    return false;
}
