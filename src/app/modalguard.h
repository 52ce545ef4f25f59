#pragma once

#include <QObject>

class QWidget;

// Keeps every modal window of the program within reach: one without an owner of its own becomes
// transient for the console (window managers keep it above the console, and minimise and restore
// it with the console), and one that a window manager minimises anyway comes back at once, since
// the windows it blocks offer no way to it. The console itself, a tool window with no taskbar entry
// to bring it back, comes back the same way.
class ModalGuard : public QObject
{
    Q_OBJECT

  public:
    explicit ModalGuard(QWidget& owner, QObject* parent = nullptr);
    ~ModalGuard() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget& m_owner;
};
