// The messages of the file readers and the feed import, each made by a real call, in Japanese (the
// texts of the code) and in English (the catalog).
#include "messagecases.h"

#include "platform/uilanguage.h"

#include <QCoreApplication>
#include <QTest>

namespace {

// Finds a case by its name with a linear search over MessageCases::all() and calls its make(), so
// the text comes from code run at that moment, in whatever language the application then uses. The
// expected lists rely on this: the same name gives the Japanese text in one test and the English
// one in the other. If two cases had the same name, the first would win and the second would never
// be compared.
QString made(const char* name)
{
    for (const MessageCases::Case& c : MessageCases::all())
        if (qstrcmp(name, c.name) == 0)
            return c.make();
    // A name that matches nothing is a mistake in the lists below, not a wrong message, so it ends
    // the whole program instead of failing one row. A case renamed in MessageCases must therefore
    // be renamed in both lists too.
    qFatal("no message case %s", name);
}

} // namespace

// Qt Test runs the private slots in the order they are declared and calls a slot ending in _data
// once before the test it belongs to. The order matters here: inEnglish_data changes the language
// of the whole application and nothing changes it back, so a test that expects Japanese has to
// stand before it.
class TestMessages : public QObject
{
    Q_OBJECT

  private Q_SLOTS:
    // Guards against a case that nobody gave texts. The tests below walk their own rows, not
    // MessageCases::all(), so a new case without a row would go unnoticed but for this count. Each
    // list has 79 rows; when a case is added, add a row to both lists and then raise the number.
    void everyCaseHasItsTexts() { QCOMPARE(MessageCases::all().size(), 79); }

