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
    explicit EndSignals(std::function<void()> end, QObject* parent = nullptr);
    ~EndSignals() override;
    EndSignals(const EndSignals&) = delete;
    EndSignals& operator=(const EndSignals&) = delete;

  private:
    void received();

    std::function<void()> m_end;
    QSocketNotifier* m_notifier = nullptr;
    bool m_ended = false;
};
