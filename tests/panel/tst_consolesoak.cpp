/*
 * Drives a console and a real announcement tape through long random runs and checks after each
 * action that board, ticket and current stop agree. The Soak struct holds what the callbacks
 * share: the random generator, the recorded tickets, the counters, the tape and the rig. Clicks
 * come from the test's loop and also from the host's yield callback, in the middle of another
 * action. Two checks watch the result: boardDisagrees once an action has settled, and
 * checkWhileWaiting from inside the sound calls. The tape must exist before the rig, which takes a
 * pointer to it, and the callbacks are set before the first action.
 */
#include "panelrig.h"

#include "app/adapters.h"
#include "panel/keypadpanel.h"
#include "platform/encoding.h"
#include "sound/announcementtape.h"
#include "sound/speechengine.h"

#include <QCheckBox>
#include <QDialog>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTimer>
#include <QtTest>

namespace {

// Speech here does not end by itself: once speak is called the state stays Speaking until stop.
struct QuietSpeech : SpeechEngine
{
    int current = Idle;
    void speak(const QString&) override { current = Speaking; }
    void stop() override { current = Idle; }
    int state() const override { return current; }
    void showSettingsDialog(QObject*, const QString&) override {}
};

struct SoakTapeOptions : TapeOptions
{
    bool preSoundAlways() const override { return false; }
    QString preSound() const override { return QStringLiteral("pre3.wav"); }
    QString preSoundForFlag(int flag) const override
    {
        // Flags 1 to 3 give pre4.wav to pre6.wav; any other flag gives an empty name.
        return flag >= 1 && flag <= 3 ? QStringLiteral("pre%1.wav").arg(3 + flag) : QString();
    }
    bool preSoundSync() const override { return true; }
};

// A modal dialog that closes itself as soon as its loop runs, as a user would.
void runModalBriefly()
{
    QDialog dialog;
    // Queued before exec, so it fires as soon as the dialog's own loop runs; without it exec would
    // block the test.
    QTimer::singleShot(0, &dialog, &QDialog::accept);
    dialog.exec();
}

// Keeps -1, which means no fare, and doubles the rest within the range of int16_t: 170 gives 340,
// while 20000 gives 32767 rather than wrapping round.
int16_t doubled(int16_t fare)
{
    return fare == -1 ? fare : int16_t(std::clamp(2 * int(fare), -32768, 32767));
}

} // namespace

// Thousands of seeded console actions, some arriving while a display lets the windows repaint (a click
// the queue delivers then): after each has settled, the board shows the current stop whole, the ticket
// is the current stop's, and the exit question can still be asked.
class TestConsoleSoak : public QObject
{
    Q_OBJECT

    struct Soak
    {
        QRandomGenerator random;
        int asks = 0;
        // Counts only the checks that could tell which stop's fares were showing, so the test can
        // prove that it looked at something.
        int waitChecks = 0;
        QStringList waitMismatches;
        QList<TicketRequest> tickets;
        SoakTapeOptions tapeOptions;
        FakeSound tapeSound;
        TapeViewAdapter tapeView;
        std::unique_ptr<AnnouncementTape> tape;
        // Last, so it is destroyed first: its runner points at the tape, and the tape refers to
        // the members above it.
        std::unique_ptr<PanelRig> rig;
    };

    static QPushButton* button(PanelRig& rig, const QString& name)
    {
        return rig.panel->findChild<QPushButton*>(name);
    }

