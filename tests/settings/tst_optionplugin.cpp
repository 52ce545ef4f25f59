// Page 5 of the options dialog: loading a ticket plug-in (SetPlgin), choosing and clearing it.
#include "settings/frmoption.h"
#include "settings/pluginpanel.h"

#include "findcontrol.h"

#include <QCheckBox>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The sample is a fixture with known contents: the tests below count on ten capability lines,
// three companies, remarks that begin with バーコード付き整理券 and a preview of 220 x 112. Changing the
// sample means changing those checks too. NUBARA_SAMPLES has to be a string literal, because it is
// joined to the rest of the path at compile time.
const QString barcodeSample = QStringLiteral(NUBARA_SAMPLES "/tickets/seiriken_barcode.4SP");

// Records what the dialog does to its panel: preview sizes are logged, and companies go into a
// real combo box that the tests can fill beforehand and read back.
class FakePanel : public PluginPanel
{
  public:
    // Tests put an entry in here before loading, which tells appending from clearing: SetPlgin
    // alone adds to the list, while the Command1 button empties it first.
    QComboBox list;
    // One entry per call, in call order, so a test can also prove that a refused plug-in did not
    // resize the preview.
    QList<QSize> sizes;

    QComboBox* companyList() override { return &list; }
    void setPreviewPictureSize(int w, int h) override { sizes.append(QSize(w, h)); }
};

// Copies the texts in list order, so a snapshot taken before a load stays valid when the dialog
// clears or refills the list.
QStringList itemsOf(const QListWidget* list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items.append(list->item(i)->text());
    return items;
}

QStringList itemsOf(const QComboBox* list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items.append(list->itemText(i));
    return items;
}

// A small valid template; info overrides the capabilities of a plain ticket without barcode.
QString writeTemplate(const QTemporaryDir& dir, const QString& name, const QJsonObject& info = {})
{
    // With these defaults SetPlgin produces six capability lines; the barcode fields are present
    // but not shown while CanBarcode is 0.
    QJsonObject capabilities{{QStringLiteral("PrevWidth"), 150},   {QStringLiteral("PrevHeight"), 60},
                             {QStringLiteral("CanDate"), 1},       {QStringLiteral("CanTime"), 1},
                             {QStringLiteral("CanRouteNo"), 1},    {QStringLiteral("CanStopName"), 1},
                             {QStringLiteral("CanBarcode"), 0},    {QStringLiteral("BarcodeCount"), 0},
                             {QStringLiteral("MaxRouteNo"), 0},    {QStringLiteral("BarcodeRouteMode"), 0},
                             {QStringLiteral("StopRangeFrom"), 0}, {QStringLiteral("StopRangeTo"), 0},
                             {QStringLiteral("CanCorpSwitch"), 0}};
    // insert() replaces the value of an existing key, so a test names only what differs:
    // {CanCorpSwitch: 2} keeps the other twelve defaults.
    for (auto it = info.begin(); it != info.end(); ++it)
        capabilities.insert(it.key(), it.value());
    // The two companies are written whatever CanCorpSwitch says, so a test can show that the
    // capability, not the presence of the array, decides whether they reach the panel. The two
    // comment entries come back as one text joined by a line break.
    const QJsonObject root{
        {QStringLiteral("format"), QStringLiteral("nubara-ticket")},
        {QStringLiteral("version"), 1},
        {QStringLiteral("info"), capabilities},
        {QStringLiteral("comment"), QJsonArray{QStringLiteral("一行目"), QStringLiteral("二行目")}},
        {QStringLiteral("companies"), QJsonArray{QStringLiteral("甲交通"), QStringLiteral("乙バス")}},
        {QStringLiteral("items"), QJsonArray{}}};
    const QString path = dir.filePath(name);
    QFile file(path);
    // An empty path tells the caller that writing failed. SetPlgin answers 0 for it, so a test
    // expecting 2 stops at that comparison.
    if (!file.open(QIODevice::WriteOnly))
        return {};
    // The file is closed, and its buffer written out, when the local QFile goes out of scope on
    // return; the caller can load the path at once. It lasts only as long as the caller's
    // QTemporaryDir.
    file.write(QJsonDocument(root).toJson());
    return path;
}

// Writes the bytes unchanged, for contents that writeTemplate cannot produce, such as binary data
// or JSON cut off in the middle. The path is empty on failure here as well.
QString writeBytes(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(bytes);
    return path;
}

