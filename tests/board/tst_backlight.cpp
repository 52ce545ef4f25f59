/*
 * Drives the board's backlight click with different options and files, then checks which picture,
 * label colour and messages come out. The tests that click build a fresh Fixture, which collects
 * messages in lists instead of opening dialogs, keeps files in a temporary directory and starts
 * from the built-in panel. That start matters: several tests prove that a file was refused by
 * finding the panel still in place. The label colour is checked apart from the picture, because it
 * changes even when the picture cannot be loaded.
 */
#include "board/form1.h"
#include "controls/japanesefaces.h"
#include "oddfiles.h"

#include <QBuffer>
#include <QLabel>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct Fixture
{
    Form1 board;
    QStringList titles;
    QStringList messages;
    QTemporaryDir dir;

    Fixture()
    {
        // The handler captures this, so the Fixture has to stay where it was built. Both lists
        // grow in step, and index 0 of each belongs to the same message.
        board.setMessageBox([this](const QString& title, const QString& text) {
            titles << title;
            messages << text;
        });
        board.useBuiltInPanel();
    }

    // Returns with the QFile already destroyed, which closes and flushes it, so the bytes are on
    // disk before the board reads the path.
    QString file(const QString& name, const QByteArray& bytes) const
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }

    QString picture(const QString& name, QSize size, const QColor& colour, const char* format) const
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = dir.filePath(name);
        // A picture that could not be written would look to the board like a missing file and let
        // tests that expect the built-in panel pass, so the run stops here.
        if (!image.save(path, format))
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

    QColor labelColour(int k) const { return board.lblSeiriNum(k)->palette().color(QPalette::WindowText); }

    QImage shown()
    {
        QImage image(board.size(), QImage::Format_RGB32);
        // DrawWindowBackground without DrawChildren leaves labels and cells out, so sampled pixels
        // show the board's own surface even where a child lies over them.
        board.render(&image, {}, {}, QWidget::DrawWindowBackground);
        return image;
    }
};

// Sets both flags, the combination under which the file is used; builtInWhenUserOptionIsOff covers
// the two cases with one flag off. Colours carry red in the low byte, so 0x000000FF is pure red.
BacklightOptions user(const QString& path, int32_t colour = 0x00C0FFC0)
{
    return {colour, true, true, path};
}

} // namespace

class TestBacklight : public QObject
{
    Q_OBJECT

  private Q_SLOTS:
    void initTestCase() { installJapaneseFaceSubstitutes(); }
    void builtInForEveryState_data();
    void builtInForEveryState();
    void builtInWhenUserOptionIsOff();
    void userPicture_data();
    void userPicture();
    void missingFileKeepsPicture_data();
    void missingFileKeepsPicture();
    void pictureLookup_data();
    void pictureLookup();
    void noPictureGives481();
    void damagedPictureGives481_data();
    void damagedPictureGives481();
    void errorTexts_data();
    void errorTexts();
};

void TestBacklight::builtInForEveryState_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("colour");
    QTest::newRow("OFF") << 0 << 0x00FFFFFF;
    QTest::newRow("ON1") << 1 << 0x00C0FFC0;
    QTest::newRow("ON2") << 2 << 0x00C0FFC0;
}

void TestBacklight::builtInForEveryState()
{
    QFETCH(int, state);
    QFETCH(int, colour);
    Fixture f;
    // Drops the panel the fixture installed, so that finding it afterwards proves the click put it
    // there.
    f.board.setPicture({});
    f.board.Option4_Click(Backlight(state), {colour, false, true, QString()});
    QCOMPARE(f.board.picture(), Form1::builtInPanel());
    for (int k : {1, 35, 70})
        QCOMPARE(f.labelColour(k), QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF));
    QVERIFY(f.messages.isEmpty());
}

void TestBacklight::builtInWhenUserOptionIsOff()
{
    Fixture f;
    // The file exists and is readable, so nothing but the flags can keep it off the board.
    const QString red = f.picture(QStringLiteral("red.bmp"), {621, 409}, Qt::red, "BMP");
    f.board.Option4_Click(Backlight::On1, {0x00C0FFC0, true, false, red});
    QCOMPARE(f.board.picture(), Form1::builtInPanel());
    f.board.Option4_Click(Backlight::On1, {0x00C0FFC0, false, true, red});
    QCOMPARE(f.board.picture(), Form1::builtInPanel());
}

