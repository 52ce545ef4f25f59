/*
 * Checks the texts and pictures that travel between a console and its mirrors, without any broker.
 * Boards are captured, encoded, decoded and applied to a second form, which must then draw the
 * same pixels; state messages and addresses must survive the same kind of round trip. The tables
 * of bad input start from a valid message and change one place in it, then expect a refusal whose
 * error names that place. Messages are built afresh in each test, so the tests do not depend on
 * one another.
 */
#include "boardpixels.h"
#include "craftedpng.h"

#include "board/form1.h"
#include "controls/chimeictl_dx.h"
#include "controls/japanesefaces.h"
#include "controls/m_degit.h"
#include "mirror/boardlook.h"
#include "mirror/boardlookcodec.h"
#include "protocol/mirroraddress.h"
#include "protocol/statemessage.h"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QTest>

namespace {

// A board with a bit of everything: values, a lamp test, a format, colours, a prefix and a name.
void dressBoard(Form1& form)
{
    // Gives the form content that differs from a new one, so that a field lost on the way shows up
    // in the picture or in the comparison of looks.
    form.useBuiltInPanel();
    // Labels count from 1 to 70 here, while the encoded array counts from 0.
    for (int k = 1; k <= 70; ++k)
        form.lblSeiriNum(k)->show();
    // Cells 1, 3 and 4 get a 16-bit integer, a text and a fraction, so values of three types have
    // to pass through JSON.
    form.Degit(1)->setValue(QVariant::fromValue<qint16>(150));
    form.Degit(2)->ResetDegit(-1);
    form.Degit(3)->setShift(1);
    form.Degit(3)->setValue(QStringLiteral("12"));
    form.Degit(4)->setDegitForeColor(0x0000FF);
    form.Degit(4)->setValue(3.5);
    form.setLabelColor(0x00C0FFC0);
    form.ChimeiCtl()->setTsugiwaMode(1);
    form.ChimeiCtl()->SetChimei(QStringLiteral("中央公園"));
}

QImage shown(Form1& form)
{
    return shownBoard(form);
}

// The encoded look of an untouched form, as an object that the refusal tests can alter. It builds
// a Form1, so it needs the running application and is called from a data function, not from a
// static initialiser.
QJsonObject validJson()
{
    Form1 form;
    return QJsonDocument::fromJson(BoardLookCodec::encode(BoardLook::capture(form))).object();
}

} // namespace

class TestMirrorCodec : public QObject
{
    Q_OBJECT

  private Q_SLOTS:
    // Runs before the first form is made, so that all forms choose their fonts under the same
    // substitutes.
    void initTestCase() { installJapaneseFaceSubstitutes(); }

    void aLookDrawsTheSameBoardElsewhere()
    {
        Form1 console;
        dressBoard(console);
        const BoardLook state = BoardLook::capture(console);
        // Equality is checked on the look itself before anything is drawn; a failure here lies in
        // the codec, a later one in capturing or applying.
        const std::optional<BoardLook> decoded = BoardLookCodec::decode(BoardLookCodec::encode(state));
        QVERIFY(decoded);
        QVERIFY(*decoded == state);

        Form1 mirror;
        // The background picture travels apart from the look, so the mirror has to be given it
        // separately before the boards can match.
        mirror.setPicture(*BoardLookCodec::decodePicture(BoardLookCodec::encodePicture(console.picture())));
        decoded->applyTo(mirror);
        QCOMPARE(shown(mirror), shown(console));
        // Capturing the mirror again also finds differences that the drawn pixels would not show.
        QVERIFY(BoardLook::capture(mirror) == state);

        // Only the differences are drawn next time, with the same result.
        console.Degit(1)->ResetDegit(0);
        console.ChimeiCtl()->setForeColor(0x00FF00); // takes effect with the next name
        console.ChimeiCtl()->SetChimei(QStringLiteral("車庫"));
        const BoardLook next = BoardLook::capture(console);
        // The second argument is the look the mirror already shows. It has to be exactly that one,
        // here the state applied above, because a difference against another look would leave
        // outdated parts on the board.
        next.applyTo(mirror, &state);
        QCOMPARE(shown(mirror), shown(console));
    }

