#include "findcontrol.h"

#include "app/heldinput.h"
#include "panel/consolekeys.h"
#include "panel/frmctl.h"
#include "panel/runpanel.h"
#include "sound/eventwait.h"

#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

// The input that comes while a wait holds the console (a synchronous sound): the passengers' 降車,
// by its click or its key, is served at once; every other click and key waits and is then handled
// in the order it came.
class TestHeldInput : public QObject
{
    Q_OBJECT

    struct Console
    {
        frmCtl panel;
        ConsoleKeys keys{panel};
        HeldInput held;
        QStringList log;
        Console()
        {
            held.setPassengerButton(panel.runPanel()->stopRequestButton());
            held.setKeys(&keys);
            panel.setSteppingEnabled(true);
            panel.setRunPanelShown(true);
            QObject::connect(&panel, &frmCtl::stepClicked, &panel, [this](StepDirection direction) {
                log << (direction == StepDirection::Forward ? QStringLiteral("step")
                                                            : QStringLiteral("back"));
            });
            QObject::connect(&panel, &frmCtl::displayClearToggled, &panel,
                             [this](bool on) { log << QStringLiteral("clear %1").arg(int(on)); });
            QObject::connect(panel.runPanel(), &RunPanel::stopRequestClicked, &panel,
                             [this] { log << QStringLiteral("request"); });
        }
        QAbstractButton* button(const char* name) { return control<QAbstractButton>(&panel, name); }
    };

    // Runs input while a wait holds the console; what was handled by the end of the wait.
    static QStringList duringAHold(Console& console, const std::function<void()>& input)
    {
        bool done = false;
        QStringList during;
        QTimer::singleShot(0, &console.panel, [&] {
            input();
            during = console.log;
            done = true;
        });
        waitExcludingInputUntil([&] { return done; });
        return during;
    }

  private Q_SLOTS:
    void theStopRequestIsServedAtOnceAndTheRestWaitsInOrder()
    {
        Console console;
        console.panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&console.panel));
        const QStringList during = duringAHold(console, [&] {
            QTest::mouseClick(console.button("Command2(1)"), Qt::LeftButton);
            QTest::mouseClick(console.button("cmdStopRequest"), Qt::LeftButton);
            QTest::keyClick(&console.panel, Qt::Key_Minus);
            QTest::keyClick(&console.panel, Qt::Key_B);
            QTest::keyClick(&console.panel, Qt::Key_Delete);
        });
        QCOMPARE(during, (QStringList{QStringLiteral("request"), QStringLiteral("request")}));
        QTRY_COMPARE(console.log, (QStringList{QStringLiteral("request"), QStringLiteral("request"),
                                               QStringLiteral("step"), QStringLiteral("back"),
                                               QStringLiteral("clear 1")}));
        // Outside a wait, everything is handled as it comes.
        QTest::mouseClick(console.button("Check1"), Qt::LeftButton);
        QCOMPARE(console.log.last(), QStringLiteral("clear 0"));
    }

    // What comes after the wait, before the held input had its turn, waits behind it.
    void inputAfterTheWaitComesAfterTheHeldInput()
    {
        Console console;
        console.panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&console.panel));
        duringAHold(console, [&] { QTest::mouseClick(console.button("Command2(1)"), Qt::LeftButton); });
        QTest::mouseClick(console.button("Command2(0)"), Qt::LeftButton);
        QVERIFY(console.log.isEmpty());
        QTRY_COMPARE(console.log, (QStringList{QStringLiteral("step"), QStringLiteral("back")}));
    }

    // A wait inside a wait (a large sound read while another sound holds) is one hold for the gate: it
    // goes on holding until the outer wait ends.
    void aWaitInsideAWaitHoldsOnce()
    {
        struct Gate : InputGate
        {
            QStringList log;
            void holdBegins() override { log << QStringLiteral("begins"); }
            void holdEnds() override { log << QStringLiteral("ends"); }
        } gate;
        InputGate* const before = inputGate();
        setInputGate(&gate);
        bool innerDone = false, outerDone = false;
        QStringList afterInner;
        QTimer::singleShot(0, [&] {
            QTimer::singleShot(0, [&] { innerDone = true; });
            waitExcludingInputUntil([&] { return innerDone; });
            afterInner = gate.log;
            outerDone = true;
        });
        waitExcludingInputUntil([&] { return outerDone; });
        setInputGate(before);
        QCOMPARE(afterInner, QStringList{QStringLiteral("begins")});
        QCOMPARE(gate.log, (QStringList{QStringLiteral("begins"), QStringLiteral("ends")}));
    }
};

QTEST_MAIN(TestHeldInput)
#include "tst_heldinput.moc"
