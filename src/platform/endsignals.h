#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;

// Ends the program from outside as its own exit does: SIGINT, SIGTERM and SIGHUP (Ctrl+C in a
// terminal, a logout) run end once, from the event loop. A second signal of the same kind ends the
// process at once, as if nothing were installed.
class EndSignals : public QObject
{
    Q_OBJECT

  public:
    // Catches the signals from the very start of main, before any Qt object exists; what arrives
    // before arm() waits for it.
    static void catchEarly();

    explicit EndSignals(QObject* parent = nullptr);
    ~EndSignals() override;
    EndSignals(const EndSignals&) = delete;
    EndSignals& operator=(const EndSignals&) = delete;

    // From now on a signal runs end; one that came earlier runs it at the next turn of the event loop.
    void arm(std::function<void()> end);

  private:
    void received();

    std::function<void()> m_end;
    QSocketNotifier* m_notifier = nullptr;
    bool m_pending = false;
    bool m_ended = false;
};