    // Each row holds the bytes and a part of the expected error. The rows start from the same
    // valid look, so the altered place is the reason for the refusal.
    void badLooksAreRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        QJsonObject root = validJson();
        // The object is taken by value, so root stays valid for the next row.
        auto with = [](QJsonObject o, const QString& key, const QJsonValue& value) {
            o.insert(key, value);
            return QJsonDocument(o).toJson();
        };
        QJsonArray fare = root.value(QStringLiteral("fare")).toArray();
        // One cell less than the 71 expected, numbered 0 to 70.
        QJsonArray shortFare = fare;
        shortFare.removeLast();
        // Qt's JSON classes are values: changing the copy of a nested object does nothing to its
        // parent. The new Keta is therefore put back level by level, into the properties, the cell
        // and the array.
        QJsonObject cell = fare[1].toObject();
        QJsonObject properties = cell.value(QStringLiteral("properties")).toObject();
        properties.insert(QStringLiteral("Keta"), 99);
        cell.insert(QStringLiteral("properties"), properties);
        QJsonArray badKeta = fare;
        badKeta[1] = cell;
        QJsonObject strip = root.value(QStringLiteral("strip")).toObject();
        strip.insert(QStringLiteral("text"), QString(65536, QLatin1Char('x')));

        // The text breaks off in the middle, so it does not parse at all; the next row parses, but
        // is an array instead of an object.
        QTest::newRow("not JSON") << QByteArray("{\"version\":") << "not a JSON object";
        QTest::newRow("an array") << QByteArray("[1,2]") << "not a JSON object";
        QTest::newRow("other version") << with(root, QStringLiteral("version"), 3) << "version";
        QTest::newRow("70 fare cells")
            << with(root, QStringLiteral("fare"), shortFare) << "fare: expected 71";
        QTest::newRow("keta 99") << with(root, QStringLiteral("fare"), badKeta) << "fare 1: bad field Keta";
        QTest::newRow("name too long")
            << with(root, QStringLiteral("strip"), strip) << "strip: bad field text";
        // A text where an array belongs meets the same message as an array of the wrong length.
        QTest::newRow("labels a string")
            << with(root, QStringLiteral("labels"), QStringLiteral("x")) << "labels: expected 70";
        // One byte over the limit. The bytes are blanks and no JSON either, so the expected "too
        // large" shows that the length is checked before parsing.
        QTest::newRow("too large") << QByteArray(BoardLookCodec::maxLookBytes + 1, ' ') << "too large";

