/*
 * Checks the binary route format, the in-memory stop table and the CSV import and export against
 * hand-made input. le16() and record() build the bytes without RouteFile::write, and readAll()
 * takes the count and then the records from one buffer, because the second read continues where
 * the first stopped. A cut-off file shows as a 1-based record number in truncatedAt with an empty
 * stop list, a refused CSV as an error text that begins with its line. main() runs the two test
 * classes in turn under a single QCoreApplication.
 */
#include "routefixture.h"

#include "core/routecsv.h"
#include "core/routefile.h"
#include "core/routetable.h"
#include "platform/encoding.h"
#include "platform/uilanguage.h"
#include "platform/vberror.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QTest>
#include <QtEndian>

namespace {

// The cast keeps the low 16 bits, so signed and unsigned spellings share one helper: -1 and 0xFFFF
// both give the bytes FF FF, and 0x8000 gives 00 80.
QByteArray le16(int v)
{
    char b[2];
    qToLittleEndian(uint16_t(v), b);
    return QByteArray(b, 2);
}

// The name length counts encoded bytes, not characters. Fares rise by one from firstFare, so a
// reader that is off by a column shows up: with -1, Fare(1) is -1 and Fare(150) is 148. A two-byte
// name gives 2 + 2 + 2 + 300 = 306 bytes.
QByteArray record(const QByteArray& name, int seiri, int firstFare)
{
    QByteArray out = le16(int(name.size())) + name + le16(seiri);
    for (int i = 0; i < StopRecord::FareCount; ++i)
        out += le16(firstFare + i);
    return out;
}

// An unreadable count turns into -9999, which no case here stores as its count, so it cannot pass
// for a value that was read.
RouteFile::Records readAll(const QByteArray& bytes, int* count)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    *count = RouteFile::readCount(buffer).value_or(-9999);
    return RouteFile::readRecords(buffer, *count);
}

} // namespace

class TestRouteFile : public QObject
{
    Q_OBJECT

  private Q_SLOTS:
    void readsRecordsOfDifferentLengths()
    {
        // The names take four bytes and none, so the second record is found only by following the
        // name lengths; a fixed record size would misread it.
        const QByteArray file = le16(2) + record(Cp932::encode(QStringLiteral("駅前")), 1, -1) +
                                record(QByteArray(), 2, 100) + QByteArray("trailing bytes are never read");
        int count = 0;
        const RouteFile::Records r = readAll(file, &count);
        QCOMPARE(count, 2);
        QCOMPARE(r.truncatedAt, 0);
        QCOMPARE(int(r.stops.size()), 2);
        QCOMPARE(r.stops[0].Chimei, QStringLiteral("駅前"));
        QCOMPARE(r.stops[0].SeiriNum, int16_t(1));
        QCOMPARE(r.stops[0].Fare(1), int16_t(-1));
        QCOMPARE(r.stops[0].Fare(150), int16_t(148));
        QCOMPARE(r.stops[1].Chimei, QString());
        QCOMPARE(r.stops[1].Fare(1), int16_t(100));
    }

    void truncatedFileIsRefused_data()
    {
        QTest::addColumn<int>("cut");
        QTest::addColumn<int>("record");
        // Each record takes 306 bytes, so the whole file has 614. Cut 5 leaves the count, the name
        // length and one of two name bytes; cut 100 ends among the fares, which start at offset 8;
        // the last cut keeps 613 bytes.
        const QByteArray first = record("AB", 1, 0);
        const int second = 2 + int(first.size());
        QTest::newRow("no bytes after the count") << 2 << 1;
        QTest::newRow("inside the first name length") << 3 << 1;
        QTest::newRow("inside the first name") << 5 << 1;
        QTest::newRow("inside the first fares") << 100 << 1;
        QTest::newRow("second record missing") << second << 2;
        QTest::newRow("last fare short by one byte") << second + int(first.size()) - 1 << 2;
    }
    void truncatedFileIsRefused()
    {
        QFETCH(int, cut);
        QFETCH(int, record);
        // The leading :: reaches the helper function, since QFETCH has declared a local int called
        // record.
        const QByteArray file = le16(2) + ::record("AB", 1, 0) + ::record("CD", 2, 0);
        int count = 0;
        const RouteFile::Records r = readAll(file.left(cut), &count);
        QCOMPARE(r.truncatedAt, record);
        // Nothing is handed back on truncation, not even the complete first record when the second
        // one is cut.
        QVERIFY(r.stops.empty());
    }