// Endings of the yes/no capability lines. Whole lines are compared, so the arrow and the spaces
// count as much as the words.
const QString yes = QStringLiteral("---> 可能");
const QString no = QStringLiteral("---> 不可");

// Answers the file chooser with file (empty: cancelled) and records the error boxes.
struct Chooser
{
    // Read when the dialog asks, not when install() runs, so a test can change the answer between
    // two clicks.
    QString file;
    QStringList errors;

    // Both handlers keep a pointer to this Chooser. It must therefore stay at the same address and
    // alive until the last click of the test.
    void install(frmOption& dialog)
    {
        dialog.dialogs().fileDlg = [this](QWidget*, int, const QByteArray&, const QString&, const QString&) {
            return file;
        };
        // Title and text are joined as "title|text", so one comparison of the list checks both,
        // their order and the number of boxes shown.
        dialog.dialogs().errorBox = [this](QWidget*, const QString& text, const QString& title) {
            errors.append(title + QLatin1Char('|') + text);
        };
    }
};

} // namespace

// Covers two ways in. The first three tests call SetPlgin directly and see its own effects on page
// and panel; chooser() and clearButton() press the real buttons, which add the path field, the
// error box and the clearing of the company list. Each test builds its own dialog, so no state
// passes between rows.
class TestOptionPlugin : public QObject
{
    Q_OBJECT
  private Q_SLOTS:
    void capabilityLines_data();
    void capabilityLines();
    void panelAndRemarks_data();
    void panelAndRemarks();
    void refusedChangesNothing_data();
    void refusedChangesNothing();
    void chooser_data();
    void chooser();
    void clearButton();
};

void TestOptionPlugin::capabilityLines_data()
{
    QTest::addColumn<QJsonObject>("info");
    QTest::addColumn<QStringList>("lines");
    // An empty info leaves the defaults of writeTemplate, giving four printable items, no barcode
    // and no company switching.
    QTest::newRow("no barcode") << QJsonObject{} << QStringList{QStringLiteral("日付の印字 ") + yes,
                                                                QStringLiteral("時刻の印字 ") + yes,
                                                                QStringLiteral("系統番号の印字 ") + yes,
                                                                QStringLiteral("停名の印字 ") + yes,
                                                                QStringLiteral("バーコード印字 ") + no,
                                                                QStringLiteral("社名切り替え:") + no};
    // Separates "equal to 1" from "not zero": the value 2 counts as no for date, route number,
    // stop name and barcode, but as yes for company switching.
    QTest::newRow("values 2")
        << QJsonObject{{QStringLiteral("CanDate"), 2},    {QStringLiteral("CanTime"), 0},
                       {QStringLiteral("CanRouteNo"), 2}, {QStringLiteral("CanStopName"), 2},
                       {QStringLiteral("CanBarcode"), 2}, {QStringLiteral("CanCorpSwitch"), 2}}
        << QStringList{QStringLiteral("日付の印字 ") + no,     QStringLiteral("時刻の印字 ") + no,
                       QStringLiteral("系統番号の印字 ") + no, QStringLiteral("停名の印字 ") + no,
                       QStringLiteral("バーコード印字 ") + no, QStringLiteral("社名切り替え:") + yes};
    // CanBarcode 1 inserts four lines between the barcode line and the company line, making ten.
    // The route range begins at a fixed 1 and ends at MaxRouteNo, here 1 to 9999, whereas the stop
    // range takes both ends from the template.
    QTest::newRow("barcode, sequential")
        << QJsonObject{{QStringLiteral("CanDate"), 0},          {QStringLiteral("CanBarcode"), 1},
                       {QStringLiteral("BarcodeCount"), 2},     {QStringLiteral("MaxRouteNo"), 9999},
                       {QStringLiteral("BarcodeRouteMode"), 1}, {QStringLiteral("StopRangeFrom"), 1},
                       {QStringLiteral("StopRangeTo"), 999},    {QStringLiteral("CanCorpSwitch"), 1}}
        << QStringList{QStringLiteral("日付の印字 ") + no,
                       QStringLiteral("時刻の印字 ") + yes,
                       QStringLiteral("系統番号の印字 ") + yes,
                       QStringLiteral("停名の印字 ") + yes,
                       QStringLiteral("バーコード印字 ") + yes,
                       QStringLiteral("バーコード本数 ---> 2"),
                       QStringLiteral("バーコード系統方式 ---> 連番式"),
                       QStringLiteral("設定可能な系統範囲 ---> 1 \uFF5E 9999"),
                       QStringLiteral("停留所認識範囲 ---> 1 \uFF5E 999"),
                       QStringLiteral("社名切り替え:") + yes};
    // Edge values are printed as they are: a MaxRouteNo of 0 gives the range 1 to 0, a count of 0
    // still has its line, and equal stop limits are written out twice. Mode 2 selects the other
    // route wording.
    QTest::newRow("barcode, route and flag")
        << QJsonObject{{QStringLiteral("CanBarcode"), 1},        {QStringLiteral("BarcodeCount"), 0},
                       {QStringLiteral("MaxRouteNo"), 0},        {QStringLiteral("BarcodeRouteMode"), 2},
                       {QStringLiteral("StopRangeFrom"), 32767}, {QStringLiteral("StopRangeTo"), 32767}}
        << QStringList{QStringLiteral("日付の印字 ") + yes,
                       QStringLiteral("時刻の印字 ") + yes,
                       QStringLiteral("系統番号の印字 ") + yes,
                       QStringLiteral("停名の印字 ") + yes,
                       QStringLiteral("バーコード印字 ") + yes,
                       QStringLiteral("バーコード本数 ---> 0"),
                       QStringLiteral("バーコード系統方式 ---> 系統番号＋往復フラグ"),
                       QStringLiteral("設定可能な系統範囲 ---> 1 \uFF5E 0"),
                       QStringLiteral("停留所認識範囲 ---> 32767 \uFF5E 32767"),
                       QStringLiteral("社名切り替え:") + no};
}

