#include "consolekeys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QToolTip>

ConsoleKeys::ConsoleKeys(QWidget& console, QObject* parent) : QObject(parent), m_console(console)
{
    m_windows << &console;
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

QAbstractButton* ConsoleKeys::button(const QString& name) const
{
    return m_console.findChild<QAbstractButton*>(name);
}

bool ConsoleKeys::listsInFront() const
{
    // The entry panel in front is the later of the two in the stacking order.
    const QWidget* lists = m_console.findChild<QWidget*>(QStringLiteral("Frame1(0)"));
    const QWidget* keypad = m_console.findChild<QWidget*>(QStringLiteral("Frame1(1)"));
    if (!lists || !keypad || lists->parent() != keypad->parent())
        return false;
    const QObjectList& order = keypad->parent()->children();
    return order.indexOf(lists) > order.indexOf(keypad);
}

QAbstractButton* ConsoleKeys::buttonFor(const QKeyEvent& event) const
{
    const int key = event.key();
    // The keypad's keys act only while the keypad is in front; with the lists in front the digits
    // reach the focused list, which picks that digit.
    const bool keypad = !listsInFront();
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return keypad ? button(QStringLiteral("CommandButton1(%1)").arg(key - Qt::Key_0)) : nullptr;
    switch (key) {
    case Qt::Key_Slash:
        return keypad ? button(QStringLiteral("CommandButton1(10)")) : nullptr;
    case Qt::Key_Asterisk:
        return keypad ? button(QStringLiteral("CommandButton1(11)")) : nullptr;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return keypad ? button(QStringLiteral("Command1(1)")) : button(QStringLiteral("Command1(0)"));
    case Qt::Key_Plus:
    case Qt::Key_Right:
    case Qt::Key_PageDown:
        return button(QStringLiteral("Command2(1)"));
    case Qt::Key_Minus:
    case Qt::Key_Left:
    case Qt::Key_PageUp:
        return button(QStringLiteral("Command2(0)"));
    case Qt::Key_Delete:
        return button(QStringLiteral("Check1"));
    case Qt::Key_Space:
        return button(QStringLiteral("cmdTapeNext"));
    case Qt::Key_Backspace:
        return button(QStringLiteral("cmdTapeBack"));
    case Qt::Key_Escape:
        return button(QStringLiteral("cmdTapeStop"));
    case Qt::Key_B:
        return button(QStringLiteral("cmdStopRequest"));
    case Qt::Key_R:
        return button(QStringLiteral("cmdRun"));
    case Qt::Key_C:
        return button(QStringLiteral("chkChild"));
    default:
        return nullptr;
    }
}

bool ConsoleKeys::ours(QObject* watched) const
{
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget)
        return false;
    const QWidget* window = widget->window();
    for (const QPointer<QWidget>& w : m_windows)
        if (w == window)
            return true;
    return false;
}

bool ConsoleKeys::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::ToolTip && watched == &m_console) {
        // The key list over the console's background only, not over a control without a tooltip.
        const auto* help = static_cast<QHelpEvent*>(event);
        if (m_console.childAt(help->pos()))
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), keyList(), &m_console);
        return true;
    }
    if ((type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride) ||
        !ours(watched))
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    QAbstractButton* target = buttonFor(*key);
    if (!target)
        return false;
    if (type == QEvent::ShortcutOverride) {
        // Taken here so that no shortcut of the focused control takes it first.
        key->accept();
        return true;
    }
    if (type == QEvent::KeyPress && !key->isAutoRepeat()) {
        if (key->key() == Qt::Key_Escape && m_leaveFullScreen && m_leaveFullScreen())
            return true;
        target->click(); // nothing when the button is disabled
    }
    return true;
}
