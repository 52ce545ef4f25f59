/*
 * Runs CSV texts through the reader and compares the outcome with expected lists. Each record
 * becomes one short string, either its line number and joined fields or its line number and error
 * text, so that a table row can state a whole result. Rows choose their dialect by a number that
 * indexes an array. Other cases quote a field and read it back, or decode bytes in two encodings.
 * The English catalog is installed before the cases run, because error texts are compared word for
 * word.
 */
#include "platform/csvreader.h"
#include "platform/encoding.h"
#include "platform/uilanguage.h"

#include <QCoreApplication>
#include <QTest>

using Csv::Dialect;

// Records as text: "line:field|field" or "line!error" each.
static QStringList readAll(const QString& text, Dialect dialect)
{
    QStringList out;
    Csv::Reader reader(text, dialect);
    Csv::Record record;
    while (reader.next(&record)) {
        // A broken record does not end the loop: next() returns true for it as well, so the
        // records after it also reach the list.
        if (!record.error.isEmpty())
            out << QStringLiteral("%1!%2").arg(record.line).arg(record.error);
        else
            out << QStringLiteral("%1:%2%3")
                       .arg(record.line)
                       .arg(record.blank ? u"(blank)" : u"", record.fields.join(u'|'));
    }
    return out;
}

static QStringList records(std::initializer_list<const char*> items)
{
    QStringList out;
    for (const char* item : items)
        out << QString::fromUtf8(item);
    return out;
}

class TestCsvReader : public QObject
{
    Q_OBJECT

  private Q_SLOTS:
    // The messages as the cases spell them: in English, from the catalog.
    void initTestCase()
    {
        QVERIFY2(UiLanguage::install(*QCoreApplication::instance(), QStringLiteral("en")),
                 "the English catalog");
    }

    void reads_data()
    {
        QTest::addColumn<QString>("text");
        // The number is an index into the dialects array in reads(), so the order there and the
        // numbers here must change together.
        QTest::addColumn<int>(
            "dialect"); // 0 RFC 4180, 1 one line per record with blanks trimmed, 2 and comments
        QTest::addColumn<QStringList>("records");
        QTest::newRow("plain fields, no line end") << QStringLiteral("a,b,c") << 0 << records({"1:a|b|c"});
        QTest::newRow("CR LF, LF and CR end lines")
            << QStringLiteral("a\r\nb\nc\rd\r\n") << 0 << records({"1:a", "2:b", "3:c", "4:d"});
        QTest::newRow("empty lines are blank records")
            << QStringLiteral("a\n\nb\n") << 0 << records({"1:a", "2:(blank)", "3:b"});
        // Three commas make four fields, here "", "a", "" and "", which join to "|a||".
        QTest::newRow("empty fields and a trailing comma")
            << QStringLiteral(",a,,\n") << 0 << records({"1:|a||"});
        QTest::newRow("quoted comma and doubled quote")
            << QStringLiteral("\"a,b\",\"say \"\"hi\"\"\",\"\"\n") << 0 << records({"1:a,b|say \"hi\"|"});
        QTest::newRow("quoted line breaks keep the line count")
            << QStringLiteral("\"a\r\nb\",1\nc,2\n") << 0 << records({"1:a\r\nb|1", "3:c|2"});
        QTest::newRow("byte order mark dropped")
            << QStringLiteral("\uFEFFid,name\n") << 0 << records({"1:id|name"});
        QTest::newRow("a quote inside an unquoted field is text")
            << QStringLiteral("ab\"c,d\n") << 0 << records({"1:ab\"c|d"});
        // The quote follows a blank and so does not open the field; both quotes stay in the text.
        QTest::newRow("blanks kept by default")
            << QStringLiteral(" a , \"b\"\n") << 0 << records({"1: a | \"b\""});
        QTest::newRow("unclosed quote runs to the end")
            << QStringLiteral("a\n\"b,c\nd\n") << 0 << records({"1:a", "2!a quoted field is not closed"});
        QTest::newRow("text after a closing quote, then reading goes on")
            << QStringLiteral("\"a\"b,c\nd\n") << 0 << records({"1!text after a closing quote", "2:d"});
        QTest::newRow("trimmed blanks, inside quotes kept")
            << QStringLiteral(" a , \" b \" ,\tc\t\n") << 1 << records({"1:a| b |c"});
        QTest::newRow("one line per record: unclosed quote spoils its line only")
            << QStringLiteral("\"a,b\nc\n") << 1 << records({"1!a quoted field is not closed", "2:c"});
        QTest::newRow("comments skipped, even with quotes")
            << QStringLiteral("# a \"b\n  # c\nd,e\n") << 2 << records({"3:d|e"});
        QTest::newRow("# inside a record is text") << QStringLiteral("a,#b\n") << 2 << records({"1:a|#b"});
        QTest::newRow("empty text") << QString() << 0 << QStringList();
    }
    void reads()
    {
        QFETCH(QString, text);
        QFETCH(int, dialect);
        QFETCH(QStringList, records);
        const Dialect dialects[] = {
            Dialect{},
            Dialect{.multilineQuotes = false, .trimBlanks = true},
            Dialect{.multilineQuotes = false, .trimBlanks = true, .comments = true},
        };
        QCOMPARE(readAll(text, dialects[dialect]), records);
    }

    void quotedFieldsReadBack_data()
    {
        QTest::addColumn<QString>("field");
        QTest::newRow("plain") << QStringLiteral("市役所前");
        QTest::newRow("comma") << QStringLiteral("市役所前, 北口");
        QTest::newRow("quote") << QStringLiteral("\"北\"口");
        QTest::newRow("line break") << QStringLiteral("a\r\nb");
        QTest::newRow("empty") << QString();
    }
    void quotedFieldsReadBack()
    {
        QFETCH(QString, field);
        Csv::Reader reader(Csv::quoted(field) + QStringLiteral(",x"));
        Csv::Record record;
        QVERIFY(reader.next(&record));
        // The parentheses keep the comma inside the braces from splitting the macro's arguments.
        QCOMPARE(record.fields, (QStringList{field, QStringLiteral("x")}));
        QVERIFY(!reader.next(&record));
    }

    void decodesUtf8ElseCodePage932()
    {
        QCOMPARE(Csv::decodeText(QByteArray("\xEF\xBB\xBF") + QStringLiteral("駅前").toUtf8()),
                 QStringLiteral("駅前"));
        QCOMPARE(Csv::decodeText(Cp932::encode(QStringLiteral("駅前"))), QStringLiteral("駅前"));
    }
};

// This main creates the QCoreApplication that initTestCase() dereferences.
QTEST_GUILESS_MAIN(TestCsvReader)
#include "tst_csvreader.moc"
