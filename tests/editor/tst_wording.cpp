/*
 * Checks the Japanese rendering of English messages in two ways: exact pairs for chosen messages,
 * and a pattern check on errors that the route CSV, timetable and feed parsers produce at run
 * time. Both pass through Wording::translated. The exact pairs pin the wording, while the run-time
 * errors notice a parser message that has changed so that no translation matches it any more.
 */
#include "editor/wording.h"

#include "core/routecsv.h"
#include "core/timetable.h"
#include "gtfs/gtfsimport.h"

#include <QRegularExpression>
#include <QTest>

class TestWording : public QObject
{
    Q_OBJECT

  private Q_SLOTS:
    // Messages as the import and the readers give them.
    void messagesInJapanese_data()
    {
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("japanese");
        QTest::newRow("no rule")
            << QStringLiteral(
                   "no fare rule from stop 1 \"駅前\" (zone \"A\") to stop 2 \"市役所\" (zone \"B\"): fare 0")
            << QStringLiteral("停留所 1「駅前」（ゾーン「A」） から 停留所 2「市役所」（ゾーン「B」） "
                              "への運賃規則がありません: 運賃 0");
        QTest::newRow("ride") << QStringLiteral("fare_rules.txt: zone \"A\" to zone \"B\" has the prices 100 "
                                                "(line 4), 200 (line 3): each ride takes "
                                                "them by its length along the trip (stops), the shortest the "
                                                "lowest (stops 1-2: 100; stops 5-7: 200; 3 "
                                                "more)")
                              << QStringLiteral(
                                     "fare_rules.txt: ゾーン「A」からゾーン「B」への運賃が複数あります（100 "
                                     "（4 行目）, 200 （3 行目））: "
                                     "乗車の停留所数の少ない順に安い運賃を当てました（停留所 1-2: 100; "
                                     "停留所 5-7: 200; ほか 3）");
        QTest::newRow("ticket numbers")
            << QStringLiteral(
                   "the route needs 80 ticket numbers; the board shows 70 at once (sharing numbers may "
                   "need fewer)")
            << QStringLiteral("この系統は整理券番号を 80 使います。運賃表示器に一度に出せるのは 70 "
                              "までです（整理券番号の共用で減らせることがあります）");
        // The file and line in front are carried over as they are; only the sentence after them
        // changes, and the quoted id moves into Japanese brackets.
        QTest::newRow("feed file") << QStringLiteral("stop_times.txt:3: stop_id \"S9\" is not in stops.txt")
                                   << QStringLiteral(
                                          "stop_times.txt:3: stop_id「S9」は stops.txt にありません");
        QTest::newRow("quote") << QStringLiteral("routes.txt:3: a quoted field is not closed")
                               << QStringLiteral("routes.txt:3: 引用符で始まる欄が閉じていません");
        // A message without a translation comes back unchanged, so the reader sees the English
        // text rather than nothing.
        QTest::newRow("unknown stays") << QStringLiteral("something new") << QStringLiteral("something new");
    }
    void messagesInJapanese()
    {
        QFETCH(QString, english);
        QFETCH(QString, japanese);
        QCOMPARE(Wording::translated(english), japanese);
    }

    // What the readers really say leaves no English sentence behind.
    void readersErrorsInJapanese_data()
    {
        QTest::addColumn<QString>("error");
        QTest::newRow("route csv quote") << RouteCsv::parse("a,1\n\"b,2\n").error;
        QTest::newRow("route csv field") << RouteCsv::parse("a,x\n").error;
        QTest::newRow("timetable row")
            << TimetableFile::parse("3,07:00:00,07:00:00\n2,07:01:00,07:01:00\n").error;
        QTest::newRow("timetable time") << TimetableFile::parse("1,7h,07:00:00\n").error;
        QString feedError;
        // The feed itself is dropped, as only the error text matters here.
        Gtfs::Feed::fromFiles({{QStringLiteral("stops.txt"), "stop_id\nS1\nS1\n"}}, &feedError);
        QTest::newRow("feed missing file") << feedError;
    }
    void readersErrorsInJapanese()
    {
        QFETCH(QString, error);
        // An empty error would pass the pattern check below, so a parser that accepts its input
        // has to fail here.
        QVERIFY(!error.isEmpty());
        const QString japanese = Wording::translated(error);
        // Two lower-case words of three or more letters with one space between them count as
        // English left behind. A lone name such as stop_id or stops.txt has no such space and
        // passes.
        QVERIFY2(!japanese.contains(QRegularExpression(QStringLiteral("[a-z]{3,} [a-z]{3,}"))),
                 qPrintable(japanese));
    }
};

QTEST_GUILESS_MAIN(TestWording)
#include "tst_wording.moc"
