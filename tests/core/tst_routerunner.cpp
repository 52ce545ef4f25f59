/*
 * Drives RouteRunner through reset(), step() and showFares() with fake ports, and checks what it
 * leaves in DataIo and what the fakes recorded. Route files are really written to a temporary
 * folder and read back from it, while sound, board, panel, clock and sleeping are faked. init()
 * builds new data, fakes and runner for every case, but the folder lives as long as the test
 * object, so the route files stay from case to case. CurrentStop counts from 0 and the table from
 * 1, so the row on show is table(CurrentStop + 1).
 */
#include "fakeports.h"
#include "oddfiles.h"
#include "routefixture.h"

#include "core/routerunner.h"

#include <QDir>
#include <QTest>

namespace {

// The runner's messages are compared word for word, including the line break and the indent in
// kSection.
const QString kNoData = QStringLiteral("指定した系統のデータがありません...");
const QString kZero = QStringLiteral("指定した系統はデータの数が0(未登録)の可能性があります...");
const QString kSection =
    QStringLiteral("指定した区間はデータの数よりも多いです...\r\n  解決法：正しい区間を入力して下さい.");

} // namespace

class TestRouteRunner : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // The runner works on m_data and m_fake directly, which is why the cases can read results from
    // them. Being declared last, m_runner is destroyed before either of them.
    DataIo m_data;
    FakePorts m_fake;
    std::unique_ptr<RouteRunner> m_runner;

    QString path(const QString& name) const { return m_dir.filePath(name); }
    void writeRoute(const QString& route, int stops)
    {
        QVERIFY(writeBytes(path(route + QStringLiteral(".hy3")),
                           RouteFile::write(makeStops(stops, distanceFare))));
    }

  private Q_SLOTS:
    // Runs before every case and every data row. The ports are taken from the new m_fake, so the
    // runner has to be built after it is replaced. Route 12 with five stops is what most cases
    // start from.
    void init()
    {
        QVERIFY(m_dir.isValid());
        m_data = DataIo{};
        m_fake = FakePorts{};
        m_fake.options.fares = m_dir.path();
        m_fake.options.announcements = QStringLiteral("ann");
        m_fake.options.routeSound = QStringLiteral("route.wav");
        m_runner = std::make_unique<RouteRunner>(m_data, m_fake.ports());
        writeRoute(QStringLiteral("12"), 5);
    }

    void resetLoadsTheRouteAndShowsTheStartingStop()
    {
        m_fake.options.tsugiwa = 1;
        m_fake.board.mode = 1;
        // Leading zeros are dropped for the file name and the announcements, so 00012 finds
        // 12.hy3, but RouteCode keeps the text as given. Section 003 becomes StartSection 3 and
        // CurrentStop 2.
        m_runner->reset(QStringLiteral("00012"), QStringLiteral("003"));

        QVERIFY(m_fake.host.messages.isEmpty());
        QCOMPARE(m_fake.sound.plays, QStringList{QStringLiteral("S1|route.wav|async")});
        QCOMPARE(m_fake.announcements.loads, QStringList{QStringLiteral("ann/|12")});
        QCOMPARE(m_data.RouteCode, QStringLiteral("00012"));
        QCOMPARE(m_data.StartSection, int16_t(3));
        QCOMPARE(m_data.StopCount, int16_t(5));
        QCOMPARE(m_data.CurrentStop, int16_t(2));
        QCOMPARE(m_fake.host.sleeps, QList<int>{3000});
        QCOMPARE(m_fake.board.lampTests[1], 1);
        QCOMPARE(m_fake.board.lampTests[70], 1);
        QCOMPARE(m_fake.board.log, (QStringList{QStringLiteral("chimei"), QStringLiteral("lamp"),
                                                QStringLiteral("cell"), QStringLiteral("chimei")}));
        // "系統選別中" without the prefix, then stop 3 with it; the mode is restored between.
        QCOMPARE(m_fake.board.chimeiCalls,
                 (QStringList{QStringLiteral("0:系統選別中"), QStringLiteral("1:停留所3")}));
        // Tickets from before the starting section show 0: with section 3 these are cells 1 and 2.
        // Cell 3 has the fare 160, and cell 4 the marker -1 for a ticket not yet issued at stop 3.
        QCOMPARE(m_fake.board.cellInt(1), 0);
        QCOMPARE(m_fake.board.cellInt(2), 0);
        QCOMPARE(m_fake.board.cellInt(3), 160);
        QCOMPARE(m_fake.board.cellInt(1 + 0), 0);
        QCOMPARE(m_fake.board.cellInt(4), -1);
        QVERIFY(m_fake.panel.steppingEnabled);
        QCOMPARE(m_data.TicketDate, QStringLiteral("04-01-2007"));
        // The board's readers hear the lamp test, then the stop whole; no hold is left over.
        QCOMPARE(m_fake.board.phases, (QList<BoardPhase>{BoardPhase::LampTest, BoardPhase::Shown}));
        QCOMPARE(m_fake.board.holds, 0);
        // The row as shown: the tickets before the section 0, -1 kept.
        QCOMPARE(m_fake.board.shownFares[0], int16_t(0));
        // shownFares counts from 0, so index 2 is Fare(3) and index 149 is Fare(150). It holds the
        // whole row, beyond the 70 cells.
        QCOMPARE(m_fake.board.shownFares[2], distanceFare(3, 3));
        QCOMPARE(m_fake.board.shownFares[3], int16_t(-1));
        QCOMPARE(m_fake.board.shownFares[149], int16_t(-1));
    }

    void sectionAndFolderRules_data()
    {
        QTest::addColumn<QString>("folderSuffix");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("section");
        QTest::addColumn<int>("start");
        // An empty section and 000 both mean section 1. The section must be below the number of
        // stops, so 4 is the highest for five stops.
        QTest::newRow("empty section") << QString() << QStringLiteral("12") << QString() << 1;
        QTest::newRow("section 000") << QStringLiteral("/") << QStringLiteral("012") << QStringLiteral("000")
                                     << 1;
        // Section 350 is lowered to 300, which fits only because the route written for it has 301
        // stops.
        QTest::newRow("section 4 of 5") << QString() << QStringLiteral("00012") << QStringLiteral("4") << 4;
        QTest::newRow("section 350 is 300")
            << QString() << QStringLiteral("301") << QStringLiteral("350") << 300;
    }
    void sectionAndFolderRules()
    {
        QFETCH(QString, folderSuffix);
        QFETCH(QString, code);
        QFETCH(QString, section);
        QFETCH(int, start);
        writeRoute(QStringLiteral("301"), 301);
        m_fake.options.fares = m_dir.path() + folderSuffix;
        m_runner->reset(code, section);
        QCOMPARE(m_fake.host.messages, QStringList{});
        QCOMPARE(int(m_data.StartSection), start);
        QCOMPARE(int(m_data.CurrentStop), start - 1);
    }

    // Each row makes the second reset fail in a different way. What was loaded by the first one
    // must then still be complete, on the board as well as in the data, and it must still be
    // possible to step through it.
    void refusedResetKeepsThePreviousRoute_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("message");
        const QByteArray zero("\0\0", 2);
        QByteArray minusOne("\xFF\xFF", 2);
        QByteArray big = RouteFile::write(makeStops(302, distanceFare));
        QTest::newRow("missing file")
            << QStringLiteral("99") << QByteArray() << QStringLiteral("1") << kNoData;
        QTest::newRow("missing file, later section")
            << QStringLiteral("98") << QByteArray() << QStringLiteral("4") << kNoData;
        QTest::newRow("count 0") << QStringLiteral("20") << zero << QStringLiteral("1") << kZero;
        // Section 1 is not below a count of -1, so this ends in the section message and not in the
        // one for an empty route.
        QTest::newRow("count -1") << QStringLiteral("21") << minusOne << QStringLiteral("1") << kSection;
        // RouteFile::readCount gives no value for an empty file; the runner treats that like a
        // stored 0.
        QTest::newRow("empty file reads count 0")
            << QStringLiteral("22") << QByteArray("") << QStringLiteral("1") << kZero;
        QTest::newRow("section equal to count")
            << QStringLiteral("23") << RouteFile::write(makeStops(5, distanceFare)) << QStringLiteral("5")
            << kSection;
        // The table ends at row 301, so one stop more brings the out-of-range message.
        QTest::newRow("302 records") << QStringLiteral("24") << big << QStringLiteral("1")
                                     << QStringLiteral("インデックスが有効範囲にありません。");
        // The cut is at 2 + 624 + 10 = 636 bytes. With seven-byte names a record takes 311, so the
        // third one runs from 624 to 935 and is the one reported.
        QTest::newRow("file ends inside record 3")
            << QStringLiteral("25") << RouteFile::write(makeStops(4, distanceFare)).left(2 + 2 * 312 + 10)
            << QStringLiteral("1")
            << QStringLiteral("指定した系統のデータは3件目の途中で終わっています。ファイルが壊れている可能性"
                              "があります...");
    }
    void refusedResetKeepsThePreviousRoute()
    {
        QFETCH(QString, route);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, section);
        QFETCH(QString, message);
        // A null array means that no file is written; QByteArray("") is empty but not null, so
        // that row does create its file of zero bytes.
        if (!bytes.isNull())
            QVERIFY(writeBytes(path(route + QStringLiteral(".hy3")), bytes));
        m_fake.options.shown[size_t(InfoDigit::RouteNumber)] = true; // in cell 1

        // Section 2 puts CurrentStop at 1 and the step moves it to 2, so the state to be kept
        // differs from what a fresh reset would leave.
        m_runner->reset(QStringLiteral("12"), QStringLiteral("2"));
        m_runner->step(StepDirection::Forward);
        const DataIo before = m_data;
        const FakeBoard boardBefore = m_fake.board;
        m_fake.announcements.loads.clear();

        m_runner->reset(route, section);

        QCOMPARE(m_fake.host.messages, QStringList{message});
        // The announcements of the new route are asked for even though the reset is then refused.
        QCOMPARE(m_fake.announcements.loads, QStringList{QStringLiteral("ann/|") + route});
        QCOMPARE(m_data.RouteCode, before.RouteCode);
        QCOMPARE(m_data.StartSection, before.StartSection);
        QVERIFY(m_data.table(3) == before.table(3));
        QCOMPARE(m_data.StopCount, before.StopCount);
        QCOMPARE(m_data.CurrentStop, before.CurrentStop);
        // Equal call lists also mean that the "系統選別中" text was not put up: the refusal comes
        // before the board is touched.
        QCOMPARE(m_fake.board.chimeiCalls, boardBefore.chimeiCalls);
        QCOMPARE(m_fake.board.cells, boardBefore.cells);

        m_runner->step(
            StepDirection::Forward); // still steppable on the old route, every cell from its section on
        QCOMPARE(int(m_data.CurrentStop), int(before.CurrentStop) + 1);
        const StopRecord& shown = m_data.table(m_data.CurrentStop + 1);
        // Cells before StartSection show 0 and not the fare in the table, so the comparison starts
        // at the section. This also leaves out cell 1, which has the route number.
        for (int cell = before.StartSection; cell <= 70; ++cell)
            QCOMPARE(m_fake.board.cellInt(cell), int(shown.Fare(cell)));
        QCOMPARE(m_fake.board.cells[1].toString(), QStringLiteral("12"));
    }

    void pathErrorsUseTheirDescriptions()
    {
        // A missing folder has a message of its own, different from that for a route missing in an
        // existing folder.
        m_fake.options.fares = path(QStringLiteral("no-such-folder"));
        m_runner->reset(QStringLiteral("12"), QStringLiteral("1"));
        QCOMPARE(m_fake.host.messages, QStringList{QStringLiteral("パスが見つかりません。")});
    }

    void aMissingRouteNamesTheFolderSearched_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("searched");
        QTest::addColumn<QString>("message");
        // QTest calls this before init(), but m_dir already exists, as it is created together with
        // the test object.
        QTest::newRow("route not in the folder") << m_dir.path() << m_dir.path() << kNoData;
        QTest::newRow("trailing separator") << m_dir.path() + QLatin1Char('/') << m_dir.path() << kNoData;
        QTest::newRow("no such folder") << path(QStringLiteral("gone")) << path(QStringLiteral("gone"))
                                        << QStringLiteral("パスが見つかりません。");
        QTest::newRow("no folder set: the working folder") << QString() << QDir::currentPath() << kNoData;
    }
    void aMissingRouteNamesTheFolderSearched()
    {
        QFETCH(QString, folder);
        QFETCH(QString, searched);
        QFETCH(QString, message);
        m_fake.options.fares = folder;
        m_runner->reset(QStringLiteral("99"), QStringLiteral("1"));
        QCOMPARE(m_fake.host.messages, QStringList{message});
        // The folder is reported without its trailing separator and in the platform's notation,
        // and an empty setting as the current folder.
        QCOMPARE(m_fake.panel.searched, QDir::toNativeSeparators(searched));

        // A later reset that succeeds has to clear the folder again.
        m_fake.options.fares = m_dir.path();
        m_runner->reset(QStringLiteral("12"), QStringLiteral("1"));
        QCOMPARE(m_fake.panel.searched, QString());
    }

    // What is no regular file is no route data, and is never opened; a name in another case is found.
    void fareFileLookup_data() { OddFiles::addRows(); }
    void fareFileLookup()
    {
        QFETCH(int, kind);
        QFETCH(bool, found);
        // A folder for each row keeps the odd 7.hy3 of one kind out of the way of the next.
        QTemporaryDir dir;
        QVERIFY(
            writeBytes(dir.filePath(QStringLiteral("12.hy3")), RouteFile::write(makeStops(5, distanceFare))));
        const QString made = OddFiles::make(kind, dir.filePath(QStringLiteral("7.hy3")),
                                            RouteFile::write(makeStops(4, distanceFare)));
        if (made.isEmpty())
            QSKIP("this system cannot make that kind of file");
        m_fake.options.fares = dir.path();
        // Route 12 is loaded first, so that a refusal can be told from a load by the count: five
        // stops stay, or four come in.
        m_runner->reset(QStringLiteral("12"), QStringLiteral("1"));
        // Set up after route 12 is loaded and before route 7 is looked for, so it covers only the
        // second lookup.
        OddFiles::FifoGuard guard(kind, made);
        m_runner->reset(QStringLiteral("7"), QStringLiteral("1"));
        QVERIFY(!guard.finish());
        if (found) {
            QVERIFY(m_fake.host.messages.isEmpty());
            QCOMPARE(m_data.StopCount, int16_t(4));
        } else {
            QCOMPARE(m_fake.host.messages, QStringList{kNoData});
            QCOMPARE(m_data.StopCount, int16_t(5)); // route 12 stays
        }
    }

    void loadingAShorterRouteEmptiesTheRest()
    {
        writeRoute(QStringLiteral("10"), 10);
        // Rows 6 to 10 are filled by the longer route first; without clearing they would survive
        // the load of five stops.
        m_runner->reset(QStringLiteral("10"), QStringLiteral("1"));
        m_runner->reset(QStringLiteral("12"), QStringLiteral("1"));
        QCOMPARE(m_data.table(5).Chimei, QStringLiteral("停留所5"));
        QVERIFY(m_data.table(6) == StopRecord{});
        QVERIFY(m_data.table(10) == StopRecord{});
    }

    void stepsStopAtBothEnds()
    {
        writeRoute(QStringLiteral("2"), 2);
        m_fake.options.stepSoundFile = QStringLiteral("step.wav");
        // With two stops, section 1 is the only start allowed, and CurrentStop can only be 0 or 1.
        m_runner->reset(QStringLiteral("2"), QStringLiteral("1"));
        m_fake.sound.plays.clear();
        m_fake.board.chimeiCalls.clear();

        m_runner->step(StepDirection::Back);
        QCOMPARE(m_fake.sound.plays, QStringList{});
        m_runner->step(StepDirection::Forward);
        QCOMPARE(int(m_data.CurrentStop), 1);
        m_runner->step(StepDirection::Forward);
        QCOMPARE(int(m_data.CurrentStop), 1);
        // Three steps were asked for and one sound played: a step beyond either end is dropped
        // before the sound.
        QCOMPARE(m_fake.sound.plays, QStringList{QStringLiteral("S2|step.wav|async")});
        QCOMPARE(m_fake.board.chimeiCalls, QStringList{QStringLiteral("0:停留所2")});
    }

    void stepBeforeAnyResetDoesNothing()
    {
        m_runner->step(StepDirection::Forward);
        m_runner->step(StepDirection::Back);
        QCOMPARE(m_fake.sound.plays, QStringList{});
        QCOMPARE(int(m_data.CurrentStop), 0);
    }

    void stepSoundByColumn_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("played");
        QTest::newRow("1") << 1 << QStringLiteral("S2|one.wav|sync");
        QTest::newRow("2") << 2 << QStringLiteral("S2|two.mid|sync");
        QTest::newRow("3") << 3 << QStringLiteral("S2|three.wav|sync");
        QTest::newRow("0") << 0 << QString();
        QTest::newRow("4") << 4 << QString();
    }
    void stepSoundByColumn()
    {
        QFETCH(int, value);
        QFETCH(QString, played);
        auto stops = makeStops(3, distanceFare);
        // The vector counts from 0, so this is stop 2, the row the step arrives at. Its value in
        // the flag column picks one of the three sounds; 0 and 4 match none, and the step is still
        // made in silence.
        stops[1].Fare(5) = int16_t(value);
        QVERIFY(writeBytes(path(QStringLiteral("30.hy3")), RouteFile::write(stops)));
        m_fake.options.always = false;
        m_fake.options.sync = true;
        m_fake.options.flagColumn = 5;
        m_fake.options.flagSounds = {QStringLiteral("one.wav"), QStringLiteral("two.mid"),
                                     QStringLiteral("three.wav")};
        m_runner->reset(QStringLiteral("30"), QStringLiteral("1"));
        m_fake.sound.plays.clear();
        m_runner->step(StepDirection::Forward);
        QCOMPARE(m_fake.sound.plays, played.isEmpty() ? QStringList{} : QStringList{played});
        QCOMPARE(int(m_data.CurrentStop), 1);
    }

    void lateNightDoublesAndSaturates_data()
    {
        QTest::addColumn<int>("fare");
        QTest::addColumn<int>("shown");
        // Only -1 is exempt from doubling, other negative fares are doubled as well. 20000 would
        // become 40000, above the 16-bit limit, and is held at 32767 instead of wrapping around.
        QTest::newRow("180") << 180 << 360;
        QTest::newRow("marker -1") << -1 << -1;
        QTest::newRow("0") << 0 << 0;
        QTest::newRow("-2") << -2 << -4;
        QTest::newRow("20000 saturates") << 20000 << 32767;
        QTest::newRow("-20000 saturates") << -20000 << -32768;
    }
    void lateNightDoublesAndSaturates()
    {
        QFETCH(int, fare);
        QFETCH(int, shown);
        auto stops = makeStops(2, [&](int, int) { return int16_t(fare); });
        QVERIFY(writeBytes(path(QStringLiteral("40.hy3")), RouteFile::write(stops)));
        m_runner->reset(QStringLiteral("40"), QStringLiteral("1"));
        QCOMPARE(m_fake.board.cellInt(70), fare);
        m_fake.panel.night = true;
        QCOMPARE(m_fake.board.shownFares[149], int16_t(fare)); // the switch alone changes nothing shown
        // The night setting takes effect when the next row is shown.
        m_runner->step(StepDirection::Forward);
        QCOMPARE(m_fake.board.cellInt(1), shown);
        QCOMPARE(m_fake.board.cellInt(70), shown);
        QCOMPARE(m_fake.board.shownFares[149], int16_t(shown));
        QCOMPARE(m_fake.board.holds, 0);
    }

    void childFaresAreHalfRoundedUp_data()
    {
        QTest::addColumn<int>("fare");
        QTest::addColumn<bool>("night");
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("shown");
        // Half of 210 is 105, which goes up to 110 in units of 10 and stays 105 in units of 5. In
        // units of 1, half of 105 is 52.5 and becomes 53.
        QTest::newRow("210 by 10") << 210 << false << 10 << 110;
        QTest::newRow("210 by 5") << 210 << false << 5 << 105;
        QTest::newRow("odd by 1") << 105 << false << 1 << 53;
        // The order matters: 105 doubled is 210, halved 105, rounded up 110. Halving first would
        // give 60 and then 120.
        QTest::newRow("late night first doubles") << 105 << true << 10 << 110;
        // The marker is neither halved nor rounded, and a unit of 0 switches child fares off.
        QTest::newRow("marker -1") << -1 << false << 10 << -1;
        QTest::newRow("0") << 0 << true << 10 << 0;
        QTest::newRow("off") << 210 << false << 0 << 210;
    }
    void childFaresAreHalfRoundedUp()
    {
        QFETCH(int, fare);
        QFETCH(bool, night);
        QFETCH(int, unit);
        QFETCH(int, shown);
        auto stops = makeStops(3, [&](int, int) { return int16_t(fare); });
        QVERIFY(writeBytes(path(QStringLiteral("41.hy3")), RouteFile::write(stops)));
        m_fake.panel.night = night;
        m_fake.panel.childUnit = unit;
        m_runner->reset(QStringLiteral("41"), QStringLiteral("1"));
        m_runner->step(StepDirection::Forward);
        QCOMPARE(m_fake.board.cellInt(1), shown);
        QCOMPARE(m_fake.board.cellInt(70), shown);
    }

    // The switch shows the row's fares again and does nothing else: no sound, no ticket, no strip.
    void theChildSwitchShowsTheFaresAgainOnly()
    {
        auto stops = makeStops(3, [](int, int) { return int16_t(210); });
        QVERIFY(writeBytes(path(QStringLiteral("42.hy3")), RouteFile::write(stops)));
        m_runner->reset(QStringLiteral("42"), QStringLiteral("1"));
        m_runner->step(StepDirection::Forward);
        m_fake.sound.plays.clear();
        // Counted after the reset and the step, so the comparisons below see just what showFares()
        // adds.
        const int tickets = int(m_fake.panel.tickets.size());
        const int clears = m_fake.panel.clears;
        const int names = int(m_fake.board.chimeiCalls.size());
        m_fake.panel.childUnit = 10;
        m_runner->showFares();
        QCOMPARE(m_fake.board.cellInt(1), 110);
        QCOMPARE(m_fake.board.cellInt(70), 110);
        QCOMPARE(m_fake.sound.plays, QStringList{});
        QCOMPARE(int(m_fake.panel.tickets.size()), tickets);
        QCOMPARE(m_fake.panel.clears, clears);
        QCOMPARE(int(m_fake.board.chimeiCalls.size()), names);
        QCOMPARE(m_data.CurrentStop, int16_t(1));
    }

    void infoDigitsOverwriteInOrder()
    {
        m_fake.options.shown = {true, true, true, true};
        // Cell 3 is given twice on purpose: the data column is written after the route code and
        // wins. Once it is switched off, the route code shows there as text with its zeros.
        m_fake.options.infoCells = {1, 2, 3, 3};
        m_fake.options.fromZero = true;
        m_fake.options.dataColumn = 5;
        m_runner->reset(QStringLiteral("00012"), QStringLiteral("1"));
        QCOMPARE(m_fake.board.cellInt(1), 0);        // position counted from 0
        QCOMPARE(m_fake.board.cellInt(2), 1);        // SeiriNum of stop 1
        QCOMPARE(m_fake.board.cells[3].toInt(), -1); // fare 5 of stop 1 overwrote the route code
        m_fake.options.shown[size_t(InfoDigit::DataColumn)] = false;
        m_runner->step(StepDirection::Forward);
        QCOMPARE(m_fake.board.cellInt(1), 1);
        QCOMPARE(m_fake.board.cells[3], QVariant(QStringLiteral("00012")));
        m_fake.options.fromZero = false;
        m_runner->step(StepDirection::Back);
        // The same 1 as after the step forward, for another reason: then it was stop 2 counted
        // from 0, now it is stop 1 counted from 1.
        QCOMPARE(m_fake.board.cellInt(1), 1);
    }

    void prefixNeverOnTheFirstRow()
    {
        m_fake.options.tsugiwa = 2;
        m_runner->reset(QStringLiteral("12"), QStringLiteral("1"));
        m_runner->step(StepDirection::Forward);
        m_runner->step(StepDirection::Back);
        // mid(1) leaves out the "系統選別中" call of the reset. Row 1 gets mode 0 even when it is
        // reached by stepping back.
        QCOMPARE(m_fake.board.chimeiCalls.mid(1),
                 (QStringList{QStringLiteral("0:停留所1"), QStringLiteral("2:停留所2"),
                              QStringLiteral("0:停留所1")}));
        // The last name went up with mode 0, yet the board is left with the mode from the option.
        QCOMPARE(m_fake.board.mode, 2);
    }

    void ticketPreview_data()
    {
        QTest::addColumn<bool>("preview");
        QTest::addColumn<int>("dateOption");
        QTest::addColumn<QString>("date");
        QTest::newRow("off") << false << 0 << QString();
        QTest::newRow("system date") << true << 0 << QStringLiteral("12-31-2008");
        QTest::newRow("date of the reset") << true << 1 << QStringLiteral("04-01-2007");
        QTest::newRow("fixed date") << true << 2 << QStringLiteral("2024/03/05");
    }
    void ticketPreview()
    {
        QFETCH(bool, preview);
        QFETCH(int, dateOption);
        QFETCH(QString, date);
        m_fake.options.preview = preview;
        m_fake.options.date = TicketDate(dateOption);
        m_fake.options.plugin = QStringLiteral("plain.4SP");
        m_fake.panel.company = 2;
        m_runner->reset(QStringLiteral("0012"), QStringLiteral("2"));
        // The clock moves on between reset and step, so the date of the reset and the system date
        // differ. The time on the ticket follows the clock in every case.
        m_fake.host.clock = QDateTime(QDate(2008, 12, 31), QTime(23, 59, 58));
        m_runner->step(StepDirection::Forward);
        // One each for the reset and the step, also when the preview is off.
        QCOMPARE(m_fake.panel.clears, 2);
        QCOMPARE(m_fake.panel.repaints, 2);
        if (date.isEmpty()) {
            QVERIFY(m_fake.panel.tickets.isEmpty());
            return;
        }
        const TicketRequest& t = m_fake.panel.tickets.last();
        QCOMPARE(t.pluginPath, QStringLiteral("plain.4SP"));
        // Section 2 starts at stop 2 and the step leads to stop 3; position counts from 1. The
        // route number is numeric, so 0012 arrives as 12.
        QCOMPARE(t.chimei, QStringLiteral("停留所3"));
        QCOMPARE(t.date, date);
        QCOMPARE(t.time, QStringLiteral("23:59:58"));
        QCOMPARE(t.routeNumber, 12);
        QCOMPARE(t.seiriNum, int16_t(3));
        QCOMPARE(t.position, int16_t(3));
        QCOMPARE(t.company, int16_t(2));
    }

    void aDisplayStartedDuringTheYieldKeepsItsName()
    {
        m_runner->reset(QStringLiteral("12"), QStringLiteral("1"));
        m_fake.board.chimeiCalls.clear();
        // Simulates a step that begins while another is still giving way to the event queue. The
        // inner one gets to stop 3 and shows its name; the outer one must then not put stop 2 over
        // it, so a single name is recorded.
        m_fake.host.onYield = [this] {
            m_runner->step(StepDirection::Forward);
        }; // a click waiting in the queue
        m_runner->step(StepDirection::Forward);
        QCOMPARE(int(m_data.CurrentStop), 2);
        QCOMPARE(m_fake.board.chimeiCalls, QStringList{QStringLiteral("0:停留所3")});
    }
};

// No application object is created: waiting and yielding go through the fake host, so no event
// loop is needed.
QTEST_APPLESS_MAIN(TestRouteRunner)
#include "tst_routerunner.moc"