void TestOptionPlugin::capabilityLines()
{
    QFETCH(QJsonObject, info);
    QFETCH(QStringList, lines);
    QTemporaryDir dir;
    // The Japanese file name also checks that a path outside ASCII can be loaded.
    const QString path = writeTemplate(dir, QStringLiteral("テンプレート.4SP"), info);
    frmOption dialog; // no control panel: the page alone is filled
    // This entry is not among the expected lines, so the comparison passes only if SetPlgin
    // empties the list before filling it.
    control<QListWidget>(&dialog, "List1")->addItem(QStringLiteral("前の項目"));
    // 2 is the result for a loaded plug-in; refused ones give 0.
    QCOMPARE(dialog.SetPlgin(path), 2);
    QCOMPARE(itemsOf(control<QListWidget>(&dialog, "List1")), lines);
    QCOMPARE(control<QLineEdit>(&dialog, "txtSeiriPlgDir")->text(),
             QString()); // the caller puts the path there
}

void TestOptionPlugin::panelAndRemarks_data()
{
    QTest::addColumn<int>("corpSwitch");
    QTest::addColumn<QStringList>("companies");
    // The entry already in the company list is expected to survive in every row, because SetPlgin
    // appends and leaves clearing to its caller.
    const QStringList before{QStringLiteral("前の社")};
    const QStringList both{QStringLiteral("前の社"), QStringLiteral("甲交通"), QStringLiteral("乙バス")};
    QTest::newRow("no switching") << 0 << before;
    QTest::newRow("switching 1") << 1 << both;
    QTest::newRow("switching 2") << 2 << both;
}

void TestOptionPlugin::panelAndRemarks()
{
    QFETCH(int, corpSwitch);
    QFETCH(QStringList, companies);
    QTemporaryDir dir;
    // 201 x 77 differs from the default 150 x 60 and has unequal sides, so a fixed size or swapped
    // width and height would be noticed.
    const QString path = writeTemplate(dir, QStringLiteral("t.4SP"),
                                       {{QStringLiteral("CanCorpSwitch"), corpSwitch},
                                        {QStringLiteral("PrevWidth"), 201},
                                        {QStringLiteral("PrevHeight"), 77}});
    frmOption dialog;
    FakePanel panel;
    // The panel has to be set before SetPlgin runs, since the load itself passes on the size and
    // the companies.
    dialog.setPluginPanel(&panel);
    panel.list.addItem(QStringLiteral("前の社"));
    QCOMPARE(dialog.SetPlgin(path), 2);
    // Comparing the whole list also proves that the size was set exactly once.
    QCOMPARE(panel.sizes, QList<QSize>{QSize(201, 77)});
    QCOMPARE(itemsOf(&panel.list), companies);
    QCOMPARE(control<QPlainTextEdit>(&dialog, "txtPlginComment")->toPlainText(),
             QStringLiteral("一行目\n二行目"));
}