    // One row for each case: the tag is the name that made() looks up, and the column holds the
    // complete message. The two lists keep the same tags in the same order, which makes a row that
    // is absent from one of them easy to spot.
    void inJapanese_data()
    {
        QTest::addColumn<QString>("expected");
        QTest::newRow("csv after quote") << QStringLiteral("2 行目: 閉じる引用符の後に文字があります");
        QTest::newRow("csv code page") << QStringLiteral("2 行目: 停留所名をコードページ 932 で書けません");
        QTest::newRow("csv fares") << QStringLiteral("1 行目: 運賃が 150 を超えます");
        QTest::newRow("csv field") << QStringLiteral(
            "1 行目: 2 番目の欄「x」は -32768 から 32767 までの整数ではありません");
        QTest::newRow("csv long name") << QStringLiteral("1 行目: 停留所名が 65535 バイトを超えます");
        QTest::newRow("csv quote") << QStringLiteral("2 行目: 引用符で始まる欄が閉じていません");
        QTest::newRow("csv stops") << QStringLiteral("302 行目: 停留所が 301 を超えます");
        QTest::newRow("fare no column") << QStringLiteral("整理券番号 0 には運賃の列がありません");
        QTest::newRow("fare no stop") << QStringLiteral("停留所「終点」はありません");
        // Unlike the row before it, this message names the stop the search started from. It is
        // about the order along the route, so it says no more than that "駅前" is not found after
        // stop 1.
        QTest::newRow("fare no stop after") << QStringLiteral("停留所 1 より後に「駅前」はありません");
        QTest::newRow("fare order") << QStringLiteral("降車は乗車より後の停留所です");
        QTest::newRow("fare sources basis")
            << QStringLiteral("2 行目: basis「guess」は rule, flat, ride, none のどれでもありません");
        QTest::newRow("fare sources fields") << QStringLiteral("2 行目: 欄が 3 あります（9 つのはずです）");
        QTest::newRow("fare sources header") << QStringLiteral(
            "1 行目: "
            "見出し「stop,ticket,basis,fare_id,price,line,route_id,origin_id,destination_id」がありません");
        QTest::newRow("fare sources stop") << QStringLiteral("2 行目: 停留所と整理券番号がありません");
        QTest::newRow("feed after quote") << QStringLiteral("routes.txt:2: 閉じる引用符の後に文字があります");
        // Two lines are named: the message begins with the line of the repeat, 4, and ends with
        // the line where S1 first stood, 2. The "appears twice" messages give just the line of the
        // repeat.
        QTest::newRow("feed already")
            << QStringLiteral("stops.txt:4: stop_id「S1」はすでに 2 行目にあります");
        QTest::newRow("feed cancelled") << QStringLiteral("読み込みを中止しました");
        QTest::newRow("feed empty") << QStringLiteral("stops.txt:2: stop_id が空です");
        QTest::newRow("feed fare twice")
            << QStringLiteral("fare_attributes.txt:3: fare_id「F100」が 2 度あります");
        QTest::newRow("feed fields") << QStringLiteral("routes.txt:2: 欄が 3 あります（見出しは 2）");
        QTest::newRow("feed folder file not regular")
            << QStringLiteral("stops.txt: 通常のファイルではありません");
        // 16777216 is 16 * 1024 * 1024. The limit is on one record in bytes, not in characters,
        // and the line given is the one of that record.
        QTest::newRow("feed long record")
            << QStringLiteral("stops.txt:2: 16777216 バイトを超える行があります");
        QTest::newRow("feed missing fare rules") << QStringLiteral("fare_rules.txt: フィードにありません");
        QTest::newRow("feed missing file") << QStringLiteral("stops.txt: フィードにありません");
        QTest::newRow("feed no column") << QStringLiteral("stop_times.txt:1: 列 stop_sequence がありません");
        QTest::newRow("feed no header") << QStringLiteral("routes.txt:1: 見出しの行がありません");
        // The comparison is of whole strings, so the case has to return the literal DIR before the
        // file name, whatever folder it really used. A real path in the text would make this row
        // fail.
        QTest::newRow("feed no such file")
            << QStringLiteral("DIR/nothing.zip: そのようなファイルもフォルダーもありません");
        QTest::newRow("feed not a zip")
            << QStringLiteral("text.zip: zip ファイルではありません (zip の形式ではありません)");
        QTest::newRow("feed not in fares")
            << QStringLiteral("fare_rules.txt:2: fare_id「F9」は fare_attributes.txt にありません");
        QTest::newRow("feed not in routes")
            << QStringLiteral("trips.txt:3: route_id「Q」は routes.txt にありません");
        QTest::newRow("feed not in stops")
            << QStringLiteral("stop_times.txt:2: stop_id「S9」は stops.txt にありません");
        QTest::newRow("feed not in trips")
            << QStringLiteral("stop_times.txt:2: trip_id「T9」は trips.txt にありません");
        QTest::newRow("feed not utf-8") << QStringLiteral("stops.txt: UTF-8 のテキストではありません");
        QTest::newRow("feed parent") << QStringLiteral(
            "stops.txt:4: parent_station「X」はこのファイルのほかの停留所ではありません");
        QTest::newRow("feed price") << QStringLiteral(
            "fare_attributes.txt:2: price「cheap」は金額ではありません");
        QTest::newRow("feed quote") << QStringLiteral("routes.txt:3: 引用符で始まる欄が閉じていません");
        QTest::newRow("feed route twice") << QStringLiteral("routes.txt:3: route_id「R」が 2 度あります");
        QTest::newRow("feed sequence")
            << QStringLiteral("stop_times.txt:2: stop_sequence「x」は 0 以上の整数ではありません");
        QTest::newRow("feed sequence twice")
            << QStringLiteral("stop_times.txt:4: 便「T1」の stop_sequence 1 が 2 度あります");
        QTest::newRow("feed sequence twice in a row")
            << QStringLiteral("stop_times.txt:3: 便「T1」の stop_sequence 1 が 2 度あります");
        QTest::newRow("feed translations")
            << QStringLiteral("translations.txt:2: record_id も field_value もありません");
        QTest::newRow("feed trip twice") << QStringLiteral("trips.txt:3: trip_id「T1」が 2 度あります");
        QTest::newRow("feed zip data")
            << QStringLiteral("zip: zip ファイルではありません (zip の形式ではありません)");
        // The name quoted first is the one after replacement, followed by each change made to it.
        // The ligature becomes two letters. The character 𠮷 lies outside the Basic Multilingual
        // Plane, so a QString holds it as two code units, yet it has to come out as a single "？";
        // replacing unit by unit would give two.
        QTest::newRow("import code page names")
            << QStringLiteral("停留所 2「fi市役所？」: \"ﬁ\" -> \"fi\", \"𠮷\" -> \"？\"");
        QTest::newRow("import conflict")
            << QStringLiteral("fare_rules.txt: 2 行目と 3 行目で 停留所 1「停留所1」（ゾーン「A」） から "
                              "停留所 2「停留所2」（ゾーン「B」） への運賃が違います: 2 行目を使いました");
        QTest::newRow("import long name")
            << QStringLiteral("stops.txt:4: 停留所「S2」の名前が 65535 バイトを超えます");
        QTest::newRow("import loop by distance") << QStringLiteral(
            "fare_rules.txt: ゾーン「A」からゾーン「B」への運賃が複数あります（100 （4 行目）, 200 （3 "
            "行目））: 乗車距離（shape_dist_traveled）の短い順に安い運賃を当てました（停留所 1-2: 100; "
            "停留所 8-9: 100; 停留所 10-11: 100; 停留所 5-7: 200; 停留所 8-11: 200; 停留所 5-9: 200; ほか "
            "4）");
        QTest::newRow("import loop by stops") << QStringLiteral(
            "fare_rules.txt: ゾーン「A」からゾーン「B」への運賃が複数あります（100 （4 行目）, 200 （3 "
            "行目））: 乗車の停留所数の少ない順に安い運賃を当てました（停留所 1-2: 100; 停留所 8-9: 100; "
            "停留所 10-11: 100; 停留所 5-7: 200; 停留所 8-11: 200; 停留所 5-9: 200; ほか 4）");
        // Eight stops in zones Z0 to Z7 give 8 * 7 / 2 = 28 pairs in travel order. The pair 1 to 2
        // is not reported, which leaves 27 without a rule. The first 20 get a line each: 6 from
        // stop 1, 6 from stop 2, 5 from stop 3 and 3 from stop 4. The last line counts the other
        // 7, beginning with 4 to 8. Lines are joined by a newline with none at the end.
        QTest::newRow("import missing pairs") << QStringLiteral(
            "停留所 1「停留所1」（ゾーン「Z0」） から 停留所 3「停留所3」（ゾーン「Z2」） "
            "への運賃規則がありません: 運賃 0\n停留所 1「停留所1」（ゾーン「Z0」） から 停留所 "
            "4「停留所4」（ゾーン「Z3」） への運賃規則がありません: 運賃 0\n停留所 "
            "1「停留所1」（ゾーン「Z0」） から 停留所 5「停留所5」（ゾーン「Z4」） への運賃規則がありません: "
            "運賃 0\n停留所 1「停留所1」（ゾーン「Z0」） から 停留所 6「停留所6」（ゾーン「Z5」） "
            "への運賃規則がありません: 運賃 0\n停留所 1「停留所1」（ゾーン「Z0」） から 停留所 "
            "7「停留所7」（ゾーン「Z6」） への運賃規則がありません: 運賃 0\n停留所 "
            "1「停留所1」（ゾーン「Z0」） から 停留所 8「停留所8」（ゾーン「Z7」） への運賃規則がありません: "
            "運賃 0\n停留所 2「停留所2」（ゾーン「Z1」） から 停留所 3「停留所3」（ゾーン「Z2」） "
            "への運賃規則がありません: 運賃 0\n停留所 2「停留所2」（ゾーン「Z1」） から 停留所 "
            "4「停留所4」（ゾーン「Z3」） への運賃規則がありません: 運賃 0\n停留所 "
            "2「停留所2」（ゾーン「Z1」） から 停留所 5「停留所5」（ゾーン「Z4」） への運賃規則がありません: "
            "運賃 0\n停留所 2「停留所2」（ゾーン「Z1」） から 停留所 6「停留所6」（ゾーン「Z5」） "
            "への運賃規則がありません: 運賃 0\n停留所 2「停留所2」（ゾーン「Z1」） から 停留所 "
            "7「停留所7」（ゾーン「Z6」） への運賃規則がありません: 運賃 0\n停留所 "
            "2「停留所2」（ゾーン「Z1」） から 停留所 8「停留所8」（ゾーン「Z7」） への運賃規則がありません: "
            "運賃 0\n停留所 3「停留所3」（ゾーン「Z2」） から 停留所 4「停留所4」（ゾーン「Z3」） "
            "への運賃規則がありません: 運賃 0\n停留所 3「停留所3」（ゾーン「Z2」） から 停留所 "
            "5「停留所5」（ゾーン「Z4」） への運賃規則がありません: 運賃 0\n停留所 "
            "3「停留所3」（ゾーン「Z2」） から 停留所 6「停留所6」（ゾーン「Z5」） への運賃規則がありません: "
            "運賃 0\n停留所 3「停留所3」（ゾーン「Z2」） から 停留所 7「停留所7」（ゾーン「Z6」） "
            "への運賃規則がありません: 運賃 0\n停留所 3「停留所3」（ゾーン「Z2」） から 停留所 "
            "8「停留所8」（ゾーン「Z7」） への運賃規則がありません: 運賃 0\n停留所 "
            "4「停留所4」（ゾーン「Z3」） から 停留所 5「停留所5」（ゾーン「Z4」） への運賃規則がありません: "
            "運賃 0\n停留所 4「停留所4」（ゾーン「Z3」） から 停留所 6「停留所6」（ゾーン「Z5」） "
            "への運賃規則がありません: 運賃 0\n停留所 4「停留所4」（ゾーン「Z3」） から 停留所 "
            "7「停留所7」（ゾーン「Z6」） への運賃規則がありません: 運賃 0\n運賃規則のないゾーンの組がほかに "
            "7 あります: 運賃 0");
        QTest::newRow("import no route") << QStringLiteral("系統「Q」はフィードにありません");
        QTest::newRow("import no rule")
            << QStringLiteral("停留所 1「停留所1」（ゾーン「A」） から 停留所 2「停留所2」（ゾーン「B」） "
                              "への運賃規則がありません: 運賃 0");
        QTest::newRow("import no trip") << QStringLiteral("便「T9」は系統「R」の便ではありません");
        // Not the same failure as "import no route", though both use the name Q: there the feed
        // does not have the route, here the route is found and has no trips.
        QTest::newRow("import no trips") << QStringLiteral("系統「Q」には便がありません");
        QTest::newRow("import one stop") << QStringLiteral("便「T1」の停留所が 2 つ未満です");
        // The counterpart of "import no rule": the pair without a rule does not get fare 0,
        // because the route has one single fare, F100, which is used in its place. The text names
        // the line of fare_rules.txt it came from.
        QTest::newRow("import only fare")
            << QStringLiteral("運賃規則のないゾーンの組 1 には、系統のただ一つの運賃（fare_rules.txt:2 の "
                              "fare_id「F100」）を使いました");
        // 100.5 is well below 32767, so it is the fraction that is refused here, not the size. The
        // price is reported as written and is not rounded.
        QTest::newRow("import price") << QStringLiteral(
            "fare_attributes.txt:2: fare_id「F100」の運賃 100.5 は 32767 までの整数ではありません");
        // 80 numbers are more than the 70 the board shows at once. The remark in brackets, that
        // sharing numbers may help, belongs to this case; "import ticket numbers shared" has the
        // same 80 and 70 without it, since the advice would be of no use there.
        QTest::newRow("import ticket numbers")
            << QStringLiteral("この系統は整理券番号を 80 使います。運賃表示器に一度に出せるのは 70 "
                              "までです（整理券番号の共用で減らせることがあります）");
        // Two limits are passed at once, so two messages come out, joined by a newline: 160 is
        // above the 70 shown at once and above the 150 fare columns. The second names the first
        // stop affected, 151.
        QTest::newRow("import ticket numbers beyond 150")
            << QStringLiteral("この系統は整理券番号を 160 使います。運賃表示器に一度に出せるのは 70 "
                              "までです（整理券番号の共用で減らせることがあります）\n整理券番号 150 "
                              "を超える番号（停留所 151「停留所151」 から）には運賃の列がありません");
        QTest::newRow("import ticket numbers shared")
            << QStringLiteral("この系統は整理券番号を 80 使います。運賃表示器に一度に出せるのは 70 までです");
        QTest::newRow("import too many stops")
            << QStringLiteral("便「T1」の停留所は 302 あります。運賃データに書けるのは 301 までです");
        QTest::newRow("route name header")
            << QStringLiteral("1 行目: 見出し「route_name,headsign」がありません");
        QTest::newRow("timetable arrival")
            << QStringLiteral("2 行目: 到着 08:03:00 が行 1 の出発 08:05:00 より前です");
        QTest::newRow("timetable date")
            << QStringLiteral("2 行目: 日付「2024-04-01」が YYYYMMDD ではありません");
        QTest::newRow("timetable days")
            << QStringLiteral("2 行目: 曜日「11x」が 0 か 1 の 7 桁ではありません");
        QTest::newRow("timetable departure")
            << QStringLiteral("1 行目: 出発 07:00:00 が到着 07:05:00 より前です");
        QTest::newRow("timetable fields")
            << QStringLiteral("1 行目: 欄が 2 あります（行,到着,出発の 3 つのはずです）");
        // A higher version number has its own message, so a file of version 9 is not simply
        // reported as having a wrong first line, as "timetable version" does.
        QTest::newRow("timetable newer")
            << QStringLiteral("1 行目: ファイルの版 9 はこのプログラムが読める版（2）より新しいです");
        QTest::newRow("timetable order") << QStringLiteral("2 行目: 行 2 が行 3 の後に来ていません");
        QTest::newRow("timetable quote") << QStringLiteral("1 行目: 引用符で始まる欄が閉じていません");
        QTest::newRow("timetable row")
            << QStringLiteral("1 行目: 行「x」は 1 から 301 までの整数ではありません");
        QTest::newRow("timetable row before trip")
            << QStringLiteral("2 行目: 最初の trip の行より前に行があります");
        QTest::newRow("timetable row fields") << QStringLiteral(
            "3 行目: 欄が 3 あります（行,到着,出発,stop_sequence,stop_id の 5 つのはずです）");
        QTest::newRow("timetable size") << QStringLiteral("ファイルが 8388608 バイトを超えます");
        QTest::newRow("timetable stop_sequence")
            << QStringLiteral("3 行目: stop_sequence「x」は整数ではありません");
        QTest::newRow("timetable time")
            << QStringLiteral("2 行目: 時刻「8:61:00」が HH:MM:SS ではありません");
        QTest::newRow("timetable trip fields") << QStringLiteral(
            "2 行目: 欄が 2 あります（trip,trip_id,service_id,days,start_date,end_date の 6 つのはずです）");
        // The line given is that of the trip itself, 2, not the place where the rows were
        // expected.
        QTest::newRow("timetable trip without rows") << QStringLiteral("2 行目: 便「T1」に行がありません");
        QTest::newRow("timetable version")
            << QStringLiteral("1 行目: 最初の行が「nubara-timetable,2」ではありません");
    }
    // Runs once for each row above. No catalog is installed at this point, so the texts are the
    // ones written in the code.
    void inJapanese()
    {
        QFETCH(QString, expected);
        QCOMPARE(made(QTest::currentDataTag()), expected);
    }