    void damagedRecordsAreReadOrRefusedWhole_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("truncatedAt");
        QTest::addColumn<int>("stops");
        const QByteArray one = record("AB", 1, 0);
        // 304 bytes would be enough for the 302 that follow an empty name, so a length taken as
        // signed, -1 instead of 65535, could pass for a whole record.
        QTest::newRow("name length 65535, file ends soon after")
            << le16(1) + le16(0xFFFF) + QByteArray(304, 'x') << 1 << 0;
        // After the length 304 bytes remain, but a three-byte name needs 3 + 302 = 305.
        QTest::newRow("name length one past the end") << le16(1) + le16(3) + one.mid(2) << 1 << 0;
        QTest::newRow("second name length past the end")
            << le16(2) + one + le16(0xFFFF) + QByteArray("short") << 2 << 0;
        QTest::newRow("count 32767 with one record") << le16(32767) + one << 2 << 0;
        // A negative count is no truncation at this level: truncatedAt stays 0 and the record
        // behind it is left unread.
        QTest::newRow("negative count reads nothing") << le16(-1) + one << 0 << 0;
        QTest::newRow("count -32768 reads nothing") << le16(-32768) + one << 0 << 0;
    }
    void damagedRecordsAreReadOrRefusedWhole()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, truncatedAt);
        QFETCH(int, stops);
        int count = 0;
        const RouteFile::Records r = readAll(file, &count);
        QCOMPARE(r.truncatedAt, truncatedAt);
        QCOMPARE(int(r.stops.size()), stops);
    }

    void namesOutsideCodePage932AndExtremeNumbersAreKept_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QString>("chimei");
        const QString bad(QChar(0xFFFD));
        // The literal is split because a hex escape takes every hex digit that follows, and b is
        // one.
        QTest::newRow("undefined single byte") << QByteArray("a\xA0"
                                                             "b")
                                               << QStringLiteral("a") + bad + QStringLiteral("b");
        // 93 8C is one double-byte character; the last 93 has no partner and becomes U+FFFD
        // instead of being dropped.
        QTest::newRow("lead byte at the end") << QByteArray("\x93\x8C\x93") << QStringLiteral("東") + bad;
        // 7F cannot be a trail byte, so only 81 is replaced and 7F is kept as a character of its
        // own.
        QTest::newRow("bad trail byte") << QByteArray("\x81\x7F") << bad + QStringLiteral("\x7F");
        QTest::newRow("NUL inside") << QByteArray("a\0b", 3)
                                    << QStringLiteral("a") + QChar(0) + QStringLiteral("b");
    }
    void namesOutsideCodePage932AndExtremeNumbersAreKept()
    {
        QFETCH(QByteArray, name);
        QFETCH(QString, chimei);
        // 0x8000 must come back as -32768. The fares alternate from i = 0, so Fare(1) holds
        // 0xFFFF, read as -1, and Fare(150), at i = 149, holds 32767.
        QByteArray file = le16(1) + le16(int(name.size())) + name + le16(0x8000);
        for (int i = 0; i < StopRecord::FareCount; ++i)
            file += le16(i % 2 ? 0x7FFF : 0xFFFF);
        int count = 0;
        const RouteFile::Records r = readAll(file, &count);
        QCOMPARE(r.truncatedAt, 0);
        QCOMPARE(int(r.stops.size()), 1);
        QCOMPARE(r.stops[0].Chimei, chimei);
        QCOMPARE(r.stops[0].SeiriNum, int16_t(-32768));
        QCOMPARE(r.stops[0].Fare(1), int16_t(-1));
        QCOMPARE(r.stops[0].Fare(150), int16_t(32767));
    }

    void countNeedsTwoBytes()
    {
        for (const QByteArray& bytes : {QByteArray(), QByteArray("\x05", 1)}) {
            QBuffer buffer;
            buffer.setData(bytes);
            buffer.open(QIODevice::ReadOnly);
            QVERIFY(!RouteFile::readCount(buffer).has_value());
        }
    }

    void writeThenReadGivesTheSameStops()
    {
        const auto stops = makeStops(5, distanceFare);
        int count = 0;
        const RouteFile::Records r = readAll(RouteFile::write(stops), &count);
        QCOMPARE(count, 5);
        QVERIFY(r.stops == stops);
    }

    // Column 1 is the name, column 2 SeiriNum and columns 3 to 152 are Fare(1) to Fare(150); rows
    // run from 1 to 301. Error 9 is Visual Basic's subscript out of range, 6 its overflow.
    void setRouteCellRangeAndOverflow_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("error");
        QTest::newRow("row 0") << 0 << 1 << QVariant(QStringLiteral("x")) << 9;
        QTest::newRow("row 302") << 302 << 3 << QVariant(1) << 9;
        QTest::newRow("column 0") << 1 << 0 << QVariant(1) << 9;
        QTest::newRow("column 153") << 1 << 153 << QVariant(1) << 9;
        QTest::newRow("fare 32768") << 1 << 3 << QVariant(32768) << 6;
        QTest::newRow("seiri -32769") << 1 << 2 << QVariant(-32769) << 6;
        QTest::newRow("last cell") << 301 << 152 << QVariant(-32768) << 0;
    }
    void setRouteCellRangeAndOverflow()
    {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QVariant, value);
        QFETCH(int, error);
        RouteTable table;
        int raised = 0;
        try {
            table.SetRouteCell(row, column, value);
        } catch (const VbError& e) {
            raised = e.number();
        }
        QCOMPARE(raised, error);
        // A refused value must leave its row as it was, here empty. Rows 0 and 302 are not looked
        // up, as the table has no such rows.
        if (error == 0)
            QCOMPARE(table(row).Fare(column - 2), int16_t(-32768));
        else if (row >= 1 && row <= 301)
            QVERIFY(table(row) == StopRecord{});
    }

    void clearEmptiesEveryRow()
    {
        RouteTable table;
        table.SetRouteCell(7, 1, QStringLiteral("名前"));
        table.SetRouteCell(301, 152, 5);
        table.ClearRouteTable();
        QVERIFY(table(7) == StopRecord{});
        QVERIFY(table(301) == StopRecord{});
    }
};