    // Every random choice comes from the one seeded generator, so adding a case or a draw changes
    // the whole course of each seed.
    static void randomClick(Soak& soak, bool fromQueue)
    {
        PanelRig& rig = *soak.rig;
        // bounded leaves out its upper limit: picks 12 and 13, Command4 and Command8, come only
        // from the test's loop and never in the middle of another action. Stepping forward has two
        // picks, 3 and 4, against one for stepping back.
        const int pick = int(soak.random.bounded(fromQueue ? 12 : 14));
        auto press = [&](const QString& name) {
            if (QAbstractButton* target = rig.panel->findChild<QAbstractButton*>(name))
                QTest::mouseClick(target, Qt::LeftButton);
        };
        switch (pick) {
        case 0:
            press(QStringLiteral("CommandButton1(%1)").arg(soak.random.bounded(10)));
            break;
        case 1: // route 12, section 1 or 2, and reset
            for (int key :
                 {KeypadPanel::RouteKey, 1, 2, KeypadPanel::SectionKey, int(soak.random.bounded(1, 3))})
                press(QStringLiteral("CommandButton1(%1)").arg(key));
            press(QStringLiteral("Command1(1)"));
            break;
        case 2:
            press(QStringLiteral("Command1(1)"));
            break;
        case 3:
        case 4:
            press(QStringLiteral("Command2(1)"));
            break;
        case 5:
            press(QStringLiteral("Command2(0)"));
            break;
        case 6:
            press(QStringLiteral("cmdTapeNext"));
            break;
        case 7:
            press(QStringLiteral("cmdTapeBack"));
            break;
        case 8:
            press(QStringLiteral("cmdTapeStop"));
            break;
        case 9:
            press(QStringLiteral("Check1"));
            break;
        case 10:
            press(QStringLiteral("Check2"));
            break;
        case 11:
            // 0 brings the keypad to the front, 1 the lists.
            rig.panel->setEntryPanel(int(soak.random.bounded(2)));
            break;
        case 12:
            press(QStringLiteral("Command4"));
            break;
        default:
            press(QStringLiteral("Command8"));
            break;
        }
    }

    static void armQueuedClicks(Soak& soak)
    {
        // About one yield in three brings a click (bounded(3) gives 0, 1 or 2). The callback is
        // set anew only after that click has been handled.
        soak.rig->host.onYield = [&soak] {
            if (soak.random.bounded(3) == 0)
                randomClick(soak, true);
            armQueuedClicks(soak);
        };
    }

    // Returns an empty string when all agrees or there is nothing to compare: no route loaded, or
    // the display switched off with Check1. Otherwise it describes the first difference.
    static QString boardDisagrees(Soak& soak)
    {
        PanelRig& rig = *soak.rig;
        const DataIo& data = rig.data;
        if (data.StopCount == 0 || button(rig, QStringLiteral("Check1"))->isChecked())
            return {};
        const StopRecord& stop = data.table(data.CurrentStop + 1);
        if (rig.board.chimeiTexts().value(rig.board.chimeiTexts().size() - 1) != stop.Chimei)
            return QStringLiteral("name %1 at stop %2").arg(rig.board.chimeiTexts().last()).arg(stop.Chimei);
        // Cell 70 tells which fares to expect; if it differs from the plain fare, each cell must
        // show the doubled one. A half-changed board fails either way: at stop 2, a 370 left in
        // cell 70 instead of 270 makes cell 1 expect 402, not its 201.
        const bool lateNight = rig.board.cellInt(70) != stop.Fare(70);
        for (int cell = std::max<int>(data.StartSection, 1); cell <= 70; ++cell) {
            const int16_t fare = lateNight ? doubled(stop.Fare(cell)) : stop.Fare(cell);
            if (rig.board.cellInt(cell) != fare)
                return QStringLiteral("cell %1 shows %2 at stop %3")
                    .arg(cell)
                    .arg(rig.board.cellInt(cell))
                    .arg(stop.Chimei);
        }
        if (soak.tickets.isEmpty() || soak.tickets.last().chimei != stop.Chimei)
            return QStringLiteral("ticket is not of %1").arg(stop.Chimei);
        return {};
    }

    // While a sound plays through, the program waits: the board must not show one stop's fares under
    // another's name.
    static void checkWhileWaiting(Soak& soak, const FakeSound& sound)
    {
        PanelRig& rig = *soak.rig;
        if (!sound.calls.last().sync)
            return;
        // Works back from cell 70 to the stop. The fixture gives 170, 270 and 370, doubled 340,
        // 540 and 740, so no value fits two stops: 270 is stop 2, and 540 fails the first test but
        // halves to 270. Anything else, such as 0, leaves no stop from 1 to 3 and the check is
        // skipped.
        const int last = rig.board.cellInt(70);
        int stop = 0;
        if ((last - 70) % 100 == 0)
            stop = (last - 70) / 100;
        else if (last % 2 == 0 && (last / 2 - 70) % 100 == 0)
            stop = (last / 2 - 70) / 100;
        if (stop < 1 || stop > 3 || rig.board.chimeiTexts().isEmpty())
            return;
        ++soak.waitChecks;
        const QString name = rig.board.chimeiTexts().last();
        // Collected rather than asserted here, since a failing QVERIFY would only leave this
        // callback and not the test.
        if (name != fixtureStops()[std::size_t(stop - 1)].Chimei)
            soak.waitMismatches << QStringLiteral("fares of stop %1 under %2").arg(stop).arg(name);
    }

