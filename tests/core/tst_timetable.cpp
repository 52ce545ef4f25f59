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
        QVERIFY2(UiLanguage::install(*QCoreApplication::instance(), QStringLiteral("en")),
                 "the English catalog");
    }

    void fileNamesFollowTheRouteNumber()
    {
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
        QTest::newRow("past midnight") << "25:10:00" << 25 * 3600 + 600;
        QTest::newRow("blanks around") << " 08:00:00 " << 8 * 3600;
        QTest::newRow("minutes 60") << "08:60:00" << -1;
        QTest::newRow("seconds 60") << "08:00:60" << -1;
        QTest::newRow("no seconds") << "08:00" << -1;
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
        QCOMPARE(parsed.value_or(-1), seconds);
        if (parsed)
            QCOMPARE(TimetableFile::parseTime(TimetableFile::formatTime(*parsed)), parsed);
    }

    void formatsTimes()
    {
        QCOMPARE(TimetableFile::formatTime(0), QStringLiteral("00:00:00"));
        QCOMPARE(TimetableFile::formatTime(7 * 3600 + 5 * 60 + 9), QStringLiteral("07:05:09"));
        QCOMPARE(TimetableFile::formatTime(26 * 3600 + 59 * 60 + 59), QStringLiteral("26:59:59"));
    }

    void readsAndWritesTheFile()
    {
        const QByteArray csv = "1,07:00:00,07:00:00\r\n\r\n3,07:04:30,07:05:00\n12,24:10:00,24:10:00";
        const TimetableFile::Parsed parsed = TimetableFile::parse(csv);
        QCOMPARE(parsed.error, QString());
        QCOMPARE(parsed.timetable.stops.size(), 3);
        QCOMPARE(parsed.timetable.stops[1].row, 3);
        QCOMPARE(parsed.timetable.stops[1].arrival, 7 * 3600 + 270);
        QCOMPARE(parsed.timetable.stops[1].departure, 7 * 3600 + 300);
        QCOMPARE(parsed.timetable.stops[2].arrival, 24 * 3600 + 600);
        const QByteArray written = TimetableFile::write(parsed.timetable);
        QCOMPARE(written,
                 QByteArray("1,07:00:00,07:00:00\r\n3,07:04:30,07:05:00\r\n12,24:10:00,24:10:00\r\n"));
        QCOMPARE(TimetableFile::parse(written).timetable.stops.size(), 3);
    }

    void namesTheWrongLine_data()
    {
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<QString>("error");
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
        QTest::newRow("too large") << QByteArray(TimetableFile::MaxBytes + 1, '\n') << "larger than";
    }
    void namesTheWrongLine()
    {
        QFETCH(QByteArray, csv);
        QFETCH(QString, error);
        const TimetableFile::Parsed parsed = TimetableFile::parse(csv);
        QVERIFY2(parsed.error.contains(error), qPrintable(parsed.error));
        QVERIFY(parsed.timetable.stops.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestTimetable)
#include "tst_timetable.moc"
