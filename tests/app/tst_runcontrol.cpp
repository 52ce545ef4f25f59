/*
 * Runs a timetable on a fake clock and checks what the console would do. wallPasses() moves the
 * fake host's clock and calls the run's update(); a departure that falls due is pressed on a
 * Console, which carries it out on the real tape or route runner. The runner reports back to the
 * run control as its listener, which closes the loop. Sounds, speech, lamp changes and clock texts
 * are kept in lists, so an extra call can fail a test as well as a missing one. init() rebuilds
 * the objects before each test, and the route has to be reset before a run can start.
 */
#include "fakeports.h"
#include "findcontrol.h"
#include "fulldisk.h"
#include "routefixture.h"

#include "app/runcontrol.h"
#include "app/runsettings.h"
#include "core/routerunner.h"
#include "panel/runpanel.h"
#include "platform/encoding.h"
#include "sound/announcementtape.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

// View and options of the tape in one object, which init() passes twice. The view half keeps just
// the state of the buttons, which Console::tapeNextEnabled() hands on to the run control.
struct TapeFakes : TapeView, TapeOptions
{
    bool buttons = false;
    void setGroupEnabled(bool) override {}
    void setGroupCaption(const QString&) override {}
    void setButtonsEnabled(bool enabled) override { buttons = enabled; }
    QObject* dialogOwner() const override { return nullptr; }
    bool preSoundAlways() const override { return false; }
    QString preSound() const override { return QStringLiteral("pre3.wav"); }
    // The number in the file name tells the tests which announcement sounded: flag 1 gives
    // pre4.wav and flag 2 gives pre5.wav, while pre3.wav is the sound without a flag.
    QString preSoundForFlag(int flag) const override { return QStringLiteral("pre%1.wav").arg(3 + flag); }
    bool preSoundSync() const override { return false; }
};

// Writes each text into a list owned by the test and makes no sound. state() stays at Speaking, so
// the end of a speech is never reported here.
struct Speech : SpeechEngine
{
    QStringList* spoken;
    explicit Speech(QStringList* log) : spoken(log) {}
    void speak(const QString& text) override { *spoken << text; }
    void stop() override {}
    int state() const override { return Speaking; }
    void showSettingsDialog(QObject*, const QString&) override {}
};

// Row, arrival, departure. Rows 2 and 3 have the same time, so the run has to spread them over the
// minute. Row 4 leaves 30 s after it arrives, which shows that the step belongs to the departure
// (8:05:30) and not to the arrival.
const char kTimetable[] = "1,08:00:00,08:00:00\n"
                          "2,08:02:00,08:02:00\n"
                          "3,08:02:00,08:02:00\n"
                          "4,08:05:00,08:05:30\n"
                          "5,08:07:00,08:07:00\n";

} // namespace

