/*
 * Tests the ticket plug-in functions from the outside: templates are built as JSON, written to a
 * temporary file and handed over by path, and the result is read from a struct, a widget or the
 * pixels of an image. The helpers form a chain, from a valid base template through an edit and a
 * file to a drawn picture. Rejection tests start from that valid template and spoil one thing, so
 * they mean something only while the base itself is accepted. Barcodes are checked by decoding the
 * drawn bars rather than by comparing with a stored picture.
 */
#include "oddfiles.h"
#include "platform/encoding.h"
#include "platform/plugin/mdlseiriken.h"
#include "platform/plugin/ticketfields.h"
#include "platform/plugin/tickettemplate.h"

#include <QComboBox>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

namespace {

using Edit = std::function<void(QJsonObject&)>;

QString sample(const char* name)
{
    // The macro has to be a string literal, because it is joined with the slash at compile time.
    return QStringLiteral(NUBARA_SAMPLE_TICKETS "/") + QLatin1String(name);
}

// Makes a text item whose rect is left, top, width, height, in pixels of the ticket picture.
// Optional keys such as bold, color and align are left out, and a test adds them when it needs
// them.
QJsonObject textItem(const QString& text, QJsonArray rect)
{
    return QJsonObject{{QStringLiteral("type"), QStringLiteral("text")},
                       {QStringLiteral("rect"), rect},
                       {QStringLiteral("text"), text},
                       {QStringLiteral("size"), 16}};
}

// A small valid template: every capability field set to a value of its own.
QJsonObject baseTemplate()
{
    // Different numbers make a mix-up visible: if two fields were swapped while reading, the
    // comparison in capabilitiesReadBack would fail. StopRangeFrom must not pass StopRangeTo, so 9
    // and 10 also keep the template valid.
    const QJsonObject info{{QStringLiteral("PrevWidth"), 120},   {QStringLiteral("PrevHeight"), 60},
                           {QStringLiteral("CanDate"), 1},       {QStringLiteral("CanTime"), 2},
                           {QStringLiteral("CanRouteNo"), 3},    {QStringLiteral("CanStopName"), 4},
                           {QStringLiteral("CanBarcode"), 5},    {QStringLiteral("BarcodeCount"), 6},
                           {QStringLiteral("MaxRouteNo"), 7777}, {QStringLiteral("BarcodeRouteMode"), 8},
                           {QStringLiteral("StopRangeFrom"), 9}, {QStringLiteral("StopRangeTo"), 10},
                           {QStringLiteral("CanCorpSwitch"), 11}};
    // The companies use both accepted forms, a bare name and an object with name and code. The one
    // item prints the stop name, so a drawing with an empty stop leaves the picture white.
    return QJsonObject{
        {QStringLiteral("format"), QStringLiteral("nubara-ticket")},
        {QStringLiteral("version"), 1},
        {QStringLiteral("info"), info},
        {QStringLiteral("comment"), QJsonArray{QStringLiteral("一行目"), QStringLiteral("二行目")}},
        {QStringLiteral("companies"),
         QJsonArray{QStringLiteral("甲交通"), QJsonObject{{QStringLiteral("name"), QStringLiteral("乙バス")},
                                                          {QStringLiteral("code"), QStringLiteral("2")}}}},
        {QStringLiteral("items"), QJsonArray{textItem(QStringLiteral("{stop}"), {4, 4, 112, 24})}}};
}

QByteArray bytesOf(const QJsonObject& o)
{
    return QJsonDocument(o).toJson();
}

// Starts from a fresh base template on each call, so one data row's change can't leak into the
// next.
QByteArray edited(const Edit& edit)
{
    QJsonObject o = baseTemplate();
    edit(o);
    return bytesOf(o);
}

// Changes one key of the object at a path of object keys ("info", "items/0" for arrays).
Edit setAt(const QString& path, const QString& key, const QJsonValue& value)
{
    // Captures path, key and value by copy, since the returned function runs after setAt has
    // ended.
    return [=](QJsonObject& root) {
        // Walks down the path and rebuilds on the way back. A QJsonValue hands out copies, so a
        // changed child has to be stored in its parent again or the change is lost. For "items/0"
        // the root object takes "items", the array takes index 0, and the empty rest then marks
        // the object whose key is changed. It is a std::function because the lambda calls itself.
        std::function<QJsonValue(const QJsonValue&, QStringList)> change =
            [&](const QJsonValue& node, QStringList rest) -> QJsonValue {
            if (rest.isEmpty()) {
                QJsonObject o = node.toObject();
                // An undefined value stands for removal, which lets the same helper build the rows
                // with a missing key.
                if (value.isUndefined())
                    o.remove(key);
                else
                    o.insert(key, value);
                return o;
            }
            const QString head = rest.takeFirst();
            if (node.isArray()) {
                QJsonArray a = node.toArray();
                a[head.toInt()] = change(a[head.toInt()], rest);
                return a;
            }
            QJsonObject o = node.toObject();
            o.insert(head, change(o.value(head), rest));
            return o;
        };
        // An empty path gives an empty list, so the key is changed in the root object itself.
        root = change(root, path.isEmpty() ? QStringList() : path.split(QLatin1Char('/'))).toObject();
    };
}

// Returns the path of the written file, or an empty string when writing fails. The file name is
// fixed, so a second call with the same directory overwrites the first template. The directory
// must outlive the use of the path, because QTemporaryDir deletes its contents when it is
// destroyed.
QString writeTemp(QTemporaryDir& dir, const QByteArray& bytes)
{
    const QString path = dir.filePath(QStringLiteral("t.4SP"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    return path;
}

QImage whiteImage(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// Draws with a fixed date and time and returns the plug-in's result, 1 for drawn and 0 for
// refused. The stop name is passed as CP932 bytes, as the interface takes it. Tests rely on the
// default values: the expected "C7-5D" comes from ticket 7 and position 5, and "D$:/.+12A" from
// route 12.
int draw(const QString& path, QImage& image, const QString& stop, int32_t route = 12, int16_t ticket = 7,
         int16_t position = 5, int16_t company = -1)
{
    return NB4_DrawSeiriken(path, &image, Cp932::encode(stop), QByteArrayLiteral("03-05-2024"),
                            QByteArrayLiteral("14:05:30"), route, ticket, position, company);
}

// Counts the pixels darker than mid grey. QRect's right and bottom are the last column and row
// inside it, hence the <= in both loops. The rectangle has to lie within the image.
int inkIn(const QImage& image, const QRect& rect)
{
    int ink = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            ink += qGray(image.pixel(x, y)) < 128;
    return ink;
}

// Reads an NW-7 symbol back from the bar widths along row y between x0 and x1; empty when there
// is none.
QString decodeNw7(const QImage& image, int y, int x0, int x1)
{
    // A key lists a character's seven elements from left to right, bar and space in turn, with n
    // for narrow and w for wide. For example, "nnnnnww" has its wide elements in the last space
    // and the last bar.
    static const QHash<QString, QChar> table = {
        {QStringLiteral("nnnnnww"), QLatin1Char('0')}, {QStringLiteral("nnnnwwn"), QLatin1Char('1')},
        {QStringLiteral("nnnwnnw"), QLatin1Char('2')}, {QStringLiteral("wwnnnnn"), QLatin1Char('3')},
        {QStringLiteral("nnwnnwn"), QLatin1Char('4')}, {QStringLiteral("wnnnnwn"), QLatin1Char('5')},
        {QStringLiteral("nwnnnnw"), QLatin1Char('6')}, {QStringLiteral("nwnnwnn"), QLatin1Char('7')},
        {QStringLiteral("nwwnnnn"), QLatin1Char('8')}, {QStringLiteral("wnnwnnn"), QLatin1Char('9')},
        {QStringLiteral("nnnwwnn"), QLatin1Char('-')}, {QStringLiteral("nnwwnnn"), QLatin1Char('$')},
        {QStringLiteral("wnnnwnw"), QLatin1Char(':')}, {QStringLiteral("wnwnnnw"), QLatin1Char('/')},
        {QStringLiteral("wnwnwnn"), QLatin1Char('.')}, {QStringLiteral("nnwnwnw"), QLatin1Char('+')},
        {QStringLiteral("nnwwnwn"), QLatin1Char('A')}, {QStringLiteral("nwnwnnw"), QLatin1Char('B')},
        {QStringLiteral("nnnwnww"), QLatin1Char('C')}, {QStringLiteral("nnnwwwn"), QLatin1Char('D')},
    };
    // Lengths of alternating dark and light stretches. The light margin before the first bar is
    // skipped, so even indexes are bars and odd ones are spaces.
    QList<int> runs;
    bool dark = false;
    for (int x = x0; x <= x1; ++x) {
        const bool d = qGray(image.pixel(x, y)) < 128;
        if (runs.isEmpty() && !d)
            continue;
        if (runs.isEmpty() || d != dark)
            runs.append(0);
        dark = d;
        ++runs.last();
    }
    if (!runs.isEmpty() && !dark)
        runs.removeLast(); // the quiet zone after the last bar
    // A character takes seven runs and a gap follows all but the last, so n characters give 8n - 1
    // runs: 15 for a bare start and stop pair, 39 for "C7-5D". Another count is no whole symbol. A
    // row without ink has no runs and ends here as well.
    if (runs.size() < 15 || (runs.size() + 1) % 8 != 0)
        return {};
    const auto [lo, hi] = std::minmax_element(runs.begin(), runs.end());
    // The middle between the thinnest and the thickest run separates the two widths without
    // knowing the template: widths 2 and 4 give 3.0, widths 1 and 2 give 1.5. This works because
    // each character in the table has both narrow and wide elements.
    const double threshold = (*lo + *hi) / 2.0;
    QString text;
    // Steps by eight to pass over the gap at i + 7, which the last character doesn't have.
    for (qsizetype i = 0; i < runs.size(); i += 8) {
        QString key;
        for (qsizetype j = i; j < i + 7; ++j)
            key += runs[j] > threshold ? QLatin1Char('w') : QLatin1Char('n');
        if (i + 7 < runs.size() && runs[i + 7] > threshold)
            return {}; // gaps between characters are narrow
        if (!table.contains(key))
            return {};
        text += table.value(key);
    }
    return text;
}

} // namespace

class TestTicketPlugin : public QObject
{
    Q_OBJECT

  private Q_SLOTS:
    // The numbers of a row stand in the order in which the test collects the struct's fields, so
    // both lists have to be changed together.
    void capabilitiesReadBack_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QList<int>>("fields"); // PrevWidth .. CanCorpSwitch
        QTest::newRow("basic sample")
            << sample("seiriken_basic.4SP") << QList<int>{220, 93, 1, 1, 1, 1, 0, 0, 99999, 0, 0, 0, 0};
        QTest::newRow("barcode sample")
            << sample("seiriken_barcode.4SP") << QList<int>{220, 112, 1, 1, 1, 1, 1, 1, 9999, 1, 1, 999, 1};
        // The empty path tells the test to write the base template to a temporary file and read
        // that instead of a sample.
        QTest::newRow("every field its own")
            << QString() << QList<int>{120, 60, 1, 2, 3, 4, 5, 6, 7777, 8, 9, 10, 11};
    }
    void capabilitiesReadBack()
    {
        QFETCH(QString, path);
        QFETCH(QList<int>, fields);
        QTemporaryDir dir;
        if (path.isEmpty())
            path = writeTemp(dir, bytesOf(baseTemplate()));
        PluginInfo info;
        QCOMPARE(NB4_GetPlgInfo(path, &info), 1);
        const QList<int> got{info.PrevWidth,    info.PrevHeight,       info.CanDate,       info.CanTime,
                             info.CanRouteNo,   info.CanStopName,      info.CanBarcode,    info.BarcodeCount,
                             info.MaxRouteNo,   info.BarcodeRouteMode, info.StopRangeFrom, info.StopRangeTo,
                             info.CanCorpSwitch};
        // The whole list is compared at once, so a failure names the first index that differs.
        QCOMPARE(got, fields);
        QCOMPARE(info.Version, 1);
    }

    void commentAndCompanies()
    {
        QTemporaryDir dir;
        const QString path = writeTemp(dir, bytesOf(baseTemplate()));
        QPlainTextEdit box;
        // The two calls treat existing content differently. The comment replaces the text already
        // in the box, with its lines joined by a line break, while the companies are appended
        // behind the entries already in the list.
        box.setPlainText(QStringLiteral("前の特記事項"));
        QCOMPARE(NB4_SetPlgComment(path, &box), 1);
        QCOMPARE(box.toPlainText(), QStringLiteral("一行目\n二行目"));

        QComboBox list;
        list.addItem(QStringLiteral("既存"));
        // The result is the number of companies added, 2, and not the list's new length, 3.
        QCOMPARE(NB4_SetCorpAddList(path, &list), 2);
        QCOMPARE(list.count(), 3);
        QCOMPARE(list.itemText(0), QStringLiteral("既存"));
        QCOMPARE(list.itemText(1), QStringLiteral("甲交通"));
        QCOMPARE(list.itemText(2), QStringLiteral("乙バス"));
    }

    // Each row is either a file that is no template at all or the base template with one thing
    // wrong. When a new rule is added to the parser, a row made with edited() and setAt() shows
    // that this rule alone causes the refusal.
    void damagedTemplateIsRejected_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QJsonValue gone(QJsonValue::Undefined); // the key is removed
        QTest::newRow("empty file") << QByteArray();
        QTest::newRow("not json") << QByteArray("{\"format\": \"nubara-ticket\",");
        // The length is given because the first byte is zero, which would otherwise end the string
        // at once.
        QTest::newRow("binary") << QByteArray("\x00\xFF\x10\x80", 4);
        QTest::newRow("top level array") << QByteArray("[1, 2]");
        // The brackets are balanced, so the depth is tested and not a syntax error; parsing has to
        // come back with an error.
        QTest::newRow("deep nesting") << (QByteArray(5000, '[') + QByteArray(5000, ']'));
        QTest::newRow("other format") << edited(setAt({}, QStringLiteral("format"), QStringLiteral("zip")));
        QTest::newRow("version 2") << edited(setAt({}, QStringLiteral("version"), 2));
        QTest::newRow("no version") << edited(setAt({}, QStringLiteral("version"), gone));
        QTest::newRow("no info") << edited(setAt({}, QStringLiteral("info"), gone));
        QTest::newRow("info is a list") << edited(setAt({}, QStringLiteral("info"), QJsonArray{1, 2}));
        QTest::newRow("no PrevWidth")
            << edited(setAt(QStringLiteral("info"), QStringLiteral("PrevWidth"), gone));
        QTest::newRow("no CanCorpSwitch")
            << edited(setAt(QStringLiteral("info"), QStringLiteral("CanCorpSwitch"), gone));
        QTest::newRow("width 0") << edited(setAt(QStringLiteral("info"), QStringLiteral("PrevWidth"), 0));
        QTest::newRow("width 2049") << edited(
            setAt(QStringLiteral("info"), QStringLiteral("PrevWidth"), 2049));
        // 1e12 doesn't fit in a 32-bit integer, so the range has to be checked on the JSON number
        // before it is converted.
        QTest::newRow("huge height") << edited(
            setAt(QStringLiteral("info"), QStringLiteral("PrevHeight"), 1e12));
        QTest::newRow("negative height")
            << edited(setAt(QStringLiteral("info"), QStringLiteral("PrevHeight"), -60));
        // Cutting off the fraction would give 120, a valid width, so the value must be refused and
        // not rounded.
        QTest::newRow("fractional width")
            << edited(setAt(QStringLiteral("info"), QStringLiteral("PrevWidth"), 120.5));
        QTest::newRow("width as text")
            << edited(setAt(QStringLiteral("info"), QStringLiteral("PrevWidth"), QStringLiteral("120")));
        // JSON true is not the number 1; flags have to be written as numbers.
        QTest::newRow("CanDate true")
            << edited(setAt(QStringLiteral("info"), QStringLiteral("CanDate"), true));
        QTest::newRow("CanDate null")
            << edited(setAt(QStringLiteral("info"), QStringLiteral("CanDate"), QJsonValue::Null));
        // One above 99999, which the basic sample uses and which is accepted.
        QTest::newRow("route 100000")
            << edited(setAt(QStringLiteral("info"), QStringLiteral("MaxRouteNo"), 100000));
        // The base template's StopRangeTo is 10, so a start of 11 lies behind the end.
        QTest::newRow("stop range reversed")
            << edited(setAt(QStringLiteral("info"), QStringLiteral("StopRangeFrom"), 11));
        QTest::newRow("comment number") << edited(setAt({}, QStringLiteral("comment"), 5));
        QTest::newRow("comment too long")
            << edited(setAt({}, QStringLiteral("comment"), QString(8001, QLatin1Char('x'))));
        QTest::newRow("company number") << edited(setAt({}, QStringLiteral("companies"), QJsonArray{1}));
        QTest::newRow("too many companies") << edited([](QJsonObject& o) {
            QJsonArray a;
            for (int i = 0; i < 65; ++i)
                a.append(QStringLiteral("社%1").arg(i));
            o.insert(QStringLiteral("companies"), a);
        });
        QTest::newRow("no items") << edited(setAt({}, QStringLiteral("items"), gone));
        QTest::newRow("items an object") << edited(setAt({}, QStringLiteral("items"), QJsonObject()));
        // The items themselves are valid, which leaves their number as the reason for the refusal.
        QTest::newRow("257 items") << edited([](QJsonObject& o) {
            QJsonArray a;
            for (int i = 0; i < 257; ++i)
                a.append(textItem(QStringLiteral("x"), {0, 0, 1, 1}));
            o.insert(QStringLiteral("items"), a);
        });
        QTest::newRow("item a number") << edited(setAt({}, QStringLiteral("items"), QJsonArray{3}));
        QTest::newRow("unknown item type")
            << edited(setAt(QStringLiteral("items/0"), QStringLiteral("type"), QStringLiteral("script")));
        QTest::newRow("text without rect")
            << edited(setAt(QStringLiteral("items/0"), QStringLiteral("rect"), gone));
        QTest::newRow("rect of three")
            << edited(setAt(QStringLiteral("items/0"), QStringLiteral("rect"), QJsonArray{1, 2, 3}));
        QTest::newRow("rect far away")
            << edited(setAt(QStringLiteral("items/0"), QStringLiteral("rect"), QJsonArray{0, 0, 99999, 10}));
        QTest::newRow("font size 10000")
            << edited(setAt(QStringLiteral("items/0"), QStringLiteral("size"), 10000));
        QTest::newRow("bold as text")
            << edited(setAt(QStringLiteral("items/0"), QStringLiteral("bold"), QStringLiteral("yes")));
        QTest::newRow("bad colour") << edited(
            setAt(QStringLiteral("items/0"), QStringLiteral("color"), QStringLiteral("red")));
        QTest::newRow("bad align") << edited(
            setAt(QStringLiteral("items/0"), QStringLiteral("align"), QStringLiteral("justify")));
        QTest::newRow("unknown placeholder")
            << edited(setAt(QStringLiteral("items/0"), QStringLiteral("text"), QStringLiteral("{fare}")));
        QTest::newRow("unclosed brace")
            << edited(setAt(QStringLiteral("items/0"), QStringLiteral("text"), QStringLiteral("{stop")));
        // A digit count belongs to numeric placeholders such as {ticket:3}; the stop name is text.
        QTest::newRow("digits on a text")
            << edited(setAt(QStringLiteral("items/0"), QStringLiteral("text"), QStringLiteral("{stop:3}")));
        QTest::newRow("11 digits") << edited(
            setAt(QStringLiteral("items/0"), QStringLiteral("text"), QStringLiteral("{ticket:11}")));
        // The data "A1B" is a proper symbol, so the equal widths are what is wrong: with them,
        // wide and narrow bars could not be told apart.
        QTest::newRow("barcode wide = narrow") << edited([](QJsonObject& o) {
            o.insert(QStringLiteral("items"),
                     QJsonArray{QJsonObject{{QStringLiteral("type"), QStringLiteral("barcode")},
                                            {QStringLiteral("rect"), QJsonArray{0, 0, 100, 20}},
                                            {QStringLiteral("data"), QStringLiteral("A1B")},
                                            {QStringLiteral("narrow"), 2},
                                            {QStringLiteral("wide"), 2}}});
        });
        // Spaces after the closing brace are valid JSON, so the content stays correct and the size
        // alone is over the limit.
        QTest::newRow("file over 256 KiB")
            << (bytesOf(baseTemplate()) + QByteArray(TicketLimits::kMaxFileBytes, ' '));
    }
    // Checks the parser first and then the four plug-in functions with the same bytes. Failure has
    // to be complete: the result is 0 and whatever the caller passed in, be it struct, text box,
    // list or image, shows no trace of the damaged template.
    void damagedTemplateIsRejected()
    {
        QFETCH(QByteArray, bytes);
        QVERIFY(!parseTicketTemplate(bytes).error.isEmpty());
        QVERIFY(!parseTicketTemplate(bytes).ticket);

        QTemporaryDir dir;
        const QString path = writeTemp(dir, bytes);
        PluginInfo info;
        QCOMPARE(NB4_GetPlgInfo(path, &info), 0);
        QCOMPARE(info.PrevWidth, 0);
        QPlainTextEdit box;
        // Text set beforehand shows that a refused template doesn't even clear the box.
        box.setPlainText(QStringLiteral("前"));
        QCOMPARE(NB4_SetPlgComment(path, &box), 0);
        QCOMPARE(box.toPlainText(), QStringLiteral("前"));
        QComboBox list;
        QCOMPARE(NB4_SetCorpAddList(path, &list), 0);
        QCOMPARE(list.count(), 0);
        QImage image = whiteImage(120, 60);
        QCOMPARE(draw(path, image, QStringLiteral("市役所前")), 0);
        QCOMPARE(image, whiteImage(120, 60));
    }

    // The counterpart of the rejection rows. If the base template became invalid, those rows would
    // still pass but would no longer test their own change.
    void baseTemplateIsAccepted()
    {
        const TicketTemplateResult read = parseTicketTemplate(bytesOf(baseTemplate()));
        QVERIFY2(read.ticket, qPrintable(read.error));
    }

    void unusablePathIsRejected_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("empty") << QString();
        QTest::newRow("missing") << QStringLiteral("/nonexistent/t.4SP");
        QTest::newRow("folder") << QStringLiteral(NUBARA_SAMPLE_TICKETS);
        // Reading this device has no end, so the path has to be refused without an attempt to read
        // it whole.
        QTest::newRow("device") << QStringLiteral("/dev/zero");
    }
    void unusablePathIsRejected()
    {
        QFETCH(QString, path);
        PluginInfo info;
        QCOMPARE(NB4_GetPlgInfo(path, &info), 0);
        QImage image = whiteImage(40, 20);
        QCOMPARE(draw(path, image, QStringLiteral("x")), 0);
    }

