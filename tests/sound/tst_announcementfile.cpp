/*
 * Checks how a code page 932 announcement file is turned into entries of text, step and flag. The
 * text tables are encoded and parsed in memory and cover the line and field rules; other tests
 * pass raw bytes to reach the decoder, and one goes through a device and a path. A result is all
 * or nothing: a good file gives ok and its entries, a refused one gives no entries and a message.
 * Undecodable bytes are allowed in the text but not in a number.
 */
#include "platform/encoding.h"
#include "sound/announcementfile.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QTest>

using Entries = QList<AnnouncementEntry>;

class TestAnnouncementFile : public QObject
{
    Q_OBJECT

  private Q_SLOTS:
    void reads_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Entries>("expected");
        const auto e = [](const char* t, int step, int flag) {
            return AnnouncementEntry{QString::fromUtf8(t), int16_t(step), int16_t(flag)};
        };
        QTest::newRow("empty file") << QString() << Entries{};
        QTest::newRow("one line, no line end")
            << QStringLiteral("次の停留所は市役所前です,1,2") << Entries{e("次の停留所は市役所前です", 1, 2)};
        QTest::newRow("CR LF lines, last one ended") << QStringLiteral("駅前,0,1\r\n中央公園,1,3\r\n")
                                                     << Entries{e("駅前", 0, 1), e("中央公園", 1, 3)};
        QTest::newRow("LF and lone CR end lines too")
            << QStringLiteral("a,1,1\nb,0,0\rc,1,0") << Entries{e("a", 1, 1), e("b", 0, 0), e("c", 1, 0)};
        QTest::newRow("quoted text with commas")
            << QStringLiteral("\"次は, 県立病院前です\",1,2") << Entries{e("次は, 県立病院前です", 1, 2)};
        QTest::newRow("doubled quote inside quotes")
            << QStringLiteral("\"say \"\"hi\"\"\",0,0") << Entries{e("say \"hi\"", 0, 0)};
        // Blanks are dropped only outside the quotes: the quoted text holds its inner spaces while
        // the unquoted one loses them.
        QTest::newRow("blanks around fields dropped")
            << QStringLiteral("  駅前  ,  1 , 2  \r\n  \"  keep \"  , -1 ,3")
            << Entries{e("駅前", 1, 2), e("  keep ", -1, 3)};
        QTest::newRow("missing numbers are 0")
            << QStringLiteral("text only\r\nx,1") << Entries{e("text only", 0, 0), e("x", 1, 0)};
        // A line end closes a line and starts no new one, so the last CR LF adds no fourth entry,
        // while the bare middle line counts and keeps later entries at their numbers.
        QTest::newRow("empty line is an empty entry")
            << QStringLiteral("a,0,0\r\n\r\nb,1,1\r\n") << Entries{e("a", 0, 0), e("", 0, 0), e("b", 1, 1)};
        QTest::newRow("16-bit bounds") << QStringLiteral("t,-32768,32767") << Entries{e("t", -32768, 32767)};
        QTest::newRow("explicit plus sign") << QStringLiteral("t,+1,+3") << Entries{e("t", 1, 3)};
    }
    void reads()
    {
        QFETCH(QString, text);
        QFETCH(Entries, expected);
        const AnnouncementFileResult r = readAnnouncementFile(Cp932::encode(text));
        QVERIFY2(r.ok, qPrintable(r.error));
        QCOMPARE(r.entries, expected);
    }

    void refuses_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("step above 32767") << QStringLiteral("a,32768,0");
        QTest::newRow("flag below -32768") << QStringLiteral("a,0,-32769");
        QTest::newRow("huge number") << QStringLiteral("a,0,99999999999999999999");
        QTest::newRow("not a number") << QStringLiteral("a,abc,0");
        QTest::newRow("number with trailing letters") << QStringLiteral("a,1x,0");
        QTest::newRow("decimal") << QStringLiteral("a,1.5,0");
        QTest::newRow("lone sign") << QStringLiteral("a,-,0");
        // The good first line does not save the file: no part of a refused file is returned.
        QTest::newRow("fourth field") << QStringLiteral("ok,0,0\r\na,1,2,3");
        QTest::newRow("unquoted comma in text") << QStringLiteral("次は,市役所前です,1,2");
        QTest::newRow("unterminated quote") << QStringLiteral("\"open,1,2");
        QTest::newRow("text after closing quote") << QStringLiteral("\"a\"b,1,2");
        QTest::newRow("bad number on a later line") << QStringLiteral("a,0,0\r\nb,0,0\r\nc,0,x");
    }
    void refuses()
    {
        QFETCH(QString, text);
        const AnnouncementFileResult r = readAnnouncementFile(Cp932::encode(text));
        QVERIFY(!r.ok);
        QVERIFY(r.entries.isEmpty());
        QVERIFY(!r.error.isEmpty());
    }

    void decodesCodePage932()
    {
        // 東京 in code page 932, then ① and ～ which plain Shift_JIS lacks.
        QByteArray bytes("\x93\x8C\x8B\x9E\x87\x40\x81\x60,1,2\r\n");
        const AnnouncementFileResult r = readAnnouncementFile(bytes);
        QVERIFY(r.ok);
        // value(0) yields an empty entry when the list is empty, so a failure shows as a mismatch
        // and not as a crash.
        QCOMPARE(r.entries.value(0).text, QStringLiteral("東京①～"));
    }

    void badBytesKeepTheirLine_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<Entries>("expected");
        const QString bad(QChar::ReplacementCharacter);
        QTest::newRow("undefined byte in the text")
            << QByteArray("a\xA0,1,2") << Entries{{QStringLiteral("a") + bad, 1, 2}};
        // A comma is no valid second byte, so the decoder must give up the lead byte alone; taking
        // the comma with it would join the text to the step.
        QTest::newRow("lead byte before the comma")
            << QByteArray("\x93,1,2\r\nb,0,0") << Entries{{bad, 1, 2}, {QStringLiteral("b"), 0, 0}};
        // Nothing follows to complete the pair; the byte still makes an entry, with both numbers
        // missing and so 0.
        QTest::newRow("lead byte at the end of the file")
            << QByteArray("a,1,2\r\n\x93") << Entries{{QStringLiteral("a"), 1, 2}, {bad, 0, 0}};
    }
    void badBytesKeepTheirLine()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(Entries, expected);
        const AnnouncementFileResult r = readAnnouncementFile(bytes);
        QVERIFY2(r.ok, qPrintable(r.error));
        QCOMPARE(r.entries, expected);
    }

    void badBytesInANumberRefuseTheFile()
    {
        const AnnouncementFileResult r = readAnnouncementFile(QByteArray("a,1\xA0,2"));
        QVERIFY(!r.ok);
        QVERIFY(r.entries.isEmpty());
        QVERIFY(!r.error.isEmpty());
    }

    void readsFromDeviceAndPath()
    {
        QByteArray bytes = Cp932::encode(QStringLiteral("駅前,1,2\r\n桜台,0,3\r\n"));
        // The buffer is passed unopened, so the device overload has to open it itself.
        QBuffer buffer(&bytes);
        const AnnouncementFileResult fromDevice = readAnnouncementFile(buffer);
        QVERIFY(fromDevice.ok);
        QCOMPARE(fromDevice.entries.size(), 2);

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("12tp.csv"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        QCOMPARE(readAnnouncementFile(path).entries, fromDevice.entries);
        QVERIFY(!readAnnouncementFile(dir.filePath(QStringLiteral("missing.csv"))).ok);
        QVERIFY(!readAnnouncementFile(dir.path()).ok); // a folder
    }

    void survivesGarbage()
    {
        QByteArray bytes;
        // 7919 is odd, so the low byte runs through all 256 values in each 256 steps: 0, 239, 222
        // and so on, 16 rounds in all. Commas, quotes, line ends and zero bytes are all among
        // them.
        for (int i = 0; i < 4096; ++i)
            bytes.append(char((i * 7919) % 256));
        const AnnouncementFileResult r = readAnnouncementFile(bytes);
        // Either outcome is accepted, as long as ok and an error message exclude each other.
        QCOMPARE(r.ok, r.error.isEmpty());
    }
};

// No application object exists here, so reading a file must not depend on an event loop.
QTEST_APPLESS_MAIN(TestAnnouncementFile)
#include "tst_announcementfile.moc"