// A route of 5 stops with its timetable and announcements, run by the console's run control over the
// route runner and the real announcement tape; sounds and speech are recorded.
class TestRunControl : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    DataIo m_data;
    FakePorts m_fake;
    TapeFakes m_tapeFakes;
    QStringList m_spoken;
    // The console as the run drives it: a press is carried out at once.
    struct Console : RunConsole
    {
        // The presses go through this pointer to the test's runner and tape. Assigning a fresh
        // Console clears it, so init() sets it again after that.
        TestRunControl* test = nullptr;
        bool stepEnabled = true;
        int soundsEnded = 0;
        // Each press is a command of its own while it is carried out.
        unsigned commands = 0;
        // Zero between presses. While a press is carried out it holds that press's number, so what
        // happens inside the press, such as a click made while its sound plays, can be matched to
        // the step of the same press.
        unsigned command = 0;
        bool pressStep() override
        {
            command = ++commands;
            if (stepEnabled)
                test->m_runner->step(StepDirection::Forward);
            command = 0;
            return stepEnabled;
        }
        bool pressTapeNext() override
        {
            command = ++commands;
            // The step is not made here: the tape calls the runner through the step callback that
            // init() gave it, so the announcement's sound and the step both fall within this one
            // command.
            test->m_tape->cmdTapeNextClick();
            command = 0;
            return true;
        }
        unsigned commandUnderWay() const override { return command; }
        bool tapeNextEnabled() const override { return test->m_tapeFakes.buttons; }
        void endWaitingSound() override { ++soundsEnded; }
        void showStrip(bool shown) override { test->m_panelShown = shown; }
        void lightStopRequest(bool lit) override { test->m_lamp << lit; }
        void showBoardClock(bool shown, int h, int m) override
        {
            // An empty string stands for a hidden clock. Hour and minute are not padded, so eight
            // o'clock is recorded as "8:0".
            test->m_boardClock << (shown ? QStringLiteral("%1:%2").arg(h).arg(m) : QString());
        }
        QString chooseChime() override { return QStringLiteral("chime.wav"); }
        bool chiming = false;
        bool chimePlaying() const override { return chiming; }
        void speak(const QString& text) override { test->m_tape->SpeakText(text); }
        int stateChanges = 0;
        void runStateChanged() override { ++stateChanges; }
    };

    // Every call is kept, not just the last state: {true, false} after two steps means that the
    // second step did not switch the lamp again.
    QList<bool> m_lamp;
    QStringList m_boardClock;
    bool m_panelShown = false;
    Console m_console;
    // Members are destroyed in reverse order, so m_control goes first, then the panel, the runner
    // and the tape, all of which it or the runner was built with.
    std::unique_ptr<AnnouncementTape> m_tape;
    std::unique_ptr<RouteRunner> m_runner;
    std::unique_ptr<RunPanel> m_panel;
    std::unique_ptr<RunControl> m_control;

    void write(const QString& name, const QByteArray& bytes)
    {
        QVERIFY(writeBytes(m_dir.filePath(name), bytes));
    }
    // Wall time, not run time: at speed 60, 334 ms here move the run's clock by about 20 s. The
    // run sees the new time only through update(), so moving the host's clock alone would make no
    // step.
    void wallPasses(int64_t ms)
    {
        m_fake.host.clock = m_fake.host.clock.addMSecs(ms);
        m_control->run().update();
    }
    // Empties the record as it reads it, so each check sees only the sounds since the last call.
    QStringList takePlays()
    {
        const QStringList plays = m_fake.sound.plays;
        m_fake.sound.plays.clear();
        return plays;
    }
    // Read from the tooltip because the label's own text is cut with an ellipsis when the strip is
    // narrow, while the tooltip keeps the whole line.
    QString tapeLine() const { return control<QLabel>(m_panel.get(), "lblTapeLine")->toolTip(); }

  private Q_SLOTS:
    // run.ini is saved whole or not at all: a full disk keeps what it held.
    void runSettingsOnAFullDiskKeepTheFile()
    {
        const QString path = m_dir.filePath(QStringLiteral("full/run.ini"));
        RunSettings settings;
        settings.speed = 10;
        settings.save(path);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();
        settings.speed = 60;
        {
            const FileSizeLimit full;
            // Without a limit in force the save below would simply succeed and the test would say
            // nothing about a full disk.
            QVERIFY(full.isSet());
            settings.save(path);
        }
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
        file.close();
        QCOMPARE(RunSettings::load(path).speed, 10);
        // The limit ended with the block above. The same save now goes through, so it was the
        // limit that stopped it before.
        settings.save(path);
        QCOMPARE(RunSettings::load(path).speed, 60);
    }

    void initTestCase()
    {
        write(QStringLiteral("5.hy3"), RouteFile::write(makeStops(5, distanceFare)));
        // Text, link, flag. The first two announcements are linked to a step and have flags 1 and
        // 2; the third is not linked, so the run leaves it unsaid and makes the later steps
        // without it.
        write(QStringLiteral("5tp.csv"), Cp932::encode(QStringLiteral("次は停留所2です,1,1\r\n"
                                                                      "次は停留所3です,1,2\r\n"
                                                                      "お忘れ物のないよう,0,0\r\n")));
    }

    void init()
    {
        // Written anew for each test, since some tests replace this file with a bad one or remove
        // it.
        write(QStringLiteral("5dia.csv"), kTimetable);
        m_data = DataIo{};
        m_fake = FakePorts{};
        m_fake.options.fares = m_dir.path();
        m_fake.options.announcements = m_dir.path();
        m_fake.options.stepSoundFile = QStringLiteral("step.wav");
        m_spoken.clear();
        m_lamp.clear();
        m_boardClock.clear();
        // The tape comes first because the runner's ports point to it. Its step callback needs the
        // runner in turn, but looks up m_runner only when called, by which time the runner exists.
        m_tape = std::make_unique<AnnouncementTape>(
            m_tapeFakes, m_tapeFakes, m_fake.sound, [this] { return std::make_unique<Speech>(&m_spoken); },
            [this](StepDirection direction) { m_runner->step(direction); },
            [] { return QStringLiteral("Linux"); });
        m_tape->CheckSpeechEngine();
        RunnerPorts ports = m_fake.ports();
        ports.announcements = m_tape.get();
        m_runner = std::make_unique<RouteRunner>(m_data, ports);
        m_panel = std::make_unique<RunPanel>();
        m_console = Console{};
        m_console.test = this;
        RunSettings settings;
        settings.chimeSound = QStringLiteral("chime.wav");
        m_control = std::make_unique<RunControl>(m_data, *m_tape, m_fake.sound, m_fake.host, *m_panel,
                                                 m_console, settings, QString());
        // This is how the run control learns of resets, steps and display clears, including those
        // made by hand.
        m_runner->addListener(m_control.get());
    }

    // Departures at 8:00, 8:02, 8:02:30 (two at 8:02 share the minute) and 8:05:30; the run starts
    // 20 s before the first. Each departure plays as the key would: a linked announcement with its
    // sound and the step, or the step alone where the next announcement is not linked.
    void theRunStepsAtEachDepartureWithItsSoundsAndAnnouncements_data()
    {
        QTest::addColumn<int>("speed");
        QTest::newRow("x1") << 1;
        QTest::newRow("x10") << 10;
        QTest::newRow("x60") << 60;
    }
    void theRunStepsAtEachDepartureWithItsSoundsAndAnnouncements()
    {
        QFETCH(int, speed);
        m_runner->reset(QStringLiteral("5"), QStringLiteral("1"));
        QVERIFY(m_panelShown);
        QVERIFY(control<QPushButton>(m_panel.get(), "cmdRun")->isEnabled());
        // Drops whatever the reset played, so the first check in the loop sees only the run's own
        // sounds.
        takePlays();
        m_control->run().setSpeed(speed);
        click(control<QPushButton>(m_panel.get(), "cmdRun"));
        QCOMPARE(m_control->run().state(), TimetableRun::State::Running);

        struct Departure
        {
            int runMs; // after the start
            QStringList plays;
            QStringList spoken;
        };
        const QString step = QStringLiteral("S2|step.wav|async");
        const QList<Departure> departures = {
            {20000, {QStringLiteral("S3|pre4.wav|async"), step}, {QStringLiteral("次は停留所2です")}},
            {140000, {QStringLiteral("S3|pre5.wav|async"), step}, {QStringLiteral("次は停留所3です")}},
            {170000, {step}, {}},
            {350000, {step}, {}},
        };
        const QDateTime started = m_fake.host.clock;
        for (int i = 0; i < departures.size(); ++i) {
            // Wall time of the departure, rounded up to a whole millisecond. For 20000 ms at speed
            // 60 this is (20000 + 59) / 60 = 334: at 333 ms the run has covered 19980 ms and must
            // not step yet, at 334 ms it has covered 20040 ms and must.
            const QDateTime due = started.addMSecs((departures[i].runMs + speed - 1) / speed);
            wallPasses(m_fake.host.clock.msecsTo(due) - 1);
            // CurrentStop counts from 0 and rows from 1. The + 1 also turns the int16_t into an
            // int, as QCOMPARE wants the same type on both sides.
            QCOMPARE(m_data.CurrentStop + 1, i + 1);
            QVERIFY(takePlays().isEmpty());
            wallPasses(1);
            QCOMPARE(m_data.CurrentStop + 1, i + 2);
            QCOMPARE(takePlays(), departures[i].plays);
            QCOMPARE(m_spoken, departures[i].spoken);
            m_spoken.clear();
        }
        // The trip ends at the terminus's arrival, 8:07.
        const QDateTime arrival = started.addMSecs((440000 + speed - 1) / speed);
        wallPasses(m_fake.host.clock.msecsTo(arrival) - 1);
        QCOMPARE(m_control->run().state(), TimetableRun::State::Running);
        wallPasses(1);
        QCOMPARE(m_control->run().state(), TimetableRun::State::Stopped);
        QVERIFY(!control<QPushButton>(m_panel.get(), "cmdRun")->isChecked());
        QVERIFY(tapeLine().contains(QStringLiteral("次は停留所3です ▶ 次 お忘れ物のないよう")));
    }

    void displayClearPausesAResetEndsAndAStepByHandRetimes()
    {
        m_runner->reset(QStringLiteral("5"), QStringLiteral("1"));
        m_control->run().start();
        wallPasses(10000);
        m_runner->displayCleared();
        QCOMPARE(m_control->run().state(), TimetableRun::State::Paused);
        // A minute on the wall would carry a running clock from 7:59:50 past the 8:00 departure;
        // paused, the run stays at the first stop.
        wallPasses(60000);
        QCOMPARE(m_data.CurrentStop, int16_t(0));
        m_control->run().start();
        m_runner->step(StepDirection::Forward);
        m_runner->step(StepDirection::Forward); // by hand to row 3: the bus left row 2 at 8:02:00
        // Stepping by hand moves the clock to the departure just made, 28920 s after midnight. Row
        // 3 leaves at 8:02:30, so exactly 30 s remain, which the two waits below split at the last
        // millisecond.
        QCOMPARE(m_control->run().clockMs(), int64_t(8 * 3600 + 120) * 1000);
        wallPasses(29999);
        QCOMPARE(m_data.CurrentStop + 1, 3);
        wallPasses(1);
        QCOMPARE(m_data.CurrentStop + 1, 4);
        m_runner->reset(QStringLiteral("5"), QStringLiteral("1"));
        QCOMPARE(m_control->run().state(), TimetableRun::State::Stopped);
    }

    void theRunsClockShowsOnTheBoardAsAnOption()
    {
        m_runner->reset(QStringLiteral("5"), QStringLiteral("1"));
        m_control->run().start();
        QVERIFY(m_boardClock.isEmpty());
        control<QCheckBox>(m_panel.get(), "chkRunClock")->setChecked(true);
        QCOMPARE(m_boardClock.last(), QStringLiteral("7:59"));
        // 120 ticks of 250 ms make 30 s, from 7:59:40 to 8:00:10. The minute changes once on the
        // way, so just one more text may reach the board.
        for (int i = 0; i < 120; ++i)
            wallPasses(250);
        QCOMPARE(m_boardClock, (QStringList{QStringLiteral("7:59"), QStringLiteral("8:0")})); // once a minute
        QCOMPARE(control<QLabel>(m_panel.get(), "lblRunClock")->text(), QStringLiteral("08:00:10"));
        m_control->run().end();
        QCOMPARE(m_boardClock.last(), QString());
    }

    void aBadTimetableNamesItsLineAndTheRouteRunsByHand_data()
    {
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<QString>("says");
        // The reader's own words, in the console's language.
        QTest::newRow("bad time") << QByteArray("1,08:00:00,08:00:00\n2,8h02,08:02:00\n")
                                  << QStringLiteral("2 行目: 時刻「8h02」が HH:MM:SS ではありません");
        QTest::newRow("rows out of order") << QByteArray("2,08:00:00,08:00:00\n1,08:02:00,08:02:00\n")
                                           << QStringLiteral("2 行目: 行 1 が行 2 の後に来ていません");
    }
    void aBadTimetableNamesItsLineAndTheRouteRunsByHand()
    {
        QFETCH(QByteArray, csv);
        QFETCH(QString, says);
        write(QStringLiteral("5dia.csv"), csv);
        m_panel->resize(353, RunPanel::HeightPx);
        m_panel->show();
        // The strip must be on screen first: Qt holds back the resize event of a hidden widget,
        // and the line's width and cut are checked right after each resize.
        QVERIFY(QTest::qWaitForWindowExposed(m_panel.get()));
        m_runner->reset(QStringLiteral("5"), QStringLiteral("1"));
        QVERIFY(m_panelShown);
        QVERIFY(!control<QPushButton>(m_panel.get(), "cmdRun")->isEnabled());
        QVERIFY2(tapeLine().contains(QStringLiteral("5dia.csv")) && tapeLine().contains(says),
                 qPrintable(tapeLine()));
        // Across the strip's width: cut at the closed console's width, whole at the open one's.
        const auto* line = control<QLabel>(m_panel.get(), "lblTapeLine");
        QCOMPARE(line->width(), 353 - 8);
        QVERIFY(line->text().endsWith(QChar(0x2026)));
        m_panel->resize(600, RunPanel::HeightPx);
        QCOMPARE(line->width(), 600 - 8);
        QCOMPARE(line->text(), tapeLine());
        // With an unreadable timetable a start is ignored rather than run on the rows read so far;
        // stepping by hand still works.
        m_control->run().start();
        QCOMPARE(m_control->run().state(), TimetableRun::State::Stopped);
        m_runner->step(StepDirection::Forward);
        QCOMPARE(m_data.CurrentStop + 1, 2);
    }

    void aRouteWithoutTimetableHidesTheRunStrip()
    {
        QFile::remove(m_dir.filePath(QStringLiteral("5dia.csv")));
        // Set beforehand so that the false checked below can only come from the reset.
        m_panelShown = true;
        m_runner->reset(QStringLiteral("5"), QStringLiteral("1"));
        QVERIFY(!m_panelShown);
        QVERIFY(!m_control->run().hasTimetable());
    }

    void theStopRequestChimesAndStaysLitUntilTheNextStepClearOrReset()
    {
        m_runner->reset(QStringLiteral("5"), QStringLiteral("1"));
        takePlays();
        click(control<QPushButton>(m_panel.get(), "cmdStopRequest"));
        QCOMPARE(takePlays(), QStringList{QStringLiteral("S4|chime.wav|async")});
        QCOMPARE(m_lamp, QList<bool>{true});
        m_runner->step(StepDirection::Forward);
        QCOMPARE(m_lamp, (QList<bool>{true, false}));
        m_runner->step(StepDirection::Forward);
        QCOMPARE(m_lamp, (QList<bool>{true, false}));

        // "つぎ、とまります" is said once the chime has sounded.
        m_spoken.clear();
        m_console.chiming = true;
        m_control->requestStop();
        // Lets the event loop turn while the chime is still reported as playing, so an
        // announcement that did not wait for it would show up here.
        QTest::qWait(120);
        QVERIFY(m_spoken.isEmpty());
        m_console.chiming = false;
        QTRY_COMPARE(m_spoken, QStringList{QStringLiteral("つぎ、とまります")});
        m_runner->step(StepDirection::Back);

        // Display clear and a reset put it out as well.
        for (const auto& putOut : std::initializer_list<std::function<void()>>{
                 [this] { m_runner->displayCleared(); },
                 [this] { m_runner->reset(QStringLiteral("5"), QStringLiteral("1")); }}) {
            m_lamp.clear();
            m_control->requestStop();
            putOut();
            QCOMPARE(m_lamp, (QList<bool>{true, false}));
        }
    }

    // 降車 pressed while a step is under way (the announcement's chime or the step's sound still
    // sounding) lights at once and is for the stop that step brings up: that step leaves it lit, the
    // next one puts it out.
    void aStopRequestDuringAStepIsForTheStopItBringsUp_data()
    {
        QTest::addColumn<bool>("byTape");
        QTest::addColumn<QString>("sound"); // the sound that plays while 降車 is pressed
        QTest::newRow("the announcement's chime") << true << QStringLiteral("S3|pre4.wav|async");
        QTest::newRow("the step's sound") << false << QStringLiteral("S2|step.wav|async");
    }
    void aStopRequestDuringAStepIsForTheStopItBringsUp()
    {
        QFETCH(bool, byTape);
        QFETCH(QString, sound);
        m_runner->reset(QStringLiteral("5"), QStringLiteral("1"));
        takePlays();
        m_fake.sound.onPlay = [&] {
            // By tape, the announcement's chime and the step's sound both play within one press;
            // this picks the one under test. The click itself plays the stop chime, which is let
            // through here too.
            if (m_fake.sound.plays.last() != sound)
                return;
            m_fake.sound.onPlay = nullptr;
            click(control<QPushButton>(m_panel.get(), "cmdStopRequest"));
        };
        // Pressed through the console and not by m_runner->step(), so that commandUnderWay() is
        // not zero while the sound plays and the request can be tied to this step.
        QVERIFY(byTape ? m_console.pressTapeNext() : m_console.pressStep());
        // The hook clears itself when it fires, so an empty hook proves that the sound was played
        // and the button pressed during the step.
        QVERIFY(!m_fake.sound.onPlay);
        QCOMPARE(m_data.CurrentStop, int16_t(1));
        QCOMPARE(m_lamp, QList<bool>{true});
        QVERIFY(m_console.pressStep());
        QCOMPARE(m_data.CurrentStop, int16_t(2));
        QCOMPARE(m_lamp, (QList<bool>{true, false}));
    }

  private:
    static void click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
};

// The panel is made of widgets, which need the application object this macro creates. The moc file
// is included below because the class with Q_OBJECT is defined in a .cpp file.
QTEST_MAIN(TestRunControl)
#include "tst_runcontrol.moc"
