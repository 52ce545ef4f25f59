/*
 * Checks how timetable files are parsed, written and searched, and how a route's data files are
 * named. Most cases hand bytes to TimetableFile::parse and look at the result, which holds an
 * error text, a version and a list of trips. Two formats go through that one call: plain rows of
 * three fields, read as version 1 with a single trip, and a file with a header line, whose trip
 * lines each open a group of five-field rows. Valid files are also written again and compared byte
 * for byte. Refused files are matched against English messages, so the English catalog has to be
 * installed before the first case runs.
 */
#include "core/routedatafiles.h"
#include "core/timetable.h"
#include "platform/uilanguage.h"

#include <QCoreApplication>
#include <QTest>

class TestTimetable : public QObject
{
    Q_OBJECT

  private Q_SLOTS:
    // The messages as the cases spell them: in English, from the catalog.
    void initTestCase()
    {
        // The error cases compare message texts, so they depend on this catalog whatever language
        // the system uses. A failure here ends the run before any case.
        QVERIFY2(UiLanguage::install(*QCoreApplication::instance(), QStringLiteral("en")),
                 "the English catalog");
    }

    void fileNamesFollowTheRouteNumber()
    {
        // The number goes into the name as it is, with a suffix for each kind of file. The
        // readings file takes no number.
        QCOMPARE(RouteDataFiles::routeFileName(305), QStringLiteral("305.hy3"));
        QCOMPARE(RouteDataFiles::announcementFileName(305), QStringLiteral("305tp.csv"));
        QCOMPARE(RouteDataFiles::timetableFileName(305), QStringLiteral("305dia.csv"));
        QCOMPARE(RouteDataFiles::readingsFileName(), QStringLiteral("readings.csv"));
    }