  private Q_SLOTS:
    void initTestCase() { useJapaneseFaces(); }

    void soak_data()
    {
        QTest::addColumn<quint32>("seed");
        for (quint32 seed : {1u, 2u, 3u})
            QTest::addRow("seed %u", seed) << seed;
    }
    void soak()
    {
        QFETCH(quint32, seed);
        Soak soak;
        soak.random.seed(seed);
        // The step callback looks up soak.rig when called, not now, as the rig is still null at
        // this point.
        soak.tape = std::make_unique<AnnouncementTape>(
            soak.tapeView, soak.tapeOptions, soak.tapeSound, [] { return std::make_unique<QuietSpeech>(); },
            [&soak](StepDirection direction) { soak.rig->runner->step(direction); },
            [] { return QStringLiteral("Linux"); });
        soak.rig = std::make_unique<PanelRig>(
            [&soak](QImage&, const TicketRequest& request) { soak.tickets << request; }, soak.tape.get());
        PanelRig& rig = *soak.rig;
        // Modal boxes close as soon as they open, the exit question is answered No.
        rig.services.onCall = [&soak](const QString& call) {
            // Services arrive as strings. The three tape calls are passed on to the real tape,
            // which closes the circle from console button to announcement.
            if (call == QLatin1String("options") || call == QLatin1String("version"))
                runModalBriefly();
            else if (call.startsWith(QLatin1String("ask:")))
                ++soak.asks;
            else if (call == QLatin1String("tapeNext"))
                soak.tape->cmdTapeNextClick();
            else if (call == QLatin1String("tapeBack"))
                soak.tape->cmdTapeBackClick();
            else if (call == QLatin1String("tapeStop"))
                soak.tape->StopAnnouncement();
        };
        rig.options.preview = 1;
        rig.options.sync = true; // step sounds play through
        soak.tapeView.setPanel(rig.panel.get());
        // Written before the first reset of route 12 and into the folder that the options name for
        // announcements.
        QFile announcements(rig.folder.filePath(QStringLiteral("12tp.csv")));
        QVERIFY(announcements.open(QIODevice::WriteOnly));
        announcements.write(
            Cp932::encode(QStringLiteral("ご乗車ありがとうございます。,0,1\r\n次は、駅前です。,1,2\r\n"
                                         "次は、終点です。,1,3\r\n")));
        announcements.close();
        soak.tape->CheckSpeechEngine();
        rig.services.speech = soak.tape->available();
        rig.panel->show();
        QVERIFY(QTest::qWaitForWindowExposed(rig.panel.get()));
        // Armed only once the window is exposed, so that no random click arrives while the console
        // is being set up.
        armQueuedClicks(soak);
        rig.sound.onPlay = [&soak] { checkWhileWaiting(soak, soak.rig->sound); };
        soak.tapeSound.onPlay = [&soak] { checkWhileWaiting(soak, soak.tapeSound); };

        for (int action = 0; action < 1500; ++action) {
            randomClick(soak, false);
            // Delivers what the action left in the queue, so the check sees a settled console.
            QCoreApplication::processEvents();
            const QString wrong = boardDisagrees(soak);
            QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("after action %1: ").arg(action) + wrong));
            // Every 50th action, beginning with the first, tries to close the window. The close
            // must be refused after exactly one question, with the window still showing.
            if (action % 50 == 0) {
                const int before = soak.asks;
                QVERIFY(!rig.panel->close());
                QCOMPARE(soak.asks, before + 1);
                QVERIFY(rig.panel->isVisible());
            }
        }
        QVERIFY(rig.data.StopCount > 0); // the walk did reach a running route
        // Without this, a run in which no check was conclusive would pass with an empty list of
        // mismatches.
        QVERIFY(soak.waitChecks > 100);
        QVERIFY2(soak.waitMismatches.isEmpty(),
                 qPrintable(soak.waitMismatches.mid(0, 3).join(QStringLiteral("; "))));
    }
};

QTEST_MAIN(TestConsoleSoak)
#include "tst_consolesoak.moc"