    // The same tags again, with the texts from the catalog. Names that come from the input, such
    // as "終点" or "停留所1", stay Japanese: the catalog translates the messages, not the data.
    void inEnglish_data()
    {
        // Done here and not in the test itself, so that it happens once, before the first English
        // row is made. If it fails, QVERIFY2 returns before any row is added, and the failure
        // names the catalog instead of showing 79 wrong texts. The application object can be
        // dereferenced because the main function made by the macro below creates it before any
        // slot runs.
        QVERIFY2(UiLanguage::install(*QCoreApplication::instance(), QStringLiteral("en")),
                 "the English catalog");
        QTest::addColumn<QString>("expected");
        QTest::newRow("csv after quote") << QStringLiteral("line 2: text after a closing quote");
        QTest::newRow("csv code page")
            << QStringLiteral("line 2: the stop name cannot be written in code page 932");
        QTest::newRow("csv fares") << QStringLiteral("line 1: more than 150 fares");
        QTest::newRow("csv field") << QStringLiteral(
            "line 1: field 2 (\"x\") is no whole number from -32768 to 32767");
        QTest::newRow("csv long name") << QStringLiteral("line 1: the stop name is longer than 65535 bytes");
        QTest::newRow("csv quote") << QStringLiteral("line 2: a quoted field is not closed");
        QTest::newRow("csv stops") << QStringLiteral("line 302: more than 301 stops");
        QTest::newRow("fare no column") << QStringLiteral("ticket number 0 has no fare column");
        QTest::newRow("fare no stop") << QStringLiteral("no stop \"終点\"");
        QTest::newRow("fare no stop after") << QStringLiteral("no stop \"駅前\" after stop 1");
        QTest::newRow("fare order") << QStringLiteral("the alighting stop must come after the boarding stop");
        QTest::newRow("fare sources basis")
            << QStringLiteral("line 2: basis \"guess\" is none of rule, flat, ride, none");
        QTest::newRow("fare sources fields") << QStringLiteral("line 2: 3 fields where there are 9");
        QTest::newRow("fare sources header") << QStringLiteral(
            "line 1: no header \"stop,ticket,basis,fare_id,price,line,route_id,origin_id,destination_id\"");
        QTest::newRow("fare sources stop") << QStringLiteral("line 2: no stop and ticket number");
        QTest::newRow("feed after quote") << QStringLiteral("routes.txt:2: text after a closing quote");
        QTest::newRow("feed already") << QStringLiteral("stops.txt:4: stop_id \"S1\" is already on line 2");
        QTest::newRow("feed cancelled") << QStringLiteral("cancelled");
        QTest::newRow("feed empty") << QStringLiteral("stops.txt:2: stop_id is empty");
        QTest::newRow("feed fare twice")
            << QStringLiteral("fare_attributes.txt:3: fare_id \"F100\" appears twice");
        QTest::newRow("feed fields") << QStringLiteral("routes.txt:2: 3 fields where the header has 2");
        QTest::newRow("feed folder file not regular") << QStringLiteral("stops.txt: not a regular file");
        QTest::newRow("feed long record")
            << QStringLiteral("stops.txt:2: a record longer than 16777216 bytes");
        QTest::newRow("feed missing fare rules") << QStringLiteral("fare_rules.txt: missing from the feed");
        QTest::newRow("feed missing file") << QStringLiteral("stops.txt: missing from the feed");
        QTest::newRow("feed no column") << QStringLiteral("stop_times.txt:1: no column stop_sequence");
        QTest::newRow("feed no header") << QStringLiteral("routes.txt:1: no header line");
        QTest::newRow("feed no such file") << QStringLiteral("DIR/nothing.zip: no such file or folder");
        QTest::newRow("feed not a zip") << QStringLiteral("text.zip: not a zip file (Not a zip archive)");
        QTest::newRow("feed not in fares")
            << QStringLiteral("fare_rules.txt:2: fare_id \"F9\" is not in fare_attributes.txt");
        QTest::newRow("feed not in routes")
            << QStringLiteral("trips.txt:3: route_id \"Q\" is not in routes.txt");
        QTest::newRow("feed not in stops")
            << QStringLiteral("stop_times.txt:2: stop_id \"S9\" is not in stops.txt");
        QTest::newRow("feed not in trips")
            << QStringLiteral("stop_times.txt:2: trip_id \"T9\" is not in trips.txt");
        QTest::newRow("feed not utf-8") << QStringLiteral("stops.txt: not UTF-8 text");
        QTest::newRow("feed parent") << QStringLiteral(
            "stops.txt:4: parent_station \"X\" is no other stop of the file");
        QTest::newRow("feed price") << QStringLiteral("fare_attributes.txt:2: price \"cheap\" is no amount");
        QTest::newRow("feed quote") << QStringLiteral("routes.txt:3: a quoted field is not closed");
        QTest::newRow("feed route twice") << QStringLiteral("routes.txt:3: route_id \"R\" appears twice");
        QTest::newRow("feed sequence")
            << QStringLiteral("stop_times.txt:2: stop_sequence \"x\" is no whole number of 0 or more");
        // The values stand in another order than in Japanese: there the trip T1 comes before the
        // number 1, here after it. A translation must therefore place its values by their markers
        // and not by the order of the Japanese text. "import price", "import only fare" and
        // "timetable arrival" also change the order.
        QTest::newRow("feed sequence twice")
            << QStringLiteral("stop_times.txt:4: stop_sequence 1 of trip \"T1\" appears twice");
        QTest::newRow("feed sequence twice in a row")
            << QStringLiteral("stop_times.txt:3: stop_sequence 1 of trip \"T1\" appears twice");
        QTest::newRow("feed translations")
            << QStringLiteral("translations.txt:2: neither record_id nor field_value is given");
        QTest::newRow("feed trip twice") << QStringLiteral("trips.txt:3: trip_id \"T1\" appears twice");
        QTest::newRow("feed zip data") << QStringLiteral("zip: not a zip file (Not a zip archive)");
        QTest::newRow("import code page names")
            << QStringLiteral("stop 2 \"fi市役所？\": \"ﬁ\" -> \"fi\", \"𠮷\" -> \"？\"");
        QTest::newRow("import conflict")
            << QStringLiteral("fare_rules.txt: lines 2 and 3 give different fares from stop 1 \"停留所1\" "
                              "(zone \"A\") to stop 2 \"停留所2\" (zone \"B\"): line 2 is used");
        QTest::newRow("import long name")
            << QStringLiteral("stops.txt:4: the name of stop \"S2\" is longer than 65535 bytes");
        // In English this text and the next share their wording apart from the measure in
        // brackets, shape_dist_traveled or stops. The Japanese pair is worded differently in that
        // place, so each needs its own check.
        QTest::newRow("import loop by distance") << QStringLiteral(
            "fare_rules.txt: zone \"A\" to zone \"B\" has the prices 100 (line 4), 200 (line 3): each ride "
            "takes them by its length along the trip (shape_dist_traveled), the shortest the lowest (stops "
            "1-2: 100; stops 8-9: 100; stops 10-11: 100; stops 5-7: 200; stops 8-11: 200; stops 5-9: 200; 4 "
            "more)");
        QTest::newRow("import loop by stops") << QStringLiteral(
            "fare_rules.txt: zone \"A\" to zone \"B\" has the prices 100 (line 4), 200 (line 3): each ride "
            "takes them by its length along the trip (stops), the shortest the lowest (stops 1-2: 100; stops "
            "8-9: 100; stops 10-11: 100; stops 5-7: 200; stops 8-11: 200; stops 5-9: 200; 4 more)");
        // The line breaks inside the literals are for the width of the source; the string has a
        // newline just where "\n" is written, after the "0" of each fare. The compiler joins the
        // pieces without adding a space, so a space at the end of a piece is part of the message.
        QTest::newRow("import missing pairs") << QStringLiteral(
            "no fare rule from stop 1 \"停留所1\" (zone \"Z0\") to stop 3 \"停留所3\" (zone \"Z2\"): fare "
            "0\nno fare rule from stop 1 \"停留所1\" (zone \"Z0\") to stop 4 \"停留所4\" (zone \"Z3\"): fare "
            "0\nno fare rule from stop 1 \"停留所1\" (zone \"Z0\") to stop 5 \"停留所5\" (zone \"Z4\"): fare "
            "0\nno fare rule from stop 1 \"停留所1\" (zone \"Z0\") to stop 6 \"停留所6\" (zone \"Z5\"): fare "
            "0\nno fare rule from stop 1 \"停留所1\" (zone \"Z0\") to stop 7 \"停留所7\" (zone \"Z6\"): fare "
            "0\nno fare rule from stop 1 \"停留所1\" (zone \"Z0\") to stop 8 \"停留所8\" (zone \"Z7\"): fare "
            "0\nno fare rule from stop 2 \"停留所2\" (zone \"Z1\") to stop 3 \"停留所3\" (zone \"Z2\"): fare "
            "0\nno fare rule from stop 2 \"停留所2\" (zone \"Z1\") to stop 4 \"停留所4\" (zone \"Z3\"): fare "
            "0\nno fare rule from stop 2 \"停留所2\" (zone \"Z1\") to stop 5 \"停留所5\" (zone \"Z4\"): fare "
            "0\nno fare rule from stop 2 \"停留所2\" (zone \"Z1\") to stop 6 \"停留所6\" (zone \"Z5\"): fare "
            "0\nno fare rule from stop 2 \"停留所2\" (zone \"Z1\") to stop 7 \"停留所7\" (zone \"Z6\"): fare "
            "0\nno fare rule from stop 2 \"停留所2\" (zone \"Z1\") to stop 8 \"停留所8\" (zone \"Z7\"): fare "
            "0\nno fare rule from stop 3 \"停留所3\" (zone \"Z2\") to stop 4 \"停留所4\" (zone \"Z3\"): fare "
            "0\nno fare rule from stop 3 \"停留所3\" (zone \"Z2\") to stop 5 \"停留所5\" (zone \"Z4\"): fare "
            "0\nno fare rule from stop 3 \"停留所3\" (zone \"Z2\") to stop 6 \"停留所6\" (zone \"Z5\"): fare "
            "0\nno fare rule from stop 3 \"停留所3\" (zone \"Z2\") to stop 7 \"停留所7\" (zone \"Z6\"): fare "
            "0\nno fare rule from stop 3 \"停留所3\" (zone \"Z2\") to stop 8 \"停留所8\" (zone \"Z7\"): fare "
            "0\nno fare rule from stop 4 \"停留所4\" (zone \"Z3\") to stop 5 \"停留所5\" (zone \"Z4\"): fare "
            "0\nno fare rule from stop 4 \"停留所4\" (zone \"Z3\") to stop 6 \"停留所6\" (zone \"Z5\"): fare "
            "0\nno fare rule from stop 4 \"停留所4\" (zone \"Z3\") to stop 7 \"停留所7\" (zone \"Z6\"): fare "
            "0\nno fare rule for 7 more pairs of zones: fare 0");
        QTest::newRow("import no route") << QStringLiteral("route \"Q\" is not in the feed");
        QTest::newRow("import no rule") << QStringLiteral(
            "no fare rule from stop 1 \"停留所1\" (zone \"A\") to stop 2 \"停留所2\" (zone \"B\"): fare 0");
        QTest::newRow("import no trip") << QStringLiteral("trip \"T9\" is no trip of route \"R\"");
        QTest::newRow("import no trips") << QStringLiteral("route \"Q\" has no trips");
        QTest::newRow("import one stop") << QStringLiteral("trip \"T1\" has fewer than two stops");
        QTest::newRow("import only fare")
            << QStringLiteral("no fare rule for 1 pairs of zones: the route's only fare, fare_id \"F100\" of "
                              "fare_rules.txt:2, is used for them");
        QTest::newRow("import price") << QStringLiteral(
            "fare_attributes.txt:2: price 100.5 of fare_id \"F100\" is no whole amount up to 32767");
        QTest::newRow("import ticket numbers") << QStringLiteral(
            "the route needs 80 ticket numbers; the board shows 70 at once (sharing numbers may need fewer)");
        QTest::newRow("import ticket numbers beyond 150") << QStringLiteral(
            "the route needs 160 ticket numbers; the board shows 70 at once (sharing numbers may need "
            "fewer)\nticket numbers above 150 (from stop 151 \"停留所151\" on) have no fare column");
        QTest::newRow("import ticket numbers shared")
            << QStringLiteral("the route needs 80 ticket numbers; the board shows 70 at once");
        QTest::newRow("import too many stops")
            << QStringLiteral("trip \"T1\" has 302 stops; a route fare file holds at most 301");
        QTest::newRow("route name header") << QStringLiteral("line 1: no header \"route_name,headsign\"");
        QTest::newRow("timetable arrival")
            << QStringLiteral("line 2: the arrival 08:03:00 is before the departure 08:05:00 of the row 1");
        QTest::newRow("timetable date") << QStringLiteral("line 2: the date \"2024-04-01\" is not YYYYMMDD");
        QTest::newRow("timetable days")
            << QStringLiteral("line 2: the days \"11x\" are not seven digits 0 or 1");
        QTest::newRow("timetable departure")
            << QStringLiteral("line 1: the departure 07:00:00 is before the arrival 07:05:00");
        QTest::newRow("timetable fields")
            << QStringLiteral("line 1: 2 fields where row,arrival,departure are 3");
        QTest::newRow("timetable newer")
            << QStringLiteral("line 1: the file's version 9 is newer than this program reads (2)");
        QTest::newRow("timetable order") << QStringLiteral("line 2: the row 2 does not follow the row 3");
        QTest::newRow("timetable quote") << QStringLiteral("line 1: a quoted field is not closed");
        QTest::newRow("timetable row")
            << QStringLiteral("line 1: the row \"x\" is no whole number from 1 to 301");
        QTest::newRow("timetable row before trip")
            << QStringLiteral("line 2: a row before the first trip line");
        QTest::newRow("timetable row fields")
            << QStringLiteral("line 3: 3 fields where row,arrival,departure,stop_sequence,stop_id are 5");
        // The one timetable message without a line number, as it is about the whole file. 8388608
        // is 8 * 1024 * 1024.
        QTest::newRow("timetable size") << QStringLiteral("the file is larger than 8388608 bytes");
        QTest::newRow("timetable stop_sequence")
            << QStringLiteral("line 3: the stop_sequence \"x\" is no whole number");
        QTest::newRow("timetable time") << QStringLiteral("line 2: the time \"8:61:00\" is not HH:MM:SS");
        QTest::newRow("timetable trip fields") << QStringLiteral(
            "line 2: 2 fields where trip,trip_id,service_id,days,start_date,end_date are 6");
        QTest::newRow("timetable trip without rows") << QStringLiteral("line 2: the trip \"T1\" has no rows");
        QTest::newRow("timetable version")
            << QStringLiteral("line 1: the first line is not \"nubara-timetable,2\"");
    }
    // The body is the same as in inJapanese; the language installed by the data slot makes the
    // difference. The comparison is exact, so a message without a translation shows up as Japanese
    // text in the failure.
    void inEnglish()
    {
        QFETCH(QString, expected);
        QCOMPARE(made(QTest::currentDataTag()), expected);
    }
};

// Creates a QCoreApplication and no GUI application, so the test runs without a display. The
// include after it is needed because the class with Q_OBJECT is defined in this source file: the
// generated code has to see the complete class.
QTEST_GUILESS_MAIN(TestMessages)
#include "tst_messages.moc"