    // What is no regular file is no plug-in and is never opened; a name in another case is found.
    void pluginLookup_data() { OddFiles::addRows(); }
    void pluginLookup()
    {
        QFETCH(int, kind);
        QFETCH(bool, found);
        QFile source(sample("seiriken_basic.4SP"));
        QVERIFY(source.open(QIODevice::ReadOnly));
        QTemporaryDir dir;
        const QString wanted = dir.filePath(QStringLiteral("Ticket.4SP"));
        // The lookup below uses the wanted name and not the path returned here, which is how a
        // differing case gets tested. An empty return means the file system can't make this kind,
        // and the row is skipped.
        const QString made = OddFiles::make(kind, wanted, source.readAll());
        if (made.isEmpty())
            QSKIP("this system cannot make that kind of file");
        // Set up before the plug-in sees the path and asked after both calls, so it covers the
        // lookup as well as the drawing.
        OddFiles::FifoGuard guard(kind, made);
        PluginInfo info;
        QCOMPARE(NB4_GetPlgInfo(wanted, &info), found ? 1 : 0);
        QImage image = whiteImage(40, 20);
        // The image is smaller than the sample's picture; that is no error, and the drawing is cut
        // to fit.
        QCOMPARE(draw(wanted, image, QStringLiteral("x")), found ? 1 : 0);
        QVERIFY(!guard.finish());
    }

