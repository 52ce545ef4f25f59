#pragma once

#include "panel/consolekeys.h"
#include "sound/eventwait.h"

#include <QObject>
#include <QPointer>

#include <deque>
#include <functional>
#include <memory>

class QAbstractButton;

// The input held while a synchronous sound plays or the lamp test waits: clicks and keys wait, in the
// order they came, and are handled once the waits are over, as if they came then. The passengers'
// stop request, its button and its key, is not the console's: it is served at once, and so are
// shortcuts (F1).
class HeldInput : public QObject, public InputGate
{
    Q_OBJECT

  public:
    explicit HeldInput(QObject* parent = nullptr);
    ~HeldInput() override;

    // Served at once: the button's clicks, and the key the console's keys give it.
    void setPassengerButton(QAbstractButton* button) { m_button = button; }
    void setKeys(const ConsoleKeys* keys) { m_keys = keys; }

    // InputGate
    void holdBegins() override;
    void holdEnds() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The event as it came, made again when its turn comes.
    using Remake = std::function<std::unique_ptr<QEvent>()>;
    struct Waiting
    {
        QPointer<QObject> receiver;
        Remake remake;
    };

    static Remake remakeOf(QObject* watched, const QEvent& event);
    bool passes(QObject* watched, const QEvent& event) const;
    // The event replayed now, or its copy on the way to the parents.
    bool replayed(QObject* watched, const QEvent& event) const;
    static bool blocked(const QObject& receiver);
    void postReplay();
    void replay();

    std::deque<Waiting> m_waiting;
    bool m_held = false;
    bool m_replayPosted = false;
    const QEvent* m_replaying = nullptr;
    QObject* m_replayReceiver = nullptr;
    QPointer<QAbstractButton> m_button;
    QPointer<const ConsoleKeys> m_keys;
};