class TestRouteCsv : public QObject
{
    Q_OBJECT

  private Q_SLOTS:
    // The messages as the cases spell them: in English, from the catalog.
    void initTestCase()
    {
        // The expected errors begin with the English "line N:", so the catalog has to be in place
        // before the first case; QTest calls initTestCase once, ahead of the others.
        QVERIFY2(UiLanguage::install(*QCoreApplication::instance(), QStringLiteral("en")),
                 "the English catalog");
    }

    void dumpAndBuildRoundTrip()
    {
        auto stops = makeStops(4, distanceFare);
        // The comma and the quotes force the dump to quote and escape this name.
        stops[1].Chimei = QStringLiteral("市役所前, \"北口\"");
        stops[2].Chimei = QString();
        const QByteArray bytes = RouteFile::write(stops);
        const RouteCsv::Parsed parsed = RouteCsv::parse(RouteCsv::dump(stops));
        QVERIFY2(parsed.error.isEmpty(), qPrintable(parsed.error));
        QCOMPARE(RouteFile::write(parsed.stops), bytes);
    }

    void shortRowsAreZeroFilled()
    {
        // The blank line yields no stop, and both CRLF and LF end a row. Columns are name,
        // SeiriNum, then fares, so 180 is Fare(2).
        const RouteCsv::Parsed parsed = RouteCsv::parse("駅前,1,160,180\r\n\r\n市役所前,2\n");
        QVERIFY(parsed.error.isEmpty());
        QCOMPARE(int(parsed.stops.size()), 2);
        QCOMPARE(parsed.stops[0].Fare(2), int16_t(180));
        QCOMPARE(parsed.stops[0].Fare(3), int16_t(0));
        QCOMPARE(parsed.stops[1].SeiriNum, int16_t(2));
    }

    void badRowsAreRefusedWithTheirLine_data()
    {
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<QString>("line");
        // The four bytes are valid UTF-8 for a character that code page 932 lacks.
        QTest::newRow("not in code page 932")
            << QByteArray("a,1\nb\xF0\x9F\x98\x80,2\n") << QStringLiteral("line 2:");
        QTest::newRow("fare above 16 bits") << QByteArray("a,1,32768\n") << QStringLiteral("line 1:");
        QTest::newRow("seiri below 16 bits") << QByteArray("a,1\n\nb,-32769\n") << QStringLiteral("line 3:");
        QTest::newRow("not a number") << QByteArray("a,1,12x\n") << QStringLiteral("line 1:");
        QTest::newRow("unterminated quote") << QByteArray("a,1\n\"b,2\n") << QStringLiteral("line 2:");
        QByteArray many = "a,1";
        for (int i = 0; i < 151; ++i)
            many += ",0";
        QTest::newRow("151 fares") << many << QStringLiteral("line 1:");
        QByteArray tooLong;
        for (int i = 0; i < 302; ++i)
            tooLong += "s,1\n";
        QTest::newRow("302 stops") << tooLong << QStringLiteral("line 302:");
    }
    void badRowsAreRefusedWithTheirLine()
    {
        QFETCH(QByteArray, csv);
        QFETCH(QString, line);
        const RouteCsv::Parsed parsed = RouteCsv::parse(csv);
        QVERIFY2(parsed.error.startsWith(line), qPrintable(parsed.error));
        QVERIFY(parsed.stops.empty());
    }

    void quotedNameSpanningLinesKeepsLineNumbers()
    {
        const RouteCsv::Parsed parsed = RouteCsv::parse("\"a\nb\",1\nc,99999\n");
        QVERIFY2(parsed.error.startsWith(QStringLiteral("line 3:")), qPrintable(parsed.error));
    }
};

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The results are combined with |=, so a failure in the first class still gives a nonzero exit
    // status when the second passes.
    int status = 0;
    {
        TestRouteFile t;
        status |= QTest::qExec(&t, argc, argv);
    }
    {
        TestRouteCsv t;
        status |= QTest::qExec(&t, argc, argv);
    }
    return status;
}

#include "tst_routefile.moc"
