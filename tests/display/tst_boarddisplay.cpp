/*
 * Checks when BoardDisplay emits its changed signal and what stateOf makes of a display. Setters
 * only mark a change; the signal comes at the next turn of the event loop, at the release of the
 * outermost hold, or at once on a flush. The cases therefore count signals both before and after
 * events are processed. The last cases turn a display and its extras into a StateMessage and send
 * it through encode and decode, which must give back an equal message within the size limit.
 */
#include "display/boarddisplay.h"
#include "protocol/statemessage.h"

#include <QSignalSpy>
#include <QTest>

// The display says each change once, and the state made from it always fits its payload.
class TestBoardDisplay : public QObject
{
    Q_OBJECT

  private Q_SLOTS:
    // Holds are counted. Two are open, so the first release leaves one and says nothing, even
    // after events are processed. The second release emits directly, without waiting for the event
    // loop, and no queued signal may follow it.
    void aHoldIsOneChange()
    {
        BoardDisplay display;
        QSignalSpy changed(&display, &BoardDisplay::changed);
        display.hold();
        display.hold(); // a step inside a reset
        display.setFareCell(1, {QStringLiteral("150"), true, 0, 0, 0});
        display.setStrip({QStringLiteral("駅前"), false, 5, 1500, 0, 0, 0});
        display.release();
        QCoreApplication::processEvents();
        QCOMPARE(changed.count(), 0);
        display.release();
        QCOMPARE(changed.count(), 1);
        QCoreApplication::processEvents();
        QCOMPARE(changed.count(), 1);
    }

    // Two different changes in one turn make one signal, and setting a value that already stands
    // makes none.
    void aChangeOutsideAHoldComesAtTheNextTurn()
    {
        BoardDisplay display;
        QSignalSpy changed(&display, &BoardDisplay::changed);
        display.setStopRequest(true);
        display.setPage(2);
        display.setStopRequest(true); // the same again is no change
        QCOMPARE(changed.count(), 0);
        QTRY_COMPARE(changed.count(), 1);
        display.setPage(2);
        QCoreApplication::processEvents();
        QCOMPARE(changed.count(), 1);
    }

    // A flush does not end the hold: the phase set after it stays back until the release, which
    // makes the second signal.
    void aFlushSaysAtOnceInsideAHold()
    {
        BoardDisplay display;
        QSignalSpy changed(&display, &BoardDisplay::changed);
        display.hold();
        display.setPhase(DisplayPhase::LampTest);
        display.flush();
        QCOMPARE(changed.count(), 1);
        display.setPhase(DisplayPhase::Shown);
        display.release();
        QCOMPARE(changed.count(), 2);
        display.hold();
        display.release(); // nothing changed
        QCOMPARE(changed.count(), 2);
    }

    void phasesHaveTheirNames()
    {
        for (DisplayPhase p :
             {DisplayPhase::Off, DisplayPhase::LampTest, DisplayPhase::Shown, DisplayPhase::Cleared}) {
            bool ok = false;
            QCOMPARE(phaseFromName(phaseName(p), &ok), p);
            QVERIFY(ok);
        }
        // Starts as true, so the test passes only if the unknown name really clears it.
        bool ok = true;
        phaseFromName(QStringLiteral("dim"), &ok);
        QVERIFY(!ok);
    }

    void theStateIsMadeFromTheDisplay()
    {
        BoardDisplay display;
        // Cells and labels are numbered from 1 on the display but stored from 0 in the message, so
        // cell 1 is read back as cells[0].
        display.setFareCell(1, {QStringLiteral("8888"), true, 0, 0, 0});
        display.setFareCell(2, {QStringLiteral("150"), false, 0, 0, 0}); // a hidden cell draws nothing
        display.setLabel(1, QStringLiteral("１"));
        display.setPhase(DisplayPhase::Cleared);
        display.setStrip({QStringLiteral("系統選別中"), false, 7, 900, 0x1080C0FF, 0x404040, 0x79B9FF});
        StateExtras extras;
        extras.route = 12;
        extras.lateNight = true;
        const StateMessage s = stateOf(display, extras, 7, 1000);
        QCOMPARE(s.seq, 7);
        QCOMPARE(s.at, 1000);
        QCOMPARE(s.phase, QStringLiteral("cleared"));
        QVERIFY(s.cleared);
        QCOMPARE(s.cells[0], QStringLiteral("8888"));
        QCOMPARE(s.cells[1], QString());
        QCOMPARE(s.labels[0], QStringLiteral("１"));
        QCOMPARE(s.strip.text, QStringLiteral("系統選別中"));
        QCOMPARE(s.strip.color, 0x80C0FF); // a colour in 24 bits, whatever the high byte held
        QCOMPARE(s.route, std::optional<qint64>(12));
        QVERIFY(s.lateNight);
        QVERIFY(StateMessage::decode(s.encode()) == s);
    }

    void namesAreCutToFitThePayload_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("cut");
        QTest::newRow("5,000 characters") << QString(5000, QChar(u'停')) << false;
        QTest::newRow("9,000 characters") << QString(9000, QChar(u'停')) << true;
        QTest::newRow("65,535 control characters") << QString(65535, QChar(1)) << true;
        // The single letter shifts each pair to start at an odd index, so a cut at any even length
        // above zero would split one.
        QString pairs(1, QLatin1Char('a')); // so that the cut falls inside a pair
        for (int i = 0; i < 5000; ++i)
            pairs += QString::fromUcs4(U"𠮷", 1);
        QTest::newRow("surrogate pairs") << pairs << true;
    }

    void namesAreCutToFitThePayload()
    {
        QFETCH(QString, name);
        QFETCH(bool, cut);
        BoardDisplay display;
        // The same long text goes into the strip and the name, so both compete for the one
        // payload.
        display.setStrip({name, true, 5, 1500, 0, 0, 0});
        StateExtras extras;
        extras.name = name;
        const StateMessage s = stateOf(display, extras, 1, 1);
        QCOMPARE(s.nameCut, cut);
        // The flag and the length must agree: a name is shortened exactly when nameCut says so.
        QCOMPARE(s.name.size() == name.size(), !cut);
        QVERIFY(s.name.size() <= StateMessage::maxNameLength);
        // Text may be lost only from the end, and the last unit kept must not be the first half of
        // a surrogate pair.
        QVERIFY(name.startsWith(s.name));
        QVERIFY(s.name.isEmpty() || !s.name.back().isHighSurrogate());
        const QByteArray bytes = s.encode();
        QVERIFY2(bytes.size() <= StateMessage::maxBytes, qPrintable(QString::number(bytes.size())));
        QVERIFY(StateMessage::decode(bytes) == s);
    }
};

QTEST_GUILESS_MAIN(TestBoardDisplay)
#include "tst_boarddisplay.moc"
