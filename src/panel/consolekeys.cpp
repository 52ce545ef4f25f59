/*
 * Lets key presses stand in for clicks on the console's buttons. An event filter on the whole
 * application looks at key events, keeps those bound for a registered window, and asks buttonFor()
 * which button the key means. When there is one, the event is consumed in all its stages, and a
 * first press clicks the button; otherwise it goes on to the focused widget untouched.
 */
#include "consolekeys.h"
#include "frmctl.h"
#include "keypadpanel.h"
#include "runpanel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QToolTip>

ConsoleKeys::ConsoleKeys(frmCtl& console, QObject* parent) : QObject(parent), m_console(console)
{
    m_windows << &console;
    // On the application object the filter runs before the receiving widget's own handling,
    // whichever control has the focus.
    qApp->installEventFilter(this);
}

ConsoleKeys::~ConsoleKeys()
{
    qApp->removeEventFilter(this);
}

void ConsoleKeys::addWindow(QWidget* window)
{
    m_windows << window;
}

QString ConsoleKeys::keyList()
{
    return tr("キー操作\n"
              "0～9: 数字キー\n"
              "/: 系統　*: 区間　Enter: リセット\n"
              "+, →, PageDown: データ送り\n"
              "-, ←, PageUp: データ戻し\n"
              "Delete: 表示消去\n"
              "Space: 音合 送り　Backspace: 音合 戻し　Esc: 音合 ■ (全画面表示のときは終了)\n"
              "R: 運行　B: 降車ボタン　C: 小児運賃");
}

QAbstractButton* ConsoleKeys::buttonFor(const QKeyEvent& event) const
{
    const int key = event.key();
    // The keypad's keys act only while the keypad is in front; with the lists in front the digits
    // reach the focused list, which picks that digit.
    const bool keypad = !m_console.listsInFront();
    // Qt numbers the digit keys consecutively, so the difference is the digit itself: Key_7 -
    // Key_0 gives 7.
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return keypad ? m_console.keypadKey(key - Qt::Key_0) : nullptr;
    switch (key) {
    case Qt::Key_Slash:
        return keypad ? m_console.keypadKey(KeypadPanel::RouteKey) : nullptr;
    case Qt::Key_Asterisk:
        return keypad ? m_console.keypadKey(KeypadPanel::SectionKey) : nullptr;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return m_console.resetButton(keypad);
    case Qt::Key_Plus:
    case Qt::Key_Right:
    case Qt::Key_PageDown:
        return m_console.stepButton(StepDirection::Forward);
    case Qt::Key_Minus:
    case Qt::Key_Left:
    case Qt::Key_PageUp:
        return m_console.stepButton(StepDirection::Back);
    case Qt::Key_Delete:
        return m_console.displayClearButton();
    case Qt::Key_Space:
        return m_console.tapeButton(frmCtl::TapeButton::Next);
    case Qt::Key_Backspace:
        return m_console.tapeButton(frmCtl::TapeButton::Back);
    case Qt::Key_Escape:
        return m_console.tapeButton(frmCtl::TapeButton::Stop);
    case Qt::Key_B:
        return m_console.runPanel()->stopRequestButton();
    case Qt::Key_R:
        return m_console.runPanel()->runButton();
    case Qt::Key_C:
        return m_console.childFareSwitch();
    default:
        return nullptr;
    }
}

bool ConsoleKeys::ours(const QObject* watched) const
{
    const auto* widget = qobject_cast<const QWidget*>(watched);
    if (!widget)
        return false;
    const QWidget* window = widget->window();
    // The list holds QPointers, so a window that has been destroyed reads as null and matches
    // nothing.
    for (const QPointer<QWidget>& w : m_windows)
        if (w == window)
            return true;
    return false;
}

QAbstractButton* ConsoleKeys::target(const QObject* watched, const QKeyEvent& event) const
{
    // Shift is deliberately absent from this mask: on many keyboards * and + can only be typed
    // with it.
    if (!ours(watched) || (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return nullptr;
    return buttonFor(event);
}

bool ConsoleKeys::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::ToolTip && watched == &m_console) {
        // The key list over the console's background only, not over a control without a tooltip.
        const auto* help = static_cast<QHelpEvent*>(event);
        // childAt() finds no child over bare background, which is the one place where the list may
        // appear.
        if (m_console.childAt(help->pos()))
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), keyList(), &m_console);
        return true;
    }
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    QAbstractButton* button = target(watched, *key);
    if (!button)
        return false;
    if (type == QEvent::ShortcutOverride) {
        // Taken here so that no shortcut of the focused control takes it first.
        key->accept();
        return true;
    }
    // Auto-repeats and releases click nothing but still return true below, so holding a key steps
    // once and the focused button never sees half of a key stroke.
    if (type == QEvent::KeyPress && !key->isAutoRepeat()) {
        // The full-screen callback runs before the click, so an Esc that leaves full screen does
        // not also stop the tape.
        if (key->key() == Qt::Key_Escape && m_leaveFullScreen && m_leaveFullScreen())
            return true;
        button->click(); // nothing when the button is disabled
    }
    return true;
}