void TestBacklight::userPicture_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QByteArray>("format");
    // The sizes are chosen around the sample point (620, 405) in userPicture: 800x600 covers it,
    // 320x200 does not, and 621x410 just reaches it, since column 620 is its last.
    QTest::newRow("large bmp") << QSize(800, 600) << QByteArray("BMP");
    QTest::newRow("small png") << QSize(320, 200) << QByteArray("PNG");
    QTest::newRow("jpeg") << QSize(621, 410) << QByteArray("JPEG");
}

void TestBacklight::userPicture()
{
    QFETCH(QSize, size);
    QFETCH(QByteArray, format);
    Fixture f;
    const QString path = f.picture(QStringLiteral("panel.") + QString::fromLatin1(format.toLower()), size,
                                   QColor(0, 0, 255), format.constData());
    f.board.Option4_Click(Backlight::On2, user(path));
    QVERIFY(f.messages.isEmpty());
    QCOMPARE(f.board.picture().size(), size);

    const QImage shown = f.shown();
    // A range instead of an exact colour, because JPEG is lossy and may shift the blue a little.
    const auto blueish = [](QColor c) { return c.blue() > 200 && c.red() < 40; };
    QVERIFY(blueish(shown.pixelColor(5, 5)));
    const QPoint farCorner(620, 405);
    const bool covered = size.width() > farCorner.x() && size.height() > farCorner.y();
    // An unscaled picture at the top left leaves the far corner grey when it is too small: for
    // 320x200, covered is false and the background colour is expected there.
    QCOMPARE(blueish(shown.pixelColor(farCorner)), covered);
    if (!covered)
        QCOMPARE(shown.pixelColor(farCorner), Form1::backgroundGrey());
}

void TestBacklight::missingFileKeepsPicture_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("no file") << QStringLiteral("missing.bmp");
    QTest::newRow("empty path") << QString();
    QTest::newRow("folder") << QStringLiteral(".");
}

void TestBacklight::missingFileKeepsPicture()
{
    QFETCH(QString, path);
    Fixture f;
    // An empty name joined to the directory would give the directory itself and repeat the folder
    // row, so it is passed on empty.
    const QString full = path.isEmpty() ? path : f.dir.filePath(path);
    f.board.Option4_Click(Backlight::On1, user(full, 0x000000FF));
    QCOMPARE(f.board.picture(), Form1::builtInPanel());
    QVERIFY(f.messages.isEmpty());
    QCOMPARE(f.labelColour(12), QColor(255, 0, 0));
}

// What is no regular file keeps the picture without a message and is never opened; a name in
// another case is loaded.
void TestBacklight::pictureLookup_data()
{
    OddFiles::addRows();
}

void TestBacklight::pictureLookup()
{
    QFETCH(int, kind);
    QFETCH(bool, found);
    Fixture f;
    QImage red(40, 30, QImage::Format_RGB32);
    red.fill(Qt::red);
    QByteArray bmp;
    QBuffer buffer(&bmp);
    QVERIFY(buffer.open(QIODevice::WriteOnly) && red.save(&buffer, "BMP"));
    const QString wanted = f.dir.filePath(QStringLiteral("Panel.bmp"));
    const QString made = OddFiles::make(kind, wanted, bmp);
    if (made.isEmpty())
        QSKIP("this system cannot make that kind of file");
    OddFiles::FifoGuard guard(kind, made);
    f.board.Option4_Click(Backlight::On1, user(wanted, 0x000000FF));
    QVERIFY(!guard.finish());
    QVERIFY(f.messages.isEmpty());
    // Both directions in one line: a found file must replace the panel, one not found must leave
    // it.
    QCOMPARE(f.board.picture() == Form1::builtInPanel(), !found);
    if (found)
        QCOMPARE(f.board.picture().pixelColor(5, 5), QColor(Qt::red));
    QCOMPARE(f.labelColour(12), QColor(255, 0, 0));
}