    // The rows share route 1203, ticket 7, position 41 and the time 09:05:30 from the test below;
    // only the pattern, the date and the company vary.
    void placeholders_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("date");
        QTest::addColumn<int>("company");
        QTest::addColumn<QString>("expected");
        const QString us = QStringLiteral("04-01-2007");
        QTest::newRow("numbers") << QStringLiteral("{route}/{ticket}/{position}") << us << -1
                                 << QStringLiteral("1203/7/41");
        // The digit count is a minimum width filled with zeros: 01203, 007 and 41 join to
        // "0120300741". The next row shows that a longer number is kept whole and not cut.
        QTest::newRow("zero filled") << QStringLiteral("{route:5}{ticket:3}{position:2}") << us << -1
                                     << QStringLiteral("0120300741");
        QTest::newRow("too long to fill")
            << QStringLiteral("{route:2}") << us << -1 << QStringLiteral("1203");
        QTest::newRow("texts") << QStringLiteral("{stop} {date} {time}") << us << -1
                               << QStringLiteral("市役所前 04-01-2007 09:05:30");
        // The first part is the month in this form, so 04-01 is the first of April. Without a
        // digit count the leading zero goes, giving 4, while {day:2} keeps 01.
        QTest::newRow("date mm-dd-yyyy")
            << QStringLiteral("{year}年{month}月{day:2}日") << us << -1 << QStringLiteral("2007年4月01日");
        QTest::newRow("date yyyy/mm/dd")
            << QStringLiteral("{year}.{month:2}.{day:2}") << QStringLiteral("2024/03/05") << -1
            << QStringLiteral("2024.03.05");
        // A date that can't be read makes its parts empty; it is not an error and the text around
        // them stays.
        QTest::newRow("date unreadable")
            << QStringLiteral("[{year}{month}]") << QStringLiteral("昨日") << -1 << QStringLiteral("[]");
        QTest::newRow("time parts") << QStringLiteral("{hour}時{minute:2}分{second}") << us << -1
                                    << QStringLiteral("9時05分30");
        QTest::newRow("company chosen")
            << QStringLiteral("{company}({companycode})") << us << 1 << QStringLiteral("乙バス(2)");
        QTest::newRow("no company: the first")
            << QStringLiteral("{company}") << us << -1 << QStringLiteral("甲交通");
        // Index 7 is past the two companies, so the first one is used, as for -1. It has no code,
        // which leaves the brackets empty.
        QTest::newRow("company out of range")
            << QStringLiteral("{company}[{companycode}]") << us << 7 << QStringLiteral("甲交通[]");
        // A doubled brace prints one brace. In "{{{ticket}}}" the first two give "{", the third
        // opens the placeholder, the next "}" closes it and the last two give "}".
        QTest::newRow("escaped braces")
            << QStringLiteral("{{stop}} {{{ticket}}}") << us << -1 << QStringLiteral("{stop} {7}");
    }
    void placeholders()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, date);
        QFETCH(int, company);
        QFETCH(QString, expected);
        // A pattern must pass the check used for templates before its expansion is worth
        // comparing.
        QVERIFY(checkPlaceholders(pattern).isEmpty());
        const TicketValues values{
            QStringLiteral("市役所前"), date, QStringLiteral("09:05:30"), 1203, 7, 41, int16_t(company)};
        const QList<TicketCompany> companies{{QStringLiteral("甲交通"), {}},
                                             {QStringLiteral("乙バス"), QStringLiteral("2")}};
        QCOMPARE(expandPlaceholders(pattern, values, companies), expected);
    }

    void stopNameIsDrawn()
    {
        // The stop name through the bridge draws the same pixels as the literal text.
        QTemporaryDir dir;
        QJsonObject literal = baseTemplate();
        literal.insert(QStringLiteral("items"),
                       QJsonArray{textItem(QStringLiteral("市役所前"), {4, 4, 112, 24})});
        QImage expected = whiteImage(120, 60);
        // Drawn before the next writeTemp call, which replaces this template under the same file
        // name.
        QCOMPARE(draw(writeTemp(dir, bytesOf(literal)), expected, QString()), 1);
        // Makes sure there is text to compare; two white pictures would be equal as well.
        QVERIFY(inkIn(expected, QRect(4, 4, 112, 24)) > 50);

        const QString path = writeTemp(dir, bytesOf(baseTemplate()));
        QImage image = whiteImage(120, 60);
        QCOMPARE(draw(path, image, QStringLiteral("市役所前")), 1);
        QCOMPARE(image, expected);

        // Another stop name must change the picture, which shows that the passed value is used and
        // not a fixed text.
        QImage other = whiteImage(120, 60);
        draw(path, other, QStringLiteral("駅前"));
        QVERIFY(other != expected);
        QImage none = whiteImage(120, 60);
        draw(path, none, QString());
        QCOMPARE(inkIn(none, none.rect()), 0);
    }

    void samplePrintsItsFields()
    {
        QImage image = whiteImage(220, 93);
        QCOMPARE(draw(sample("seiriken_basic.4SP"), image, QStringLiteral("市役所前")), 1);
        // The same ticket without a stop name. The stop's box stays white here, so the ink found
        // there in the first picture comes from the name and not from a frame or a neighbouring
        // field.
        QImage blank = whiteImage(220, 93);
        draw(sample("seiriken_basic.4SP"), blank, QString());
        const QRect stopBox(94, 20, 122, 20);
        QVERIFY(inkIn(image, stopBox) > 40);
        QCOMPARE(inkIn(blank, stopBox), 0);
        QVERIFY(inkIn(image, QRect(8, 25, 76, 45)) > 100); // the big ticket number
    }

    void drawingIsClipped()
    {
        QTemporaryDir dir;
        QJsonObject o = baseTemplate();
        // A black box reaching from -50 to beyond every edge, so whatever area the plug-in allows
        // to be painted ends up black and can be counted.
        o.insert(QStringLiteral("items"),
                 QJsonArray{QJsonObject{{QStringLiteral("type"), QStringLiteral("box")},
                                        {QStringLiteral("rect"), QJsonArray{-50, -50, 4000, 4000}},
                                        {QStringLiteral("fill"), QStringLiteral("#000000")}}});
        const QString path = writeTemp(dir, bytesOf(o));

        QImage larger = whiteImage(200, 100); // template picture is 120 x 60
        QCOMPARE(draw(path, larger, QString()), 1);
        // First the template's area is completely filled with 7200 pixels, then the whole image
        // has the same count, so nothing was painted outside the 120 x 60 picture.
        QCOMPARE(inkIn(larger, QRect(0, 0, 120, 60)), 120 * 60);
        QCOMPARE(inkIn(larger, larger.rect()), 120 * 60);

        QImage smaller = whiteImage(30, 10);
        QCOMPARE(draw(path, smaller, QString()), 1);
        // With an image smaller than the template, the image is the limit: 30 x 10 = 300 pixels.
        QCOMPARE(inkIn(smaller, smaller.rect()), 300);

        // An image without pixels and a null pointer are both answered with 0.
        QImage empty;
        QCOMPARE(draw(path, empty, QString()), 0);
        QCOMPARE(NB4_DrawSeiriken(path, nullptr, {}, {}, {}, 0, 0, 0, 0), 0);
    }

    void barcodeDecodes_data()
    {
        QTest::addColumn<int>("route");
        QTest::addColumn<int>("ticket");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("company");
        QTest::addColumn<QString>("symbol");
        // The symbol is built from the company, four digits of route, three of ticket and three of
        // position between A and B: 1, 0012, 007 and 005 here. With company -1 the first company's
        // digit is printed, so the next row expects the same symbol.
        QTest::newRow("first company") << 12 << 7 << 5 << 0 << QStringLiteral("A10012007005B");
        QTest::newRow("no company selected") << 12 << 7 << 5 << -1 << QStringLiteral("A10012007005B");
        QTest::newRow("third company") << 1203 << 68 << 41 << 2 << QStringLiteral("A31203068041B");
        QTest::newRow("every digit") << 9876 << 543 << 210 << 1 << QStringLiteral("A29876543210B");
    }
    void barcodeDecodes()
    {
        QFETCH(int, route);
        QFETCH(int, ticket);
        QFETCH(int, position);
        QFETCH(int, company);
        QFETCH(QString, symbol);
        QImage image = whiteImage(220, 112);
        QCOMPARE(draw(sample("seiriken_barcode.4SP"), image, QStringLiteral("市役所前"), route,
                      int16_t(ticket), int16_t(position), int16_t(company)),
                 1);
        // Row 86 crosses the bars of this sample, and the columns stop 4 pixels short of the
        // picture's edges on both sides.
        QCOMPARE(decodeNw7(image, 86, 4, 215), symbol);
    }

    void barcodeWidthsFollowTemplate_data()
    {
        QTest::addColumn<int>("narrow");
        QTest::addColumn<int>("wide");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("symbol");
        // The symbol has to fit the 110 pixels of the item's rect. Here the five characters take
        // 20 + 18 + 18 + 18 + 20 = 94 pixels, and four narrow gaps bring that to 102.
        QTest::newRow("2 and 4") << 2 << 4 << QStringLiteral("C{ticket}-{position}D")
                                 << QStringLiteral("C7-5D");
        QTest::newRow("1 and 2, signs")
            << 1 << 2 << QStringLiteral("D$:/.+{route}A") << QStringLiteral("D$:/.+12A");
        // The stop name has no NW-7 characters. Such a symbol can be known only when the values
        // are filled in, so the template is accepted and the drawing succeeds without a barcode.
        QTest::newRow("invalid symbol draws nothing") << 1 << 3 << QStringLiteral("A{stop}B") << QString();
        // Becomes "A7", which starts properly but lacks the closing letter from A to D.
        QTest::newRow("no stop character") << 1 << 3 << QStringLiteral("A{ticket}") << QString();
    }
    void barcodeWidthsFollowTemplate()
    {
        QFETCH(int, narrow);
        QFETCH(int, wide);
        QFETCH(QString, data);
        QFETCH(QString, symbol);
        QJsonObject o = baseTemplate();
        o.insert(QStringLiteral("items"),
                 QJsonArray{QJsonObject{{QStringLiteral("type"), QStringLiteral("barcode")},
                                        {QStringLiteral("rect"), QJsonArray{5, 10, 110, 30}},
                                        {QStringLiteral("data"), data},
                                        {QStringLiteral("narrow"), narrow},
                                        {QStringLiteral("wide"), wide}}});
        QTemporaryDir dir;
        QImage image = whiteImage(120, 60);
        QCOMPARE(draw(writeTemp(dir, bytesOf(o)), image, QStringLiteral("市役所前")), 1);
        // Row 25 lies in the middle of the item, which covers rows 10 to 39.
        QCOMPARE(decodeNw7(image, 25, 0, 119), symbol);
        // The decoder also returns an empty text for bars it can't read, so the ink is counted to
        // prove that nothing was drawn at all.
        if (symbol.isEmpty())
            QCOMPARE(inkIn(image, image.rect()), 0);
    }
};

QTEST_MAIN(TestTicketPlugin)
#include "tst_ticketplugin.moc"