void TestOptionPlugin::refusedChangesNothing_data()
{
    // Rows name a kind of file rather than a path, because the temporary directory exists only
    // while the test function runs. The empty kind leaves the path empty.
    QTest::addColumn<QString>("kind");
    QTest::newRow("empty path") << QString();
    QTest::newRow("missing file") << QStringLiteral("missing");
    QTest::newRow("not JSON") << QStringLiteral("bytes");
    QTest::newRow("wrong format") << QStringLiteral("format");
    QTest::newRow("capability out of range") << QStringLiteral("range");
}

void TestOptionPlugin::refusedChangesNothing()
{
    QFETCH(QString, kind);
    QTemporaryDir dir;
    QString path;
    if (kind == QStringLiteral("missing"))
        path = dir.filePath(QStringLiteral("無い.4SP"));
    else if (kind == QStringLiteral("bytes"))
        path = writeBytes(dir, QStringLiteral("b.4SP"), QByteArray("MZ\x90\x00\x03", 5));
    else if (kind == QStringLiteral("format"))
        path = writeBytes(dir, QStringLiteral("f.4SP"),
                          R"({"format":"other","version":1,"info":{},"items":[]})");
    else if (kind == QStringLiteral("range"))
        path = writeTemplate(dir, QStringLiteral("r.4SP"), {{QStringLiteral("PrevWidth"), 0}});

    frmOption dialog;
    FakePanel panel;
    dialog.setPluginPanel(&panel);
    // A good plug-in is loaded first, so that a refused one has lines, remarks and companies it
    // could damage.
    QCOMPARE(dialog.SetPlgin(barcodeSample), 2);
    const QStringList lines = itemsOf(control<QListWidget>(&dialog, "List1"));
    const QString remarks = control<QPlainTextEdit>(&dialog, "txtPlginComment")->toPlainText();
    const QStringList companies = itemsOf(&panel.list);
    // Makes sure the snapshots are filled; otherwise "unchanged" could be met by comparing empty
    // lists.
    QCOMPARE(lines.size(), 10);
    QCOMPARE(companies.size(), 3);

    QCOMPARE(dialog.SetPlgin(path), 0);
    QCOMPARE(itemsOf(control<QListWidget>(&dialog, "List1")), lines);
    QCOMPARE(control<QPlainTextEdit>(&dialog, "txtPlginComment")->toPlainText(), remarks);
    // SetPlgin leaves the companies alone when it refuses a file. This differs from the button,
    // which has already emptied the list by the time the load fails.
    QCOMPARE(itemsOf(&panel.list), companies);
    // Still the single call made by the sample.
    QCOMPARE(panel.sizes.size(), 1);
}

void TestOptionPlugin::chooser_data()
{
    // The sample's path is fixed and can be the answer itself; "rejected" is a marker that the
    // test exchanges for a file in its own directory.
    QTest::addColumn<QString>("answer");
    QTest::newRow("cancelled") << QString();
    QTest::newRow("rejected") << QStringLiteral("rejected");
    QTest::newRow("barcode sample") << barcodeSample;
}