void TestBacklight::noPictureGives481()
{
    Fixture f;
    const QString path = f.file(QStringLiteral("notes.bmp"), "this is no picture\r\n");
    f.board.Option4_Click(Backlight::Off, user(path, 0x0000FF00));
    // QCOMPARE leaves the test function on a mismatch, so the [0] accesses below are reached only
    // when a message exists.
    QCOMPARE(f.messages.size(), 1);
    QCOMPARE(f.titles[0], QStringLiteral("エラー"));
    QCOMPARE(
        f.messages[0],
        QStringLiteral(
            "エラーです。\r\n\r\nエラーコード：481　指定した画像の内容が不正です。この部分では扱えません。"));
    QCOMPARE(f.board.picture(), Form1::builtInPanel());
    QCOMPARE(f.labelColour(70), QColor(0, 255, 0));
}

void TestBacklight::damagedPictureGives481_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty file") << QStringLiteral("empty.bmp") << QByteArray();
    QTest::newRow("PNG signature only") << QStringLiteral("cut.png") << QByteArray("\x89PNG\r\n\x1A\n");
    // The length is given because the bytes contain zeros; without it the array would end at the
    // first one, after four bytes.
    QTest::newRow("BMP header, no pixels")
        << QStringLiteral("cut.bmp") << QByteArray("BM\x36\x10\0\0\0\0\0\0\x36\0\0\0", 14);
    QTest::newRow("GIF signature, garbage")
        << QStringLiteral("junk.gif") << QByteArray("GIF89a\xFF\xFF\xFF\xFF garbage");
    QTest::newRow("JPEG start, garbage")
        << QStringLiteral("junk.jpg") << QByteArray("\xFF\xD8\xFF\xE0 garbage");
    // Whole headers, half of the pixels: what a broken copy leaves.
    for (const char* format : {"BMP", "PNG", "GIF"}) {
        for (const auto& [depth, kind] :
             {std::pair{QImage::Format_RGB32, "colour"}, std::pair{QImage::Format_ARGB32, "colour and alpha"},
              std::pair{QImage::Format_Indexed8, "palette"}}) {
            QImage image(621, 409, QImage::Format_RGB32);
            // Varied pixels keep the compressed formats large, so the cut falls in the pixel data
            // and not in the header. At x 300, y 200 the channels are 44, 200 and 96.
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    image.setPixel(x, y, qRgb(x % 256, y % 256, (x * y) % 256));
            // Converted after painting: setPixel on an Indexed8 image takes a palette index, not a
            // colour.
            image = image.convertToFormat(depth);
            QByteArray bytes;
            QBuffer buffer(&bytes);
            if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, format))
                continue;
            QTest::addRow("%s of %s, cut in half", format, kind)
                << QStringLiteral("cut.") + QString::fromLatin1(format).toLower()
                << bytes.left(bytes.size() / 2);
        }
    }
}

void TestBacklight::damagedPictureGives481()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    Fixture f;
    f.board.Option4_Click(Backlight::Off, user(f.file(name, bytes), 0x0000FF00));
    QCOMPARE(f.messages.size(), 1);
    QVERIFY(f.messages[0].contains(QStringLiteral("481")));
    QCOMPARE(f.board.picture(), Form1::builtInPanel());
}

void TestBacklight::errorTexts_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("tail");
    // Each tail starts with its own wide space, so a number without a tail, such as 52, ends the
    // text right after the digits.
    const QString internal = QStringLiteral(
        "　内部的なエラーです。みずなら舎へ報告してください。エラー場所：frmCtl.Option4_Click()");
    const QString file = QStringLiteral("　画像ファイルが見つからないか、指定している場所が不正です。");
    const QString device = QStringLiteral("　デバイスエラーもしくは準備が出来ていません。");
    QTest::newRow("7") << 7 << internal;
    QTest::newRow("28") << 28 << internal;
    QTest::newRow("51") << 51 << internal;
    QTest::newRow("53") << 53 << file;
    QTest::newRow("75") << 75 << file;
    QTest::newRow("76") << 76 << file;
    QTest::newRow("57") << 57 << device;
    QTest::newRow("68") << 68 << device;
    QTest::newRow("52") << 52 << QString();
    QTest::newRow("9") << 9 << QString();
}

void TestBacklight::errorTexts()
{
    QFETCH(int, number);
    QFETCH(QString, tail);
    QCOMPARE(Form1::backlightErrorText(number),
             QStringLiteral("エラーです。\r\n\r\nエラーコード：") + QString::number(number) + tail);
}

QTEST_MAIN(TestBacklight)
#include "tst_backlight.moc"
