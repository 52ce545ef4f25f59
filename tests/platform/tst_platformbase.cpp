/*
 * Pins down the basic helpers the platform code rests on: conversion to and from code page 932,
 * numbered errors with their Japanese texts, number parsing and formatting, twip conversion and
 * the lookup of data files on disk. Most tests are tables, where a _data method fills rows and the
 * method of the same base name runs once per row. The expected bytes, numbers and messages are
 * written out literally, so a change in a helper's results shows up here. The file tests work in
 * temporary folders that vanish when the test method returns.
 */
#include "oddfiles.h"

#include "platform/apilib.h"
#include "platform/datafile.h"
#include "platform/encoding.h"
#include "platform/vberror.h"
#include "platform/vbvalue.h"

#include <QTemporaryDir>
#include <QTest>

#include <cerrno>

class TestPlatformBase : public QObject
{
    Q_OBJECT

  private Q_SLOTS:
    void cp932RoundTrip_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("東京") << QStringLiteral("東京") << QByteArray("\x93\x8C\x8B\x9E");
        QTest::newRow("circled one") << QStringLiteral("①") << QByteArray("\x87\x40");
        // Code page 932 maps 81 60 to the full-width tilde U+FF5E, where other Shift_JIS tables
        // use the wave dash U+301C. Another converter could therefore break this row.
        QTest::newRow("full-width tilde") << QStringLiteral("～") << QByteArray("\x81\x60");
        QTest::newRow("half-width kana") << QStringLiteral("ｽｸﾛｰﾙ") << QByteArray("\xBD\xB8\xDB\xB0\xD9");
        QTest::newRow("ascii") << QStringLiteral("12a") << QByteArray("12a");
        // These codes must pass through unchanged in both directions, 0x1A included, although
        // ASCII names it the substitute character.
        QTest::newRow("control codes as they are")
            << QStringLiteral("\x1A\x1C\x7F") << QByteArray("\x1A\x1C\x7F");
    }
    void cp932RoundTrip()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(Cp932::encode(text), bytes);
        QCOMPARE(Cp932::decode(bytes), text);
        QVERIFY(Cp932::canEncode(text));
    }

    void unencodableBecomesQuestionMark()
    {
        const QString text = QStringLiteral("a😀é");
        QVERIFY(!Cp932::canEncode(text));
        // The emoji is two UTF-16 units but becomes a single question mark, so four units encode
        // to three bytes. The é is replaced too, not reduced to a plain e.
        QCOMPARE(Cp932::encode(text), QByteArray("a??"));
        QCOMPARE(LenB_ASCII(text), 3);
    }

    void decodeKeepsATrailingLeadByteVisible()
    {
        // 82 A0 is あ (U+3042), and the last 82 is a lead byte with nothing after it. It must still
        // yield one character, so that cut-off text is noticeable; which character is left open,
        // as long as it is not a second あ.
        const QString text = Cp932::decode(QByteArray("\x82\xA0\x82", 3));
        QCOMPARE(text.size(), 2);
        QCOMPARE(text.at(0), QChar(0x3042));
        QVERIFY(text.at(1) != QChar(0x3042));
    }

    void badBytesDecodeToReplacementCharacter_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        const QChar bad = QChar::ReplacementCharacter;
        // The literal is split because a hex escape takes in all hex digits that follow: \xA0b
        // would be read as one number.
        QTest::newRow("undefined single byte") << QByteArray("a\xA0"
                                                             "b")
                                               << QStringLiteral("a") + bad + QStringLiteral("b");
        // 0x7F cannot be a trail byte, so the lead byte alone is replaced and 0x7F is then read as
        // a character of its own.
        QTest::newRow("bad trail byte") << QByteArray("\x81\x7F"
                                                      "c")
                                        << bad + QStringLiteral("\x7F"
                                                                "c");
        // A real 0x1A in the input must not be mistaken for a sign of failed conversion.
        QTest::newRow("real 0x1A kept") << QByteArray("a\x1A"
                                                      "b")
                                        << QStringLiteral("a\x1A"
                                                          "b");
        // After the stray 93 the decoder picks up again at the very next byte: 1A is kept, and 93
        // 8C still becomes 東.
        QTest::newRow("lead byte before 0x1A")
            << QByteArray("\x93\x1A\x93\x8C") << bad + QStringLiteral("\x1A東");
        QTest::newRow("between control codes")
            << QByteArray("\x1C\xA0\x7F") << QStringLiteral("\x1C") + bad + QStringLiteral("\x7F");
    }
    void badBytesDecodeToReplacementCharacter()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(Cp932::decode(bytes), text);
    }

    // Lead bytes run from 0x81 to 0x9F and from 0xE0 to 0xFC. The rows test both ends of each
    // range and the values just outside; the gap between them holds the half-width kana, which are
    // single bytes.
    void leadBytes_data()
    {
        QTest::addColumn<int>("byte");
        QTest::addColumn<bool>("lead");
        QTest::newRow("ASCII") << 0x41 << false;
        QTest::newRow("0x80") << 0x80 << false;
        QTest::newRow("0x81") << 0x81 << true;
        QTest::newRow("0x9F") << 0x9F << true;
        QTest::newRow("0xA0") << 0xA0 << false;
        QTest::newRow("half-width kana 0xDF") << 0xDF << false;
        QTest::newRow("0xE0") << 0xE0 << true;
        QTest::newRow("0xFC") << 0xFC << true;
        QTest::newRow("0xFD") << 0xFD << false;
    }
    void leadBytes()
    {
        QFETCH(int, byte);
        QFETCH(bool, lead);
        QCOMPARE(Cp932::isLeadByte(static_cast<unsigned char>(byte)), lead);
    }

    // Several system errors share one number: a used-up quota counts as a full disk (61), and a
    // read-only file system or a folder counts as a refused access (75).
    void errnoErrors_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<int>("number");
        QTest::newRow("disk full") << ENOSPC << 61;
        QTest::newRow("quota") << EDQUOT << 61;
        QTest::newRow("no permission") << EACCES << 75;
        QTest::newRow("read-only") << EROFS << 75;
        QTest::newRow("a folder") << EISDIR << 75;
        QTest::newRow("no folder") << ENOENT << 76;
        QTest::newRow("not a folder") << ENOTDIR << 76;
        QTest::newRow("I/O") << EIO << 57;
    }
    void errnoErrors()
    {
        QFETCH(int, error);
        QFETCH(int, number);
        const VbError vb = VbError::fromErrno(error);
        QCOMPARE(vb.number(), number);
        // An error built from errno must carry the standard text for its number, not the system's
        // own message.
        QCOMPARE(vb.description(), VbError::describe(number));
    }

    void errorDescriptions()
    {
        QCOMPARE(VbError(61).description(), QStringLiteral("ディスクの空き容量が不足しています。"));
        QCOMPARE(VbError(380).description(), QStringLiteral("プロパティの値が無効です。"));
        // A number without a text of its own falls back to the general message.
        QCOMPARE(VbError(9999).description(),
                 QStringLiteral("アプリケーション定義またはオブジェクト定義のエラーです。"));
        // A text passed in wins over the standard one for that number.
        QCOMPARE(VbError(75, QStringLiteral("own")).description(), QStringLiteral("own"));
    }

    // Start is a byte position counted from 1, and length is in bytes, so a piece may cut through
    // a two-byte character. Start 2 with length 2 takes the trail byte 73 of the first character
    // and the lead byte 96 of the second.
    void byteHelpers_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length");
        QTest::addColumn<QByteArray>("piece");
        QTest::newRow("first character") << 1 << 2 << QByteArray("\x8E\x73");
        QTest::newRow("third character") << 5 << 2 << QByteArray("\x91\x4F");
        QTest::newRow("split inside") << 2 << 2 << QByteArray("\x73\x96");
        QTest::newRow("past the end") << 7 << 2 << QByteArray();
        // Two bytes are asked for but one is left, so the piece is shortened.
        QTest::newRow("last byte") << 6 << 2 << QByteArray("\x4F");
        // Position 0 lies before the first byte and gives an empty piece, not an error.
        QTest::newRow("start 0") << 0 << 2 << QByteArray();
    }
    void byteHelpers()
    {
        QFETCH(int, start);
        QFETCH(int, length);
        QFETCH(QByteArray, piece);
        const QString name = QStringLiteral("市役前"); // 8E73 96F0 914F
        QCOMPARE(LenB_ASCII(name), 6);
        QCOMPARE(MidB_ASCII(name, start, length), piece);
    }

    // The value comes from the number at the front of the text, while isNumber asks whether the
    // whole text is a number, blanks around it aside. So 12a gives 12 but is not a number, and the
    // flag is what tells a real 0 from empty text.
    void numericValue_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("isNumber");
        QTest::newRow("leading zeros") << QStringLiteral("00012") << 12.0 << true;
        QTest::newRow("empty") << QString() << 0.0 << false;
        QTest::newRow("blank") << QStringLiteral(" ") << 0.0 << false;
        QTest::newRow("trailing letters") << QStringLiteral("12a") << 12.0 << false;
        QTest::newRow("blanks around") << QStringLiteral("  -5 ") << -5.0 << true;
        QTest::newRow("zero") << QStringLiteral("0") << 0.0 << true;
        QTest::newRow("minus one") << QStringLiteral("-1") << -1.0 << true;
        QTest::newRow("decimal") << QStringLiteral("2.5円") << 2.5 << false;
        QTest::newRow("sign only") << QStringLiteral("-") << 0.0 << false;
        QTest::newRow("letters first") << QStringLiteral("a12") << 0.0 << false;
    }
    void numericValue()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        QFETCH(bool, isNumber);
        QCOMPARE(Vb::numericValue(text), value);
        QCOMPARE(Vb::readsAsNumber(text), isNumber);
    }

    void toInt16RoundsHalfToEvenAndOverflows_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("result");
        // A half goes to the even neighbour: 2.5 gives 2, but 3.5 gives 4.
        QTest::newRow("2.5") << 2.5 << 2;
        QTest::newRow("3.5") << 3.5 << 4;
        QTest::newRow("-2.5") << -2.5 << -2;
        QTest::newRow("32767") << 32767.0 << 32767;
        // Halfway between 32767 and 32768, the even neighbour is 32768, one past the largest
        // 16-bit value. The 6 here is the overflow error number, not a result.
        QTest::newRow("32767.5 overflows") << 32767.5 << 6;
        QTest::newRow("-32768") << -32768.0 << -32768;
        QTest::newRow("-32769 overflows") << -32769.0 << 6;
    }
    void toInt16RoundsHalfToEvenAndOverflows()
    {
        QFETCH(double, value);
        QFETCH(int, result);
        // The result column has two meanings, so 6 stands for overflow unless the value itself is
        // 6.
        const bool overflows = result == 6 && value != 6.0;
        try {
            QCOMPARE(int(Vb::toInt16(value)), result);
            // Catches an overflow row whose conversion returned 6 instead of throwing, which the
            // comparison above would let through.
            QVERIFY(!overflows);
        } catch (const VbError& e) {
            QVERIFY(overflows);
            QCOMPARE(e.number(), 6);
            QCOMPARE(e.description(), QStringLiteral("オーバーフローしました。"));
        }
    }

    void zeroFilled_data()
    {
        QTest::addColumn<double>("number");
        QTest::addColumn<int>("digits");
        QTest::addColumn<QString>("text");
        QTest::newRow("5 to 3") << 5.0 << 3 << QStringLiteral("005");
        // The digit count leaves out the sign, so -5 to 3 digits is four characters long.
        QTest::newRow("-5 to 3") << -5.0 << 3 << QStringLiteral("-005");
        // The count is a minimum, and longer numbers are not cut.
        QTest::newRow("longer stays") << 12345.0 << 3 << QStringLiteral("12345");
        QTest::newRow("0 to 2") << 0.0 << 2 << QStringLiteral("00");
    }
    void zeroFilled()
    {
        QFETCH(double, number);
        QFETCH(int, digits);
        QFETCH(QString, text);
        QCOMPARE(Vb::zeroFilled(number, digits), text);
    }

    // The rows from OddFiles must provide the kind and found columns that the test fetches.
    void findDataFile_data() { OddFiles::addRows(); }
    void findDataFile()
    {
        QFETCH(int, kind);
        QFETCH(bool, found);
        QTemporaryDir dir;
        const QString wanted = dir.filePath(QStringLiteral("305Tp.csv"));
        const QString made = OddFiles::make(kind, wanted, "a,0,0\r\n");
        // An empty path means the file could not be made here, so the row is skipped rather than
        // failed.
        if (made.isEmpty())
            QSKIP("this system cannot make that kind of file");
        // The leading :: is needed because this test method has the same name as the free function
        // and would hide it.
        QCOMPARE(::findDataFile(wanted), found ? made : QString());
        QCOMPARE(isRegularFile(made), found);
    }

    void findDataFileChoices()
    {
        QTemporaryDir dir;
        // A failed QVERIFY in here leaves the lambda alone; the failure is recorded, but the test
        // method runs on.
        const auto write = [&](const QString& name) {
            QFile f(dir.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
        };
        write(QStringLiteral("a b.wav"));
        QCOMPARE(::findDataFile(dir.filePath(QStringLiteral("a b.wav"))),
                 dir.filePath(QStringLiteral("a b.wav")));
        QCOMPARE(::findDataFile(QString()), QString());
        QCOMPARE(::findDataFile(dir.filePath(QStringLiteral("missing.wav"))), QString());
        QCOMPARE(::findDataFile(dir.path() + QChar(u'/')), QString());
        QCOMPARE(::findDataFile(dir.filePath(QStringLiteral("no-folder/a b.wav"))), QString());

        // The exact name wins over names of another case.
        write(QStringLiteral("12tp.csv"));
        // Both names can exist side by side only where the file system tells upper from lower
        // case.
        write(QStringLiteral("12Tp.csv"));
        QCOMPARE(::findDataFile(dir.filePath(QStringLiteral("12Tp.csv"))),
                 dir.filePath(QStringLiteral("12Tp.csv")));
        QCOMPARE(::findDataFile(dir.filePath(QStringLiteral("12tp.csv"))),
                 dir.filePath(QStringLiteral("12tp.csv")));

        // A folder under the exact name is refused, not replaced by a file of another case.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("tune.mid")));
        write(QStringLiteral("TUNE.MID"));
        // TUNE.MID would match if case were ignored, so the empty result shows that the folder
        // ends the search.
        QCOMPARE(::findDataFile(dir.filePath(QStringLiteral("tune.mid"))), QString());

        // Full-width letters have a case too.
        write(QStringLiteral("ＡＢ.bmp"));
        // Stem and extension both differ in case from the file, and the path returned has the name
        // as it is on disk.
        QCOMPARE(::findDataFile(dir.filePath(QStringLiteral("ａｂ.BMP"))),
                 dir.filePath(QStringLiteral("ＡＢ.bmp")));
    }

    void twips()
    {
        // One pixel is 15 twips, so 9315 gives 621; 382 is 25.47 pixels and gives 25.
        QCOMPARE(twipsToPx(9315), 621);
        QCOMPARE(twipsToPx(382), 25);
        QCOMPARE(twipsToPx(-15), -1);
        QCOMPARE(twipsToPx(-60), -4);
    }
};

// No application object is created, so the tests here must not rely on one. The moc include below
// is needed because the Q_OBJECT class is defined in a source file.
QTEST_APPLESS_MAIN(TestPlatformBase)
#include "tst_platformbase.moc"