void TestOptionPlugin::chooser()
{
    QFETCH(QString, answer);
    QTemporaryDir dir;
    const QString basic = writeTemplate(dir, QStringLiteral("基本.4SP"));
    const QString rejected = writeBytes(dir, QStringLiteral("壊れ.4SP"), "{\"format\":");
    frmOption dialog;
    FakePanel panel;
    Chooser chooser;
    chooser.install(dialog);
    dialog.setPluginPanel(&panel);
    control<QCheckBox>(&dialog, "chkUseSeiriPrev")->click();

    // A plug-in without company switching leaves the company list empty.
    panel.list.addItem(QStringLiteral("古い社"));
    // The first load gives every row the same starting state, a plain ticket with six lines,
    // against which the second click is judged.
    chooser.file = basic;
    control<QPushButton>(&dialog, "Command1")->click();
    QCOMPARE(control<QLineEdit>(&dialog, "txtSeiriPlgDir")->text(), basic);
    QCOMPARE(panel.list.count(), 0);
    QCOMPARE(control<QListWidget>(&dialog, "List1")->count(), 6);
    const QStringList lines = itemsOf(control<QListWidget>(&dialog, "List1"));
    // Marks the list for the second click: the entry stays after a cancelled chooser and is gone
    // after either chosen file.
    panel.list.addItem(QStringLiteral("前の社"));

    chooser.file = answer == QStringLiteral("rejected") ? rejected : answer;
    control<QPushButton>(&dialog, "Command1")->click();
    // Cancelling must come before any change, so even the company list keeps its entry.
    if (answer.isEmpty()) {
        QCOMPARE(control<QLineEdit>(&dialog, "txtSeiriPlgDir")->text(), basic);
        QCOMPARE(itemsOf(control<QListWidget>(&dialog, "List1")), lines);
        QCOMPARE(control<QPlainTextEdit>(&dialog, "txtPlginComment")->toPlainText(),
                 QStringLiteral("一行目\n二行目"));
        QCOMPARE(itemsOf(&panel.list), QStringList{QStringLiteral("前の社")});
        QCOMPARE(chooser.errors, QStringList());
    } else if (answer == QStringLiteral("rejected")) {
        QCOMPARE(chooser.errors,
                 QStringList{QStringLiteral(
                     "プラグインロードエラー|指定したファイルはプラグインでないか、内容が不正です")});
        QCOMPARE(control<QLineEdit>(&dialog, "txtSeiriPlgDir")->text(), basic);
        QCOMPARE(itemsOf(control<QListWidget>(&dialog, "List1")), lines);
        QCOMPARE(control<QPlainTextEdit>(&dialog, "txtPlginComment")->toPlainText(),
                 QStringLiteral("一行目\n二行目"));
        // The list is cleared once a file is chosen and before it is known to be valid, so a
        // rejected file leaves it empty while path, lines and remarks still show the previous
        // plug-in.
        QCOMPARE(panel.list.count(), 0);
        QCOMPARE(panel.sizes, QList<QSize>{QSize(150, 60)});
    } else {
        QCOMPARE(chooser.errors, QStringList());
        QCOMPARE(control<QLineEdit>(&dialog, "txtSeiriPlgDir")->text(), barcodeSample);
        QCOMPARE(control<QListWidget>(&dialog, "List1")->count(), 10);
        QVERIFY(control<QPlainTextEdit>(&dialog, "txtPlginComment")
                    ->toPlainText()
                    .startsWith(QStringLiteral("バーコード付き整理券")));
        // Exactly the sample's three companies: the marker entry was cleared before the new names
        // were appended.
        QCOMPARE(itemsOf(&panel.list),
                 (QStringList{QStringLiteral("ヌバラ交通"), QStringLiteral("みどり台バス"),
                              QStringLiteral("さくら観光自動車")}));
        // One size per successful load, in order: first the plain ticket, then the sample.
        QCOMPARE(panel.sizes, (QList<QSize>{QSize(150, 60), QSize(220, 112)}));
    }
}

void TestOptionPlugin::clearButton()
{
    frmOption dialog;
    FakePanel panel;
    Chooser chooser;
    chooser.install(dialog);
    dialog.setPluginPanel(&panel);
    control<QCheckBox>(&dialog, "chkUseSeiriPrev")->click();
    chooser.file = barcodeSample;
    control<QPushButton>(&dialog, "Command1")->click();
    QCOMPARE(control<QListWidget>(&dialog, "List1")->count(), 10);
    // Command11 empties the three fields on the page only. The panel keeps the sample's three
    // companies and gets no further size, as the last two checks show.
    control<QPushButton>(&dialog, "Command11")->click();
    QCOMPARE(control<QLineEdit>(&dialog, "txtSeiriPlgDir")->text(), QString());
    QCOMPARE(control<QListWidget>(&dialog, "List1")->count(), 0);
    QCOMPARE(control<QPlainTextEdit>(&dialog, "txtPlginComment")->toPlainText(), QString());
    QCOMPARE(panel.list.count(), 3);
    QCOMPARE(panel.sizes, QList<QSize>{QSize(220, 112)});
}

QTEST_MAIN(TestOptionPlugin)
#include "tst_optionplugin.moc"
