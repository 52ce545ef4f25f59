/*
 * Checks fare lookup on a small loop route: halving a fare for a child, finding a stop from typed
 * text, and pricing a ride between two stops. Each slot ending in _data fills a table, and Qt Test
 * runs the slot of the same name once per row of it. Stops are counted from 1 in the cases, though
 * the vector that holds them counts from 0, so row 4 is stops[3].
 */
#include "core/farequery.h"
#include "platform/uilanguage.h"

#include <QCoreApplication>
#include <QTest>

namespace {

// Stops A B C B' where B' is named B again; ticket numbers 1 1 2 3 (A and B share one).
std::vector<StopRecord> loopRoute()
{
    // A fare is stored at the stop where the ride ends, in the column of the ticket number taken
    // where it began. Getting on at row 3 (ticket 2) and off at row 4 reads stops[3].Fare(2),
    // which is 190.
    std::vector<StopRecord> stops(4);
    const QString names[] = {QStringLiteral("駅前"), QStringLiteral("市役所"), QStringLiteral("終点町"),
                             QStringLiteral("市役所")};
    const int16_t numbers[] = {1, 1, 2, 3};
    for (std::size_t k = 0; k < stops.size(); ++k) {
        stops[k].Chimei = names[k];
        stops[k].SeiriNum = numbers[k];
    }
    stops[1].Fare(1) = 150;
    stops[2].Fare(1) = 210;
    stops[3].Fare(1) = 250;
    stops[3].Fare(2) = 190;
    return stops;
}

} // namespace

class TestFareQuery : public QObject
{
    Q_OBJECT

  private Q_SLOTS:
    // The messages as the cases spell them: in English, from the catalog.
    void initTestCase()
    {
        // The last case looks for English words in an error, so the catalog must be in place
        // before any case runs.
        QVERIFY2(UiLanguage::install(*QCoreApplication::instance(), QStringLiteral("en")),
                 "the English catalog");
    }

    void childFare_data()
    {
        QTest::addColumn<int>("fare");
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("child");
        // Half the fare is rounded up to a multiple of the unit: 210 gives 105, then 110 by 10 but
        // 105 by 5. 32767 gives 16383.5, then 16390.
        QTest::newRow("210 by 10") << 210 << 10 << 110;
        QTest::newRow("210 by 5") << 210 << 5 << 105;
        QTest::newRow("210 by 1") << 210 << 1 << 105;
        QTest::newRow("200 even") << 200 << 10 << 100;
        QTest::newRow("odd half up by 1") << 105 << 1 << 53;
        QTest::newRow("odd half up by 10") << 105 << 10 << 60;
        QTest::newRow("1 yen") << 1 << 10 << 10;
        QTest::newRow("zero stays") << 0 << 10 << 0;
        // -1 marks a blank fare and must not be halved.
        QTest::newRow("blank stays") << -1 << 10 << -1;
        QTest::newRow("largest") << 32767 << 10 << 16390;
    }
    void childFare()
    {
        QFETCH(int, fare);
        QFETCH(int, unit);
        QFETCH(int, child);
        QCOMPARE(int(FareQuery::childFare(int16_t(fare), unit)), child);
    }

    void stopsByNameOrNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("after");
        QTest::addColumn<int>("row");
        QTest::newRow("a name") << QStringLiteral("終点町") << 0 << 3;
        QTest::newRow("blanks around") << QStringLiteral(" 駅前 ") << 0 << 1;
        QTest::newRow("a name twice: the first") << QStringLiteral("市役所") << 0 << 2;
        QTest::newRow("a name twice: the first after") << QStringLiteral("市役所") << 2 << 4;
        // A number means the stop's row, not its ticket number: ticket number 3 belongs to row 4,
        // yet "3" finds row 3.
        QTest::newRow("a number") << QStringLiteral("3") << 1 << 3;
        // The row found must be greater than the one given as "after", so row 1 after row 1 gives
        // 0.
        QTest::newRow("a number not after") << QStringLiteral("1") << 1 << 0;
        QTest::newRow("past the last") << QStringLiteral("5") << 0 << 0;
        QTest::newRow("no such name") << QStringLiteral("港") << 0 << 0;
    }
    void stopsByNameOrNumber()
    {
        QFETCH(QString, text);
        QFETCH(int, after);
        QFETCH(int, row);
        QString error;
        QCOMPARE(FareQuery::findStop(loopRoute(), text, after, &error), row);
        // An error text is set exactly when no row was found.
        QCOMPARE(error.isEmpty(), row > 0);
    }

    void faresBetweenStops_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("ticket");
        QTest::addColumn<int>("fare");
        QTest::addColumn<int>("child");
        QTest::addColumn<bool>("refused");
        QTest::newRow("first to second") << 1 << 2 << 1 << 150 << 80 << false;
        // Row 2 shares ticket 1 with row 1, so its ride to row 4 costs 250; half is 125, rounded
        // up to 130.
        QTest::newRow("a shared number") << 2 << 4 << 1 << 250 << 130 << false;
        QTest::newRow("third to fourth") << 3 << 4 << 2 << 190 << 100 << false;
        QTest::newRow("the same stop") << 2 << 2 << 0 << 0 << 0 << true;
        QTest::newRow("backwards") << 3 << 1 << 0 << 0 << 0 << true;
        QTest::newRow("past the last") << 1 << 5 << 0 << 0 << 0 << true;
    }
    void faresBetweenStops()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, ticket);
        QFETCH(int, fare);
        QFETCH(int, child);
        QFETCH(bool, refused);
        const FareQuery::Answer answer = FareQuery::between(loopRoute(), from, to, 10);
        QCOMPARE(!answer.error.isEmpty(), refused);
        // The zeros in the refused rows are fillers and are not compared.
        if (refused)
            return;
        QCOMPARE(answer.ticket, ticket);
        QCOMPARE(int(answer.fare), fare);
        QCOMPARE(int(answer.child), child);
    }

    void aTicketWithoutAFareColumnIsRefused()
    {
        std::vector<StopRecord> stops = loopRoute();
        // Fare columns start at 1, so a ticket number of 0 at the boarding stop has no column to
        // read.
        stops[0].SeiriNum = 0;
        QVERIFY(FareQuery::between(stops, 1, 2, 10).error.contains(QStringLiteral("ticket number 0")));
    }
};

QTEST_GUILESS_MAIN(TestFareQuery)
#include "tst_farequery.moc"