        // Values a board cannot show, and numbers no integer holds.
        auto withCell = [&](const char* key, const QJsonValue& value) {
            // Changes cell 5, and the errors expected below name it as "fare 5", so the index in
            // the message is checked too.
            QJsonArray cells = fare;
            QJsonObject c = cells[5].toObject();
            c.insert(QLatin1String(key), value);
            cells[5] = c;
            return with(root, QStringLiteral("fare"), cells);
        };
        auto withCellProperty = [&](const char* key, const QJsonValue& value) {
            // Starts from the properties of the valid cell and changes a single one; withCell()
            // then puts the object back into the message.
            QJsonObject p = fare[5].toObject().value(QStringLiteral("properties")).toObject();
            p.insert(QLatin1String(key), value);
            return withCell("properties", p);
        };
        // The same for the strip, which is a single object and therefore has no index in its
        // errors.
        auto withStripProperty = [&](const char* key, const QJsonValue& value) {
            QJsonObject s = root.value(QStringLiteral("strip")).toObject();
            QJsonObject p = s.value(QStringLiteral("properties")).toObject();
            p.insert(QLatin1String(key), value);
            s.insert(QStringLiteral("properties"), p);
            return with(root, QStringLiteral("strip"), s);
        };
        QJsonObject label = root.value(QStringLiteral("labels")).toArray()[0].toObject();
        auto withLabel = [&](const char* key, const QJsonValue& value) {
            QJsonArray labels = root.value(QStringLiteral("labels")).toArray();
            QJsonObject l = label;
            l.insert(QLatin1String(key), value);
            labels[0] = l;
            return with(root, QStringLiteral("labels"), labels);
        };
        // A JSON number is a double, and turning 7.5e54 into an int is undefined in C++. The
        // decoder has to refuse it before any such conversion.
        QTest::newRow("keta 7.5e54") << withCellProperty("Keta", 7.5e54) << "fare 5: bad field Keta";
        // Within reach of an int but not whole; it must be refused, not rounded to 2 or 3.
        QTest::newRow("keta 2.5") << withCellProperty("Keta", 2.5) << "fare 5: bad field Keta";
        // A whole number, yet far above 2147483647, the largest 32-bit int.
        QTest::newRow("back colour 2.02e11")
            << withCellProperty("BackColor", 2.02e11) << "fare 5: bad field BackColor";
        QTest::newRow("value an object") << withCellProperty("Value", QJsonObject()) << "bad field Value";
        // 1 is not accepted in place of true: the JSON type has to match.
        QTest::newRow("user set a number") << withCellProperty("UserSet", 1) << "bad field UserSet";
        QTest::newRow("properties a text")
            << withCell("properties", QStringLiteral("x")) << "bad field properties";
        QTest::newRow("geometry x 2.02e11")
            << withCell("geometry", QJsonArray{2.02e11, 0, 10, 10}) << "fare 5: bad field geometry";
        QTest::newRow("geometry 2484 x 2484")
            << withCell("geometry", QJsonArray{0, 0, 2484, 2484}) << "fare 5: bad field geometry";
        // Neither number is large, but 600 + 40 = 640 lies past the right edge, so the check has
        // to cover the sum of position and width.
        QTest::newRow("geometry past the right edge")
            << withCell("geometry", QJsonArray{600, 0, 40, 10}) << "fare 5: bad field geometry";
        // Here the sum is no help: the left edge itself, -5, lies outside the board.
        QTest::newRow("geometry negative")
            << withCell("geometry", QJsonArray{-5, 0, 4, 4}) << "bad field geometry";
        // A geometry is x, y, width and height; with three numbers the height is missing.
        QTest::newRow("geometry of three")
            << withCell("geometry", QJsonArray{0, 0, 4}) << "bad field geometry";
        QTest::newRow("cell text of 16")
            << withCell("text", QString(16, QLatin1Char('8'))) << "fare 5: bad field text";
        QTest::newRow("cell text of 4096")
            << withCell("text", QString(4096, QLatin1Char('8'))) << "fare 5: bad field text";
        // Label texts have their own check, and the error counts labels from 0 as the array does.
        QTest::newRow("label text of 17")
            << withLabel("text", QString(17, QLatin1Char('1'))) << "labels 0: bad field text";
        QTest::newRow("label font of 4096")
            << withLabel("font", QString(4096, QLatin1Char('a'))) << "bad field font";
        QTest::newRow("label colour negative") << withLabel("color", -1) << "labels 0: bad field color";
        QTest::newRow("speed 1e300") << withStripProperty("Speed", 1e300) << "strip: bad field Speed";
        // No console makes these.
        QTest::newRow("speed -32768") << withStripProperty("Speed", -32768) << "strip: bad field Speed";
        // -1 and 2001 are ordinary integers, so it is the range of the property that refuses them,
        // not the conversion.
        QTest::newRow("speed -1") << withStripProperty("Speed", -1) << "strip: bad field Speed";
        QTest::newRow("speed 2001") << withStripProperty("Speed", 2001) << "strip: bad field Speed";
        QTest::newRow("bold a text") << withStripProperty("FontBold", QStringLiteral("yes"))
                                     << "bad field FontBold";
        QTest::newRow("version 7.5e54") << with(root, QStringLiteral("version"), 7.5e54) << "version";
    }

    void badLooksAreRefused()
    {
        // The reason needs to be just a part of the error, which lets a row leave out the cell
        // number. On a mismatch the full error is printed.
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        QString error;
        QVERIFY(!BoardLookCodec::decode(bytes, &error));
        QVERIFY2(error.contains(reason), qPrintable(error));
    }

    void picturesAreBoundedToTheBoard()
    {
        // 2000 x 1500 is larger than the board. encodePicture() has to bring it down, so what
        // comes back has exactly the board's size.
        QImage large(2000, 1500, QImage::Format_RGB32);
        large.fill(Qt::red);
        const QByteArray bytes = BoardLookCodec::encodePicture(large);
        const std::optional<QImage> back = BoardLookCodec::decodePicture(bytes);
        QVERIFY(back);
        QCOMPARE(back->size(), QSize(Form1::boardWidth, Form1::boardHeight));

        // The same picture saved directly as PNG, past encodePicture(). The decoder must refuse it
        // by itself, since it cannot count on the sender having scaled it.
        QByteArray oversized;
        {
            // The buffer lives in its own block, so it is closed before its bytes are used.
            QBuffer buffer(&oversized);
            buffer.open(QIODevice::WriteOnly);
            large.save(&buffer, "PNG");
        }
        QString error;
        QVERIFY(!BoardLookCodec::decodePicture(oversized, &error));
        QVERIFY(error.contains(QStringLiteral("size")));
        // The first bytes look like a PNG, but no valid header follows.
        QVERIFY(!BoardLookCodec::decodePicture(QByteArray("\x89PNG garbage"), &error));
        // No bytes at all mean "no picture": the result is present but holds a null image, unlike
        // a refusal, which gives no result.
        QVERIFY(BoardLookCodec::decodePicture(QByteArray())->isNull());
    }

    // Walks the controls' property tables: a property added to a control travels with no change here.
    void everyPropertyTravels()
    {
        // Gives a value that differs from the property's default and stays in its range, because a
        // default value could arrive by chance on a fresh mirror.
        auto changed = [](const StoredProperty& row) -> QVariant {
            switch (row.kind) {
            case PropertyKind::Boolean:
                return !row.byDefault.toBool();
            case PropertyKind::Any:
                return QStringLiteral("7");
            case PropertyKind::Integer:
                break;
            }
            const qint64 byDefault = row.byDefault.toLongLong();
            // One above the default if there is room, otherwise the lowest value. With a range of
            // 0 to 3, a default of 0 gives 1 and a default of 3 gives 0.
            return int(byDefault < row.high ? byDefault + 1 : row.low);
        };
        int checked = 0;
        // New forms for each row, so one property at a time differs from the defaults and a
        // failure names it by its key.
        for (const StoredProperty& row : M_Degit::propertyTable()) {
            Form1 console, mirror;
            console.Degit(7)->readProperties({{QLatin1String(row.key()), changed(row)}});
            const std::optional<BoardLook> state =
                BoardLookCodec::decode(BoardLookCodec::encode(BoardLook::capture(console)));
            QVERIFY2(state, row.key());
            state->applyTo(mirror);
            // Makes sure that the console really took the change. Without this, a property missing
            // on both sides would compare as equal.
            QVERIFY2(console.Degit(7)->writeProperties().contains(QLatin1String(row.key())), row.key());
            QCOMPARE(mirror.Degit(7)->writeProperties(), console.Degit(7)->writeProperties());
            ++checked;
        }
        // The same walk for the strip, which has its own table and is reached through ChimeiCtl().
        for (const StoredProperty& row : ChimeiCtl_DX::propertyTable()) {
            Form1 console, mirror;
            console.ChimeiCtl()->readProperties({{QLatin1String(row.key()), changed(row)}});
            const std::optional<BoardLook> state =
                BoardLookCodec::decode(BoardLookCodec::encode(BoardLook::capture(console)));
            QVERIFY2(state, row.key());
            state->applyTo(mirror);
            QVERIFY2(console.ChimeiCtl()->writeProperties().contains(QLatin1String(row.key())), row.key());
            QCOMPARE(mirror.ChimeiCtl()->writeProperties(), console.ChimeiCtl()->writeProperties());
            ++checked;
        }
        // With empty tables the loops would check nothing and the test would still pass.
        QVERIFY(checked > 0);
    }

    // Pairs headers and image data that do not belong together. A small file can claim a huge
    // picture or inflate to a huge one, so both have to be bounded.
    void craftedPictures_data()
    {
        using namespace CraftedPng;
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason"); // empty: accepted
        const quint32 w = Form1::boardWidth, h = Form1::boardHeight;
        QTest::newRow("the board's size, its data exact") << png(w, h, exactBytes(w, h)) << QString();
        // Exact data for 10 x 10 is 10 rows of 1 filter byte and 30 colour bytes, 310 bytes in
        // all.
        QTest::newRow("a small picture, its data exact") << png(10, 10, exactBytes(10, 10)) << QString();
        // Decoding this would need 60000 * 180001 bytes, over 10 GB, though the file carries data
        // for 310. The claimed size alone must lead to the refusal.
        QTest::newRow("a header of 60000 x 60000") << png(60000, 60000, exactBytes(10, 10)) << "size";
        QTest::newRow("a header of 0 x 10") << png(0, 10, 100) << "size";
        // The zeros compress to a small fraction of their 67108864 bytes, so the length of the
        // file says nothing about the memory needed. The cast makes the shift a 64-bit one where
        // qsizetype is.
        QTest::newRow("the board's size, data inflating to 64 MB")
            << png(w, h, qsizetype(64) << 20) << "data larger";
        // A modest header does not excuse the data: the limit follows from the 10 x 10 claimed,
        // not from the largest board.
        QTest::newRow("10 x 10, data of a whole board") << png(10, 10, exactBytes(w, h)) << "data larger";
        // The signature takes 8 bytes and the header chunk 4 + 4 + 13 + 4 = 25, so 40 bytes end 7
        // bytes into the data chunk, within its type. That is refused with the same words as too
        // much data.
        QTest::newRow("cut after its header") << png(10, 10, exactBytes(10, 10)).left(40) << "data larger";
    }

    void craftedPictures()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        QString error;
        const std::optional<QImage> picture = BoardLookCodec::decodePicture(bytes, &error);
        // An empty reason stands for a picture that must be accepted, so both outcomes are covered
        // by one comparison.
        QCOMPARE(bool(picture), reason.isEmpty());
        // An accepted picture must also have content, since decodePicture() returns a null image
        // for empty input.
        if (picture)
            QVERIFY(!picture->isNull());
        else
            QVERIFY2(error.contains(reason), qPrintable(error));
    }

    // Fills the message with values unlike the defaults, sends it through encode() and decode()
    // and compares the whole. Afterwards fields are taken out to see which ones a message may
    // lack.
    void statesTravel()
    {
        StateMessage s;
        s.route = 12;
        s.section = 2;
        s.stop = 3;
        s.stops = 4;
        s.name = QStringLiteral("中央公園");
        s.prefix = true;
        s.ticket = 3;
        // The first three fares become 300, 360 and 420, the others -1, so that negative entries
        // travel too.
        for (int i = 0; i < StateMessage::fareCount; ++i)
            s.fares[size_t(i)] = i < 3 ? 2 * (150 + 30 * i) : -1;
        s.lateNight = true;
        s.backlight = 2;
        for (int k = 0; k < StateMessage::labelCount; ++k)
            s.labels[size_t(k)] = QString::number(k + 1);
        s.stopRequest = true;
        s.seq = 41;
        // Too large for 32 bits but well below 2^53, up to which a JSON number keeps integers
        // exact.
        s.at = 1767225600123;
        s.phase = QStringLiteral("lampTest");
        for (int k = 0; k < StateMessage::cellCount; ++k)
            s.cells[size_t(k)] = QStringLiteral("8888");
        s.clock = {QStringLiteral("8"), QStringLiteral("30")};
        s.strip = {QStringLiteral("系統選別中"), false, 7, 1200, 0x80C0FF, 0x404040, 0x79B9FF};
        s.child = true;
        s.routeName = QStringLiteral("川56 矢向末吉橋循環");
        s.headsign = QStringLiteral("川崎駅西口");
        // An hour of 24 is accepted in the run's clock, so it is not limited to the times of a
        // single day. The clock has seconds, the trip has none.
        s.run = StateRun{QStringLiteral("24:06:12"), true, 10, QStringLiteral("23:58")};
        const std::optional<StateMessage> back = StateMessage::decode(s.encode());
        QVERIFY(back);
        QVERIFY(*back == s);
        // A message with nothing set must be valid as well; badStatesAreRefused_data() uses it as
        // its starting point.
        QVERIFY(StateMessage::decode(StateMessage().encode()) == StateMessage());
        // Every field is there in version 3.
        QJsonObject without = QJsonDocument::fromJson(s.encode()).object();
        without.remove(QStringLiteral("stopRequest"));
        QVERIFY(!StateMessage::decode(QJsonDocument(without).toJson()));
        // but those added since, which an earlier console of version 3 does not send.
        QJsonObject earlier = QJsonDocument::fromJson(s.encode()).object();
        for (const char* added : {"child", "routeName", "headsign"})
            earlier.remove(QLatin1String(added));
        // The message must still be accepted, with defaults for what is absent and the remaining
        // fields, such as the fares, read as usual.
        const std::optional<StateMessage> old = StateMessage::decode(QJsonDocument(earlier).toJson());
        QVERIFY(old);
        QVERIFY(!old->child);
        QCOMPARE(old->routeName, QString());
        QCOMPARE(old->fares, s.fares);
        // A console before the run's field sends none: no run.
        earlier.remove(QStringLiteral("run"));
        QVERIFY(!StateMessage::decode(QJsonDocument(earlier).toJson())->run);
    }

    // As with the looks, a row changes one place of a valid message. The third column is the
    // version that decode() has to report in spite of the refusal, which lets a caller tell a
    // foreign version from a damaged message.
    void badStatesAreRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<int>("version");
        const QJsonObject root = QJsonDocument::fromJson(StateMessage().encode()).object();
        // Works on a copy, so root is the same for each row.
        auto with = [&](const QString& key, const QJsonValue& value) {
            QJsonObject o = root;
            o.insert(key, value);
            return QJsonDocument(o).toJson();
        };
        QJsonArray fares = root.value(QStringLiteral("fares")).toArray();
        // Above 32767, the largest signed 16-bit number, though it would fit an int.
        fares[10] = 40000;
        QJsonArray labels = root.value(QStringLiteral("labels")).toArray();
        labels[3] = QString(17, QLatin1Char('9'));
        QJsonArray cells = root.value(QStringLiteral("cells")).toArray();
        cells[5] = QString(16, QLatin1Char('8'));
        QJsonObject strip = root.value(QStringLiteral("strip")).toObject();
        strip.insert(QStringLiteral("speed"), QStringLiteral("fast"));
        auto without = [&](const QString& key) {
            QJsonObject o = root;
            o.remove(key);
            return QJsonDocument(o).toJson();
        };
        QTest::newRow("not JSON") << QByteArray("{") << "not a JSON object" << 0;
        // The unknown version is still reported as it was sent, 2 here and 4 in the next row.
        QTest::newRow("version 2") << with(QStringLiteral("version"), 2) << "unknown state version" << 2;
        QTest::newRow("version 4") << with(QStringLiteral("version"), 4) << "unknown state version" << 4;
        // Without a version the message is treated as one of an unknown version, and 0 is
        // reported.
        QTest::newRow("no version") << QByteArray("{}") << "unknown state version" << 0;
        // From here on the version is the valid 3, so it is reported even though a later field
        // leads to the refusal.
        QTest::newRow("route 7.5e54") << with(QStringLiteral("route"), 7.5e54) << "bad field route" << 3;
        QTest::newRow("route -1") << with(QStringLiteral("route"), -1) << "bad field route" << 3;
        QTest::newRow("stop 2.02e11") << with(QStringLiteral("stop"), 2.02e11) << "bad field stop" << 3;
        QTest::newRow("a fare past 16 bits")
            << with(QStringLiteral("fares"), fares) << "bad field fares" << 3;
        QTest::newRow("149 fares") << with(QStringLiteral("fares"), QJsonArray{1, 2}) << "bad field fares"
                                   << 3;
        QTest::newRow("a label of 17") << with(QStringLiteral("labels"), labels) << "bad field labels" << 3;
        QTest::newRow("name of 8193")
            << with(QStringLiteral("name"), QString(8193, QLatin1Char('x'))) << "bad field name" << 3;
        QTest::newRow("cleared a number") << with(QStringLiteral("cleared"), 1) << "bad field cleared" << 3;
        // 2 is still accepted, as statesTravel() shows.
        QTest::newRow("backlight 3") << with(QStringLiteral("backlight"), 3) << "bad field backlight" << 3;
        QTest::newRow("page 0") << with(QStringLiteral("page"), 0) << "bad field page" << 3;
        QTest::newRow("phase unknown")
            << with(QStringLiteral("phase"), QStringLiteral("dim")) << "bad field phase" << 3;
        QTest::newRow("a cell of 16") << with(QStringLiteral("cells"), cells) << "bad field cells" << 3;
        QTest::newRow("strip missing") << without(QStringLiteral("strip")) << "bad field strip" << 3;
        // The fault sits inside the strip, but the error names just the outer field; the run rows
        // below behave the same way.
        QTest::newRow("strip speed a text") << with(QStringLiteral("strip"), strip) << "bad field strip" << 3;
        QTest::newRow("seq -1") << with(QStringLiteral("seq"), -1) << "bad field seq" << 3;
        QTest::newRow("stopRequest a text")
            << with(QStringLiteral("stopRequest"), QStringLiteral("true")) << "bad field stopRequest" << 3;
        QTest::newRow("child a number") << with(QStringLiteral("child"), 1) << "bad field child" << 3;
        QTest::newRow("routeName of 257") << with(QStringLiteral("routeName"), QString(257, QLatin1Char('x')))
                                          << "bad field routeName" << 3;
        // Refused by length before anything is read, so the version stays 0.
        QTest::newRow("too large") << QByteArray(StateMessage::maxBytes + 1, ' ') << "too large" << 0;
        // A run in its proper form, from which runWith() changes one field and puts the result
        // into the whole message.
        const QJsonObject run{{QStringLiteral("clock"), QStringLiteral("08:00:00")},
                              {QStringLiteral("running"), true},
                              {QStringLiteral("speed"), 60},
                              {QStringLiteral("trip"), QStringLiteral("08:00")}};
        auto runWith = [&](const QString& key, const QJsonValue& value) {
            QJsonObject o = run;
            o.insert(key, value);
            return with(QStringLiteral("run"), o);
        };
        QTest::newRow("run a text") << with(QStringLiteral("run"), QStringLiteral("08:00")) << "bad field run"
                                    << 3;
        // The clock needs two digits for the hour and the seconds as well.
        QTest::newRow("run clock 8:00")
            << runWith(QStringLiteral("clock"), QStringLiteral("8:00")) << "bad field run" << 3;
        // The number is positive and whole, but not a speed that is accepted, whereas the 10 in
        // statesTravel() is.
        QTest::newRow("run speed 2") << runWith(QStringLiteral("speed"), 2) << "bad field run" << 3;
        QTest::newRow("run running 1") << runWith(QStringLiteral("running"), 1) << "bad field run" << 3;
        // The opposite of the clock: the trip is hours and minutes, and added seconds are refused.
        QTest::newRow("run trip of a clock")
            << runWith(QStringLiteral("trip"), QStringLiteral("08:00:00")) << "bad field run" << 3;
    }

    void badStatesAreRefused()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        QString error;
        // Starts at 0, the value expected in the rows where no version can be read.
        int version = 0;
        QVERIFY(!StateMessage::decode(bytes, &error, &version));
        QVERIFY2(error.contains(reason), qPrintable(error));
        QTEST(version, "version");
    }

    // Good and bad addresses with the parts they should yield. In the bad rows host, port and name
    // are fillers, because addresses() returns before comparing them.
    void addresses_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("name");
        QTest::newRow("full") << "mqtt://127.0.0.1:18830/bus1" << true << "127.0.0.1" << 18830 << "bus1";
        // Without a port, mqtt takes 1883 and mqtts, further down, 8883.
        QTest::newRow("default port") << "mqtt://broker.local/cab" << true << "broker.local" << 1883 << "cab";
        // A slash is allowed inside the name, so names can be grouped in levels like MQTT topics.
        QTest::newRow("nested name") << "mqtt://h/depot/bus-3" << true << "h" << 1883 << "depot/bus-3";
        // The brackets belong to the URL, not to the host, and are gone after parsing.
        QTest::newRow("ipv6") << "mqtt://[::1]:1884/b" << true << "::1" << 1884 << "b";
        QTest::newRow("other scheme") << "http://h/b" << false << "" << 0 << "";
        QTest::newRow("no name") << "mqtt://h:1883/" << false << "" << 0 << "";
        QTest::newRow("no host") << "mqtt:///b" << false << "" << 0 << "";
        // "#" and "+" are wildcards in MQTT subscriptions; a name containing one could match the
        // topics of several boards.
        QTest::newRow("wildcard") << "mqtt://h/b/#" << false << "" << 0 << "";
        QTest::newRow("plus") << "mqtt://h/+" << false << "" << 0 << "";
        QTest::newRow("port 0") << "mqtt://h:0/b" << false << "" << 0 << "";
        QTest::newRow("credentials") << "mqtt://u:p@h/b" << false << "" << 0 << "";
        QTest::newRow("tls") << "mqtts://h/b" << true << "h" << 8883 << "b";
        // A user may be named when the scheme is mqtts. The rows after it show the limits: no
        // password in the address, even with TLS, and no user without TLS.
        QTest::newRow("tls, user, port") << "mqtts://viewer@h:8884/b" << true << "h" << 8884 << "b";
        QTest::newRow("tls, password") << "mqtts://viewer:pw@h/b" << false << "" << 0 << "";
        QTest::newRow("user without tls") << "mqtt://viewer@h/b" << false << "" << 0 << "";
        QTest::newRow("garbage") << "not a url" << false << "" << 0 << "";
    }

    void addresses()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QString error;
        const std::optional<MirrorAddress> address = MirrorAddress::parse(text, &error);
        QCOMPARE(bool(address), valid);
        if (!valid) {
            // A refusal must come with a text; its wording is left open here.
            QVERIFY(!error.isEmpty());
            return;
        }
        QTEST(address->host, "host");
        QTEST(address->port, "port");
        QTEST(address->name, "name");
        // toString() must give an address that parse() reads back to the same parts, also when the
        // port was a default. User and security are compared here because the table has no columns
        // for them.
        const std::optional<MirrorAddress> again = MirrorAddress::parse(address->toString());
        QVERIFY(again);
        QCOMPARE(again->name, address->name);
        QCOMPARE(again->user, address->user);
        QCOMPARE(again->secure, address->secure);
        QCOMPARE(again->port, address->port);
    }
};

// Supplies main() with the application object that the forms need. The .moc file follows because
// the test class, with its Q_OBJECT, is defined in a source file and not in a header.
QTEST_MAIN(TestMirrorCodec)
#include "tst_mirrorcodec.moc"
