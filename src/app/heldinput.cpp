#include "heldinput.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

HeldInput::HeldInput(QObject* parent) : QObject(parent)
{
    setInputGate(this);
}

HeldInput::~HeldInput()
{
    if (inputGate() == this)
        setInputGate(nullptr);
    qApp->removeEventFilter(this);
}

void HeldInput::holdBegins()
{
    m_held = true;
    // Installed again, so that it sees the input before every other filter (the console's keys).
    qApp->installEventFilter(this);
}

void HeldInput::holdEnds()
{
    m_held = false;
    if (!m_waiting.empty())
        postReplay();
}

HeldInput::Remake HeldInput::remakeOf(QObject* watched, const QEvent& event)
{
    switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: {
        if (!watched->isWidgetType())
            return {};
        // A pointer event's point is shared with its device and changes with the next event: only
        // its values are kept.
        const auto& mouse = static_cast<const QMouseEvent&>(event);
        return [type = mouse.type(), local = mouse.position(), scene = mouse.scenePosition(),
                global = mouse.globalPosition(), button = mouse.button(), buttons = mouse.buttons(),
                modifiers = mouse.modifiers(), device = mouse.pointingDevice(), time = mouse.timestamp()] {
            auto remade =
                std::make_unique<QMouseEvent>(type, local, scene, global, button, buttons, modifiers, device);
            remade->setTimestamp(time);
            return remade;
        };
    }
    case QEvent::Wheel: {
        if (!watched->isWidgetType())
            return {};
        const auto& wheel = static_cast<const QWheelEvent&>(event);
        return [local = wheel.position(), global = wheel.globalPosition(), pixels = wheel.pixelDelta(),
                angle = wheel.angleDelta(), buttons = wheel.buttons(), modifiers = wheel.modifiers(),
                phase = wheel.phase(), inverted = wheel.inverted(), device = wheel.pointingDevice(),
                time = wheel.timestamp()] {
            auto remade =
                std::make_unique<QWheelEvent>(local, global, pixels, angle, buttons, modifiers, phase,
                                              inverted, Qt::MouseEventNotSynthesized, device);
            remade->setTimestamp(time);
            return remade;
        };
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
        // A key's shortcut override goes on: a shortcut (F1's help) acts at once, since it could not be
        // looked up again later; the key itself waits.
        if (!watched->isWidgetType())
            return {};
        break;
    case QEvent::Close:
        // The window manager's close button; a window's own close() is no input.
        if (!qobject_cast<QWindow*>(watched) || !event.spontaneous())
            return {};
        break;
    default:
        return {};
    }
    return [copy = std::shared_ptr<QEvent>(event.clone())] { return std::unique_ptr<QEvent>(copy->clone()); };
}

bool HeldInput::passes(QObject* watched, const QEvent& event) const
{
    switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: {
        const auto* widget = qobject_cast<const QWidget*>(watched);
        return m_button && widget && (widget == m_button || m_button->isAncestorOf(widget));
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return m_button && m_keys &&
               m_keys->target(watched, static_cast<const QKeyEvent&>(event)) == m_button;
    default:
        return false;
    }
}

bool HeldInput::replayed(QObject* watched, const QEvent& event) const
{
    if (!m_replaying)
        return false;
    if (&event == m_replaying)
        return true;
    // A mouse event the receiver ignored goes on to its parents as a copy of its own.
    if (!event.isInputEvent() || !m_replaying->isInputEvent() || event.type() != m_replaying->type())
        return false;
    const auto* widget = qobject_cast<const QWidget*>(watched);
    const auto* receiver = qobject_cast<const QWidget*>(m_replayReceiver);
    return widget && receiver && widget->isAncestorOf(receiver) &&
           static_cast<const QInputEvent&>(event).timestamp() ==
               static_cast<const QInputEvent*>(m_replaying)->timestamp();
}

bool HeldInput::eventFilter(QObject* watched, QEvent* event)
{
    if ((!m_held && m_waiting.empty()) || replayed(watched, *event))
        return false;
    Remake remake = remakeOf(watched, *event);
    if (!remake || passes(watched, *event))
        return false;
    // Held; what comes after it while it waits waits behind it.
    m_waiting.push_back({watched, std::move(remake)});
    event->accept();
    if (!m_held)
        postReplay();
    return true;
}

bool HeldInput::blocked(const QObject& receiver)
{
    // A modal window opened since (by input before this one) takes what comes to the others.
    const QWidget* modal = QApplication::activeModalWidget();
    if (!modal)
        return false;
    if (const auto* widget = qobject_cast<const QWidget*>(&receiver))
        return widget->window() != modal && !modal->isAncestorOf(widget);
    const auto* window = qobject_cast<const QWindow*>(&receiver);
    return window && window != modal->windowHandle();
}

void HeldInput::postReplay()
{
    if (m_replayPosted)
        return;
    m_replayPosted = true;
    QMetaObject::invokeMethod(this, &HeldInput::replay, Qt::QueuedConnection);
}

void HeldInput::replay()
{
    m_replayPosted = false;
    // One at a time: a handler that lets the windows go on (a display's yield) gets the next ones there,
    // as it would have got them from the window system.
    while (!m_held && !m_waiting.empty()) {
        Waiting next = std::move(m_waiting.front());
        m_waiting.pop_front();
        if (!next.receiver || blocked(*next.receiver))
            continue;
        if (!m_waiting.empty())
            postReplay();
        const std::unique_ptr<QEvent> event = next.remake();
        const QEvent* outer = std::exchange(m_replaying, event.get());
        QObject* outerReceiver = std::exchange(m_replayReceiver, next.receiver.data());
        QCoreApplication::sendEvent(next.receiver, event.get());
        m_replaying = outer;
        m_replayReceiver = outerReceiver;
    }
}
