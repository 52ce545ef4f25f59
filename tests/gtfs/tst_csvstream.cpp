/*
 * Checks that the streaming CSV reader hands its callback the same records as the reader that
 * parses a whole text at once, however the bytes are cut into pieces. It also checks the ways a
 * stream ends early: the callback asks to stop, the bytes are not UTF-8, or a quote stays open
 * past the size bound.
 */
#include "gtfs/csvstream.h"
#include "platform/uilanguage.h"

#include <QCoreApplication>
#include <QTest>

namespace {

QStringList recordsOf(const QList<Csv::Record>& records)
{
    QStringList out;
    for (const Csv::Record& record : records)
        out << QStringLiteral("%1:%2%3").arg(record.line).arg(record.fields.join(u'|'), record.error);
    return out;
}

} // namespace

class TestCsvStream : public QObject
{
    Q_OBJECT

  private Q_SLOTS:
    // The messages as the cases spell them: in English, from the catalog.
    void initTestCase()
    {
        QVERIFY2(UiLanguage::install(*QCoreApplication::instance(), QStringLiteral("en")),
                 "the English catalog");
    }

    // Whatever the pieces, the records and their lines are those of the whole text.
    void piecesGiveTheRecordsOfTheWholeText_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("plain lines") << QByteArray("a,b\nc,d\ne,f\n");
        QTest::newRow("CR LF and lone CR") << QByteArray("a,b\r\nc,d\re,f\r\n\r\ng\r");
        QTest::newRow("quoted line breaks") << QByteArray("a,\"x\ny\r\nz\"\nb,\"\"\"q\"\"\"\n\"c\",\"\n\"\n");
        QTest::newRow("quote inside an unquoted field") << QByteArray("a\"b,c\nd,e\"\nf\n");
        QTest::newRow("text after a closing quote") << QByteArray("\"a\"b,\"c\nd\n\"e\"\n");
        QTest::newRow("unclosed quote at the end") << QByteArray("a\n\"b\nc\nd");
        QTest::newRow("byte order mark and blanks") << QByteArray("\xEF\xBB\xBF a , \"b\" \n c,d\n");
        QTest::newRow("no final line break") << QByteArray("a,b\nc");
        QTest::newRow("multibyte text") << QByteArray("駅,前\n市役所,\"終\n点\"\n");
    }
    void piecesGiveTheRecordsOfTheWholeText()
    {
        QFETCH(QByteArray, text);
        const Csv::Dialect dialect{.multilineQuotes = true, .trimBlanks = true};
        QList<Csv::Record> whole;
        Csv::Reader reader(Csv::decodeText(text), dialect);
        Csv::Record record;
        while (reader.next(&record))
            whole << record;
        // Pieces of one byte split multibyte characters, CR LF pairs and doubled quotes; 64 bytes
        // take each of these texts whole.
        for (int size : {1, 2, 3, 5, 64}) {
            QList<Csv::Record> streamed;
            Gtfs::CsvStream stream(dialect, [&](const Csv::Record& r) {
                streamed << r;
                return true;
            });
            for (qsizetype at = 0; at < text.size(); at += size)
                QVERIFY(
                    stream.add(QByteArrayView(text).sliced(at, std::min<qsizetype>(size, text.size() - at))));
            QVERIFY(stream.finish());
            QCOMPARE(recordsOf(streamed), recordsOf(whole));
        }
    }

    void stopsAndRefuses()
    {
        int seen = 0;
        // The callback returns false at the second record, so add() fails with c and d
        // undelivered. The empty error tells this stop from a refusal.
        Gtfs::CsvStream stopping({}, [&](const Csv::Record&) { return ++seen < 2; });
        QVERIFY(!stopping.add("a\nb\nc\nd\n"));
        QCOMPARE(seen, 2);
        QVERIFY(stopping.error().isEmpty());

        Gtfs::CsvStream notUtf8({}, [](const Csv::Record&) { return true; });
        QVERIFY(notUtf8.add("a\n"));
        QVERIFY(!notUtf8.add("\x93\x8c\nb\n"));
        QCOMPARE(notUtf8.error(), QStringLiteral("not UTF-8 text"));

        // A quote left open never ends a record: the stream stops at the bound rather than keep it all.
        Gtfs::CsvStream open({}, [](const Csv::Record&) { return true; });
        QVERIFY(open.add("a\nb\n\"c\n"));
        const QByteArray line(1 << 20, 'x');
        bool refused = false;
        // The loop allows one piece of 1 MiB more than fit into the bound, so the bound is passed
        // before the pieces run out.
        for (int k = 0; k <= Gtfs::CsvStream::MaxRecordBytes / line.size() && !refused; ++k)
            refused = !open.add(line);
        QVERIFY(refused);
        QCOMPARE(open.errorLine(), 3);
    }
};

QTEST_GUILESS_MAIN(TestCsvStream)
#include "tst_csvstream.moc"
