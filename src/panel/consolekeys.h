#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>

class QAbstractButton;
class QKeyEvent;
class QWidget;
class frmCtl;

// The console from the keyboard: while the console or another of the given windows (the board) is
// active, a key clicks its console button, so it does exactly what the click does; a disabled button's
// key does nothing. The keys never reach the focused button as well.
class ConsoleKeys : public QObject
{
    Q_OBJECT

  public:
    explicit ConsoleKeys(frmCtl& console, QObject* parent = nullptr);
    ~ConsoleKeys() override;

    void addWindow(QWidget* window);
    // Asked first on Esc: true when it left full screen, which is all Esc does then.
    void setLeaveFullScreen(std::function<bool()> leave) { m_leaveFullScreen = std::move(leave); }

    // The console button a key press stands for; none for other keys.
    QAbstractButton* buttonFor(const QKeyEvent& event) const;
    // The button a key event on watched clicks: none when it is not in one of the windows, comes
    // with Ctrl, Alt or Meta, or stands for no button.
    QAbstractButton* target(const QObject* watched, const QKeyEvent& event) const;
    // The keys, one line each, as the tooltip over the console's background shows them.
    static QString keyList();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool ours(const QObject* watched) const;

    frmCtl& m_console;
    QList<QPointer<QWidget>> m_windows;
    std::function<bool()> m_leaveFullScreen;
};
