/*
 * Checks how a table of written forms and kana readings is parsed from raw bytes and then applied
 * to a text. Most rows pair a table with a text whose result shows which lines were kept and which
 * form was matched. A second group limits the length of the result, and the last case covers paths
 * that cannot be read.
 */
#include "platform/encoding.h"
#include "sound/readingdictionary.h"

#include <QTemporaryDir>
#include <QTest>

class TestReadingDictionary : public QObject
{
    Q_OBJECT

  private Q_SLOTS:
    void applies_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        const QString table =
            QStringLiteral("新田橋,しんでんばし\r\n新田,にった\r\n北浜町,きたはまちょう\r\n");
        QTest::newRow("UTF-8") << table.toUtf8() << QStringLiteral("次は新田橋です")
                               << QStringLiteral("次はしんでんばしです");
        // A mark left in place would become part of the first written form; 新田橋 would then match
        // only 新田 and come out as にった橋.
        QTest::newRow("UTF-8 with byte order mark")
            << QByteArray("\xEF\xBB\xBF") + table.toUtf8() << QStringLiteral("新田橋")
            << QStringLiteral("しんでんばし");
        QTest::newRow("code page 932") << Cp932::encode(table) << QStringLiteral("北浜町と新田")
                                       << QStringLiteral("きたはまちょうとにった");
        QTest::newRow("longest written form first, whatever the order")
            << QStringLiteral("新田,にった\n新田橋,しんでんばし\n").toUtf8() << QStringLiteral("新田橋新田")
            << QStringLiteral("しんでんばしにった");
        // Neither 読み nor "station" is kana, and 桜台 has no reading, so only the quoted line counts,
        // without its blanks and quotes.
        QTest::newRow("comments, blanks and non-kana readings skipped")
            << QStringLiteral("# 書き方,読み\n\n駅前,station\n  \"駅前\" , \"えきまえ\" \n桜台,\n").toUtf8()
            << QStringLiteral("駅前桜台") << QStringLiteral("えきまえ桜台");
        // At 新田 two characters are left, so the three of 新田橋 must not be compared past the end.
        QTest::newRow("a longer form running past the end of the text")
            << table.toUtf8() << QStringLiteral("次は新田") << QStringLiteral("次はにった");
        QTest::newRow("later line wins") << QStringLiteral("桜台,さくらだい\n桜台,サクラダイ\n").toUtf8()
                                         << QStringLiteral("桜台") << QStringLiteral("サクラダイ");
        QTest::newRow("empty dictionary")
            << QByteArray() << QStringLiteral("新田橋") << QStringLiteral("新田橋");
        QTest::newRow("bad code page 932 bytes spoil only their line")
            << QByteArray("\xA0\x93,\x82\xA0\r\n") + Cp932::encode(QStringLiteral("駅前,えきまえ\r\n"))
            << QStringLiteral("駅前") << QStringLiteral("えきまえ");
        QTest::newRow("line without a comma skipped")
            << QStringLiteral("駅前えきまえ\n新田,にった\n").toUtf8() << QStringLiteral("駅前新田")
            << QStringLiteral("駅前にった");
        // An empty form would match at every position without using up any text.
        QTest::newRow("empty written form skipped")
            << QStringLiteral(",えき\n").toUtf8() << QStringLiteral("駅") << QStringLiteral("駅");
    }
    void applies()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(ReadingDictionary::parse(file).apply(text), expected);
    }

    // What is made stops at the limit of what is spoken, however long the readings are.
    void applyStopsAtTheLimit_data()
    {
        // Lengths are in UTF-16 units, as QString counts them. 499 letters and a pair make 501, so
        // a limit of 500 falls inside the pair and the result stops at 499.
        QTest::addColumn<QString>("reading");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        const QString huge(1 << 20, QChar(u'ア'));
        QTest::newRow("a 1 MB reading, 500 times")
            << huge << QString(500, QChar(u'の')) << QString(500, QChar(u'ア'));
        QTest::newRow("short readings")
            << QStringLiteral("ノ") << QStringLiteral("のの") << QStringLiteral("ノノ");
        // "𩸽" is a pair: the limit never halves it.
        QTest::newRow("a pair at the limit")
            << QStringLiteral("ノ") << QString(499, QChar(u'x')) + QStringLiteral("𩸽")
            << QString(499, QChar(u'x'));
        QTest::newRow("text past the limit without readings")
            << QStringLiteral("ノ") << QString(600, QChar(u'x')) << QString(500, QChar(u'x'));
    }
    void applyStopsAtTheLimit()
    {
        QFETCH(QString, reading);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        const ReadingDictionary dictionary =
            ReadingDictionary::parse(QStringLiteral("の,%1\n").arg(reading).toUtf8());
        // Without this check a refused reading would go unnoticed in the rows whose text has no の.
        QVERIFY(!dictionary.isEmpty());
        QCOMPARE(dictionary.apply(text, 500), expected);
    }

    void missingFileIsEmpty()
    {
        QVERIFY(ReadingDictionary::load(QStringLiteral("/nonexistent/readings.csv")).isEmpty());
        const QTemporaryDir folder;
        // A folder exists but cannot be read as a file; it too gives an empty dictionary.
        QVERIFY(ReadingDictionary::load(folder.path()).isEmpty());
    }
};

QTEST_APPLESS_MAIN(TestReadingDictionary)
#include "tst_readingdictionary.moc"