    void parsesTimes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("seconds"); // -1: refused
        QTest::newRow("morning") << "07:05:09" << 7 * 3600 + 5 * 60 + 9;
        QTest::newRow("one-digit hour") << "7:05:09" << 7 * 3600 + 5 * 60 + 9;
        QTest::newRow("midnight") << "00:00:00" << 0;
        // Hours may pass 23, so a trip that runs over midnight keeps rising times: 25:10:00 is 25
        // * 3600 + 600 = 90600 seconds.
        QTest::newRow("past midnight") << "25:10:00" << 25 * 3600 + 600;
        QTest::newRow("blanks around") << " 08:00:00 " << 8 * 3600;
        QTest::newRow("minutes 60") << "08:60:00" << -1;
        QTest::newRow("seconds 60") << "08:00:60" << -1;
        QTest::newRow("no seconds") << "08:00" << -1;
        // The hour takes one or two digits and no more, though values above 24 are accepted.
        QTest::newRow("three-digit hour") << "100:00:00" << -1;
        QTest::newRow("negative") << "-1:00:00" << -1;
        QTest::newRow("letters") << "ab:cd:ef" << -1;
        QTest::newRow("empty") << "" << -1;
    }
    void parsesTimes()
    {
        QFETCH(QString, text);
        QFETCH(int, seconds);
        const std::optional<int> parsed = TimetableFile::parseTime(text);
        // A refused text gives an empty optional, which becomes -1 here. No valid time can be
        // mistaken for it, since negative times are refused.
        QCOMPARE(parsed.value_or(-1), seconds);
        // Formatting may change the text but not the value: "7:05:09" parses to 25509, is
        // formatted as "07:05:09" and parses to 25509 again.
        if (parsed)
            QCOMPARE(TimetableFile::parseTime(TimetableFile::formatTime(*parsed)), parsed);
    }

    void formatsTimes()
    {
        QCOMPARE(TimetableFile::formatTime(0), QStringLiteral("00:00:00"));
        QCOMPARE(TimetableFile::formatTime(7 * 3600 + 5 * 60 + 9), QStringLiteral("07:05:09"));
        // The hour is not wrapped at 24. If it were, this time would come out as 02:59:59 and sort
        // before the evening it belongs to.
        QCOMPARE(TimetableFile::formatTime(26 * 3600 + 59 * 60 + 59), QStringLiteral("26:59:59"));
    }

    void readsAndWritesTheFile()
    {
        // Mixes CRLF and LF, has a blank line in the middle and no line end after the last row;
        // all of that must be accepted. The row numbers skip from 1 to 3 to 12, as rows need not
        // be consecutive.
        const QByteArray csv = "1,07:00:00,07:00:00\r\n\r\n3,07:04:30,07:05:00\n12,24:10:00,24:10:00";
        const TimetableFile::Parsed parsed = TimetableFile::parse(csv);
        QCOMPARE(parsed.error, QString());
        QCOMPARE(parsed.version, 1);
        // Without a header the rows form one trip, which has no id and runs every day.
        QCOMPARE(parsed.trips.size(), 1);
        const TimetableTrip& trip = parsed.trips.first();
        QCOMPARE(trip.weekdays, TimetableTrip::EveryDay);
        QCOMPARE(trip.tripId, QString());
        const QList<TimetableStop>& stops = trip.timetable.stops;
        QCOMPARE(stops.size(), 3);
        QCOMPARE(stops[1].row, 3);
        QCOMPARE(stops[1].arrival, 7 * 3600 + 270);
        QCOMPARE(stops[1].departure, 7 * 3600 + 300);
        QCOMPARE(stops[2].arrival, 24 * 3600 + 600);
        // -1 stands for a stop without a stop_sequence, which three-field rows cannot carry.
        QCOMPARE(stops[1].stopSequence, qint64(-1));
        // Writing settles the form: the blank line is gone and each row ends in CRLF, the last one
        // too.
        const QByteArray written = TimetableFile::write(trip.timetable);
        QCOMPARE(written,
                 QByteArray("1,07:00:00,07:00:00\r\n3,07:04:30,07:05:00\r\n12,24:10:00,24:10:00\r\n"));
        QCOMPARE(TimetableFile::parse(written).trips.first().timetable.stops.size(), 3);
    }

    // Every trip with its service days, the GTFS ids of the trip and of each stop kept.
    void readsAndWritesTheVersionedFile()
    {
        // The service id is quoted because it holds a comma. The second trip leaves out its dates
        // and its row's sequence and stop id, but keeps the commas, so the field counts stay the
        // same.
        const QByteArray csv = "nubara-timetable,2\r\n"
                               "trip,T-001,\"weekday, school\",1111100,20240401,20250331\r\n"
                               "1,07:00:00,07:00:00,1,S01\r\n"
                               "3,07:04:30,07:05:00,3,S03\r\n"
                               "trip,T-002,sunday,0000001,,\r\n"
                               "2,17:30:00,17:30:00,,\r\n";
        const TimetableFile::Parsed parsed = TimetableFile::parse(csv);
        QCOMPARE(parsed.error, QString());
        QCOMPARE(parsed.version, 2);
        QCOMPARE(parsed.trips.size(), 2);
        const TimetableTrip& first = parsed.trips[0];
        QCOMPARE(first.tripId, QStringLiteral("T-001"));
        QCOMPARE(first.serviceId, QStringLiteral("weekday, school"));
        // The first character of the days field is Monday and sets the lowest bit, so 1111100
        // gives 1 + 2 + 4 + 8 + 16 = 0x1F. runsOn takes 1 for Monday to 7 for Sunday.
        QCOMPARE(first.weekdays, uint8_t(0x1F));
        QCOMPARE(first.startDate, QDate(2024, 4, 1));
        QCOMPARE(first.endDate, QDate(2025, 3, 31));
        QCOMPARE(first.timetable.stops[1].stopSequence, qint64(3));
        QCOMPARE(first.timetable.stops[1].stopId, QStringLiteral("S03"));
        QVERIFY(first.runsOn(5) && !first.runsOn(6));
        const TimetableTrip& second = parsed.trips[1];
        // An empty date field is no error; it leaves the date invalid.
        QVERIFY(!second.startDate.isValid());
        QVERIFY(second.runsOn(7) && !second.runsOn(1));
        QCOMPARE(second.timetable.stops[0].stopSequence, qint64(-1));
        QCOMPARE(second.firstDeparture(), 17 * 3600 + 1800);
        // The round trip is exact: the quotes come back around the comma, and the missing dates
        // and the -1 sequence are written as empty fields.
        QCOMPARE(TimetableFile::write(parsed.trips), csv);
    }

    void picksTheTripsOfTheDay()
    {
        // Builds a trip of two stops a minute apart, so that the departure given is the trip's
        // first.
        auto trip = [](const QString& id, uint8_t days, int departure) {
            TimetableTrip t;
            t.tripId = id;
            t.weekdays = days;
            t.timetable.stops = {{1, departure, departure, -1, {}},
                                 {2, departure + 60, departure + 60, -1, {}}};
            return t;
        };
        const int h17 = 17 * 3600;
        // The list is out of time order on purpose, so that a result in list order would fail
        // below.
        const QList<TimetableTrip> trips{trip(QStringLiteral("weekday 17:30"), 0x1F, h17 + 1800),
                                         trip(QStringLiteral("weekday 08:00"), 0x1F, 8 * 3600),
                                         trip(QStringLiteral("sunday 17:30"), 0x40, h17 + 1800 + 20)};
        // The result holds indexes into the list, sorted by first departure: 08:00 is index 1 and
        // comes before 17:30 at index 0.
        QCOMPARE(TimetableFile::tripsOfDay(trips, 1), (QList<int>{1, 0}));
        QCOMPARE(TimetableFile::tripsOfDay(trips, 7), QList<int>{2});
        QCOMPARE(TimetableFile::tripsOfDay(trips, 6), (QList<int>{1, 0, 2})); // none on Saturday: all
        QCOMPARE(TimetableFile::tripAt(trips, h17 + 1800, 3), 0);
        // The Sunday trip leaves at 17:30:20 and is still found by 17:30:00, so the seconds need
        // not agree.
        QCOMPARE(TimetableFile::tripAt(trips, h17 + 1800, 7), 2);
        // No trip runs on Saturday, so all are candidates. Trips 0 and 2 both fit 17:30, and the
        // earlier one is taken.
        QCOMPARE(TimetableFile::tripAt(trips, h17 + 1800, 6), 0);
        QCOMPARE(TimetableFile::tripAt(trips, h17, 1), -1);
        QCOMPARE(TimetableFile::formatTripTime(h17 + 1800 + 20), QStringLiteral("17:30"));
    }

    void namesTheWrongLine_data()
    {
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<QString>("error");
        // A valid first row, so that the fault in most version 1 cases sits on the second line and
        // the number in the message is really tested.
        const QByteArray good = "1,07:00:00,07:00:00\n";
        QTest::newRow("two fields") << good + "2,07:01:00\n"
                                    << "line 2: 2 fields";
        QTest::newRow("four fields") << good + "2,07:01:00,07:01:00,x\n"
                                     << "line 2: 4 fields";
        QTest::newRow("row zero") << QByteArray("0,07:00:00,07:00:00\n") << "line 1: the row \"0\"";
        QTest::newRow("row past the table")
            << QByteArray("302,07:00:00,07:00:00\n") << "line 1: the row \"302\"";
        QTest::newRow("row not a number") << good + "x,07:01:00,07:01:00\n"
                                          << "line 2: the row \"x\"";
        // Row numbers must rise strictly; a repeated one is refused like one that goes back.
        QTest::newRow("row repeated") << good + "1,07:01:00,07:01:00\n"
                                      << "line 2: the row 1 does not follow";
        QTest::newRow("row going back") << QByteArray("5,07:00:00,07:00:00\n3,07:01:00,07:01:00\n")
                                        << "line 2: the row 3 does not follow the row 5";
        QTest::newRow("bad arrival") << good + "\n2,7h,07:01:00\n"
                                     << "line 3: the time \"7h\"";
        QTest::newRow("bad departure") << good + "2,07:01:00,07:61:00\n"
                                       << "line 2: the time \"07:61:00\"";
        QTest::newRow("departs before arriving")
            << good + "2,07:02:00,07:01:00\n"
            << "line 2: the departure 07:01:00 is before the arrival 07:02:00";
        QTest::newRow("open quote") << good + "\"2,07:01:00,07:01:00\n"
                                    << "line 2: ";
        // Times must also rise from row to row: each arrival is held against the departure of the
        // row before it. Row 2 arrives at 07:06 after 07:05 and passes; row 3 at 07:02 does not.
        QTest::newRow("times run backwards")
            << QByteArray("1,07:00:00,07:05:00\n2,07:06:00,07:06:00\n3,07:02:00,07:02:00\n")
            << "line 3: the arrival 07:02:00 is before the departure 07:06:00 of the row 2";
        const QByteArray head = "nubara-timetable,2\n";
        const QByteArray trip = "trip,T1,S,1111100,,\n";
        QTest::newRow("newer version")
            << QByteArray("nubara-timetable,3\n") << "line 1: the file's version 3";
        QTest::newRow("no version") << QByteArray("nubara-timetable\n") << "line 1: the first line";
        QTest::newRow("row before a trip") << head + "1,07:00:00,07:00:00,1,A\n"
                                           << "line 2: a row before the first trip";
        QTest::newRow("short trip line") << head + "trip,T1,S\n"
                                         << "line 2: 3 fields";
        QTest::newRow("bad days") << head + "trip,T1,S,11111,,\n1,07:00:00,07:00:00,1,A\n"
                                  << "line 2: the days \"11111\"";
        QTest::newRow("bad date") << head + "trip,T1,S,1111100,2024-04-01,\n1,07:00:00,07:00:00,1,A\n"
                                  << "line 2: the date \"2024-04-01\"";
        // The same row is valid in a file without a header; the header makes five fields
        // compulsory.
        QTest::newRow("three-field row") << head + trip + "1,07:00:00,07:00:00\n"
                                         << "line 3: 3 fields where row,arrival,departure,stop_sequence";
        QTest::newRow("bad sequence") << head + trip + "1,07:00:00,07:00:00,x,A\n"
                                      << "line 3: the stop_sequence \"x\"";
        QTest::newRow("trip without rows") << head + trip + "trip,T2,S,1111100,,\n1,07:00:00,07:00:00,1,A\n"
                                           << "line 2: the trip \"T1\" has no rows";
        // No later trip line reveals the gap here, so the end of the file has to be checked as
        // well.
        QTest::newRow("last trip without rows") << head + trip << "line 2: the trip \"T1\" has no rows";
        QTest::newRow("backwards in a trip")
            << head + trip + "1,07:00:00,07:05:00,1,A\n2,07:04:00,07:06:00,2,B\n"
            << "line 4: the arrival 07:04:00 is before the departure 07:05:00 of the row 1";
        // One byte over the limit. It is nothing but blank lines, so the size alone can be the
        // reason for the refusal.
        QTest::newRow("too large") << QByteArray(TimetableFile::MaxBytes + 1, '\n') << "larger than";
    }
    void namesTheWrongLine()
    {
        QFETCH(QByteArray, csv);
        QFETCH(QString, error);
        const TimetableFile::Parsed parsed = TimetableFile::parse(csv);
        // The expected text need only occur in the message, so the rows above give just the part
        // that matters. The full message is printed on a failure.
        QVERIFY2(parsed.error.contains(error), qPrintable(parsed.error));
        // A file is taken whole or not at all: even where the first row was good, no trip comes
        // back beside an error.
        QVERIFY(parsed.trips.isEmpty());
    }
};

// Creates the QCoreApplication that initTestCase passes to the catalog's install.
QTEST_GUILESS_MAIN(TestTimetable)
#include "tst_timetable.moc"
