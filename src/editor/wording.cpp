/*
 * Rewrites English messages from the importer and the file readers in the user's language by
 * pattern. A fixed, ordered table pairs a regular expression with a Japanese wording; translated()
 * runs the message through the whole table, each rule working on what the rules before it left.
 * The wording is looked up in the installed translation at that moment, with the Japanese text as
 * both key and fallback. The messages and the patterns are tied by their exact English text, so a
 * message reworded elsewhere no longer matches and stays English.
 */
#include "wording.h"

#include <QCoreApplication>
#include <QList>
#include <QRegularExpression>

#include <utility>

namespace Wording {

namespace {

// Whole sentences first, then the parts they are made of.
const QList<std::pair<QRegularExpression, const char*>>& rules()
{
    // The order matters: a specific pattern must stand before a general one that would match part
    // of the same message. For instance, 'stop_sequence 5 of trip "A" appears twice' has its own
    // rule ahead of the general '(\w+) "(.*)" appears twice', which would otherwise take just
    // 'trip "A" appears twice' out of it. In the same way, 'no stop ... after stop ...' precedes
    // 'no stop ...', and the ticket number sentence with the hint about sharing precedes the one
    // without. The table is built on the first call and kept for the life of the program.
    static const QList<std::pair<QRegularExpression, const char*>> table = [] {
        // Translated where they are used; \1, \2... are the parts the pattern matched.
        const QList<std::pair<const char*, const char*>> english{
            // Import warnings.
            {R"re(no fare rule for (\d+) more pairs of zones: fare 0)re",
             QT_TRANSLATE_NOOP("Wording", "運賃規則のないゾーンの組がほかに \\1 あります: 運賃 0")},
            {R"re(no fare rule for (\d+) pairs of zones: the route's only fare, fare_id "(.*)" of fare_rules\.txt:(\d+), is used for them)re",
             QT_TRANSLATE_NOOP(
                 "Wording", "運賃規則のないゾーンの組 \\1 には、系統のただ一つの運賃（fare_rules.txt:\\3 の "
                            "fare_id「\\2」）を使いました")},
            {R"re(no fare rule from (.*) to (.*): fare 0)re",
             QT_TRANSLATE_NOOP("Wording", "\\1 から \\2 への運賃規則がありません: 運賃 0")},
            {R"re(lines (\d+) and (\d+) give different fares from (.*) to (.*): line \d+ is used)re",
             QT_TRANSLATE_NOOP(
                 "Wording", "\\1 行目と \\2 行目で \\3 から \\4 への運賃が違います: \\1 行目を使いました")},
            {R"re(zone "(.*)" to zone "(.*)" has the prices (.*): each ride takes them by its length along the trip \(stops\), the shortest the lowest \((.*)\))re",
             QT_TRANSLATE_NOOP("Wording", "ゾーン「\\1」からゾーン「\\2」への運賃が複数あります（\\3）: "
                                          "乗車の停留所数の少ない順に安い運賃を当てました（\\4）")},
            {R"re(zone "(.*)" to zone "(.*)" has the prices (.*): each ride takes them by its length along the trip \(shape_dist_traveled\), the shortest the lowest \((.*)\))re",
             QT_TRANSLATE_NOOP("Wording",
                               "ゾーン「\\1」からゾーン「\\2」への運賃が複数あります（\\3）: "
                               "乗車距離（shape_dist_traveled）の短い順に安い運賃を当てました（\\4）")},
            {R"re(the route needs (\d+) ticket numbers; the board shows (\d+) at once \(sharing numbers may need fewer\))re",
             QT_TRANSLATE_NOOP("Wording",
                               "この系統は整理券番号を \\1 使います。運賃表示器に一度に出せるのは \\2 "
                               "までです（整理券番号の共用で減らせることがあります）")},
            {R"re(the route needs (\d+) ticket numbers; the board shows (\d+) at once)re",
             QT_TRANSLATE_NOOP(
                 "Wording",
                 "この系統は整理券番号を \\1 使います。運賃表示器に一度に出せるのは \\2 までです")},
            {R"re(ticket numbers above (\d+) \(from (.*) on\) have no fare column)re",
             QT_TRANSLATE_NOOP("Wording", "整理券番号 \\1 を超える番号（\\2 から）には運賃の列がありません")},
            // Fares from here to there.
            {R"re(no stop "(.*)" after stop (\d+))re",
             QT_TRANSLATE_NOOP("Wording", "停留所 \\2 より後に「\\1」はありません")},
            {R"re(no stop "(.*)")re", QT_TRANSLATE_NOOP("Wording", "停留所「\\1」はありません")},
            {R"re(the alighting stop must come after the boarding stop)re",
             QT_TRANSLATE_NOOP("Wording", "降車は乗車より後の停留所です")},
            {R"re(ticket number (-?\d+) has no fare column)re",
             QT_TRANSLATE_NOOP("Wording", "整理券番号 \\1 には運賃の列がありません")},
            // Import errors.
            {R"re(route "(.*)" is not in the feed)re",
             QT_TRANSLATE_NOOP("Wording", "系統「\\1」はフィードにありません")},
            {R"re(trip "(.*)" is no trip of route "(.*)")re",
             QT_TRANSLATE_NOOP("Wording", "便「\\1」は系統「\\2」の便ではありません")},
            {R"re(route "(.*)" has no trips)re",
             QT_TRANSLATE_NOOP("Wording", "系統「\\1」には便がありません")},
            {R"re(trip "(.*)" has (\d+) stops; a route fare file holds at most (\d+))re",
             QT_TRANSLATE_NOOP("Wording",
                               "便「\\1」の停留所は \\2 あります。運賃データに書けるのは \\3 までです")},
            {R"re(trip "(.*)" has fewer than two stops)re",
             QT_TRANSLATE_NOOP("Wording", "便「\\1」の停留所が 2 つ未満です")},
            {R"re(the name of stop "(.*)" is longer than (\d+) bytes)re",
             QT_TRANSLATE_NOOP("Wording", "停留所「\\1」の名前が \\2 バイトを超えます")},
            {R"re(price (\S+) of fare_id "(.*)" is no whole amount up to (\d+))re",
             QT_TRANSLATE_NOOP("Wording", "fare_id「\\2」の運賃 \\1 は \\3 までの整数ではありません")},
            // Feed files.
            {R"re(stop_sequence (\d+) of trip "(.*)" appears twice)re",
             QT_TRANSLATE_NOOP("Wording", "便「\\2」の stop_sequence \\1 が 2 度あります")},
            {R"re((\w+) "(.*)" is already on line (\d+))re",
             QT_TRANSLATE_NOOP("Wording", "\\1「\\2」はすでに \\3 行目にあります")},
            {R"re((\w+) "(.*)" is not in (\S+))re",
             QT_TRANSLATE_NOOP("Wording", "\\1「\\2」は \\3 にありません")},
            {R"re((\w+) "(.*)" appears twice)re", QT_TRANSLATE_NOOP("Wording", "\\1「\\2」が 2 度あります")},
            {R"re(stop_sequence "(.*)" is no whole number of 0 or more)re",
             QT_TRANSLATE_NOOP("Wording", "stop_sequence「\\1」は 0 以上の整数ではありません")},
            {R"re(price "(.*)" is no amount)re",
             QT_TRANSLATE_NOOP("Wording", "price「\\1」は金額ではありません")},
            {R"re(parent_station "(.*)" is no other stop of the file)re",
             QT_TRANSLATE_NOOP("Wording", "parent_station「\\1」はこのファイルのほかの停留所ではありません")},
            {R"re(neither record_id nor field_value is given)re",
             QT_TRANSLATE_NOOP("Wording", "record_id も field_value もありません")},
            {R"re(missing from the feed)re", QT_TRANSLATE_NOOP("Wording", "フィードにありません")},
            {R"re(no header line)re", QT_TRANSLATE_NOOP("Wording", "見出しの行がありません")},
            {R"re(no column (\S+))re", QT_TRANSLATE_NOOP("Wording", "列 \\1 がありません")},
            {R"re(not UTF-8 text)re", QT_TRANSLATE_NOOP("Wording", "UTF-8 のテキストではありません")},
            {R"re(a record longer than (\d+) bytes)re",
             QT_TRANSLATE_NOOP("Wording", "\\1 バイトを超える行があります")},
            {R"re(not a zip file)re", QT_TRANSLATE_NOOP("Wording", "zip ファイルではありません")},
            {R"re(no such file or folder)re",
             QT_TRANSLATE_NOOP("Wording", "そのようなファイルもフォルダーもありません")},
            {R"re(neither a zip file nor a folder)re",
             QT_TRANSLATE_NOOP("Wording", "zip ファイルでもフォルダーでもありません")},
            {R"re(not a regular file)re", QT_TRANSLATE_NOOP("Wording", "通常のファイルではありません")},
            {R"re(cannot be read)re", QT_TRANSLATE_NOOP("Wording", "読めません")},
            {R"re(^cancelled$)re", QT_TRANSLATE_NOOP("Wording", "読み込みを中止しました")},
            {R"re((\w+) is empty)re", QT_TRANSLATE_NOOP("Wording", "\\1 が空です")},
            // Every CSV reader.
            {R"re(a quoted field is not closed)re",
             QT_TRANSLATE_NOOP("Wording", "引用符で始まる欄が閉じていません")},
            {R"re(text after a closing quote)re",
             QT_TRANSLATE_NOOP("Wording", "閉じる引用符の後に文字があります")},
            {R"re((\d+) fields where the header has (\d+))re",
             QT_TRANSLATE_NOOP("Wording", "欄が \\1 あります（見出しは \\2）")},
            {R"re((\d+) fields where row,arrival,departure are 3)re",
             QT_TRANSLATE_NOOP("Wording", "欄が \\1 あります（行,到着,出発の 3 つのはずです）")},
            {R"re(more than (\d+) stops)re", QT_TRANSLATE_NOOP("Wording", "停留所が \\1 を超えます")},
            {R"re(more than (\d+) fares)re", QT_TRANSLATE_NOOP("Wording", "運賃が \\1 を超えます")},
            {R"re(the stop name cannot be written in code page 932)re",
             QT_TRANSLATE_NOOP("Wording", "停留所名をコードページ 932 で書けません")},
            {R"re(the stop name is longer than (\d+) bytes)re",
             QT_TRANSLATE_NOOP("Wording", "停留所名が \\1 バイトを超えます")},
            {R"re(field (\d+) \("(.*)"\) is no whole number from (-?\d+) to (\d+))re",
             QT_TRANSLATE_NOOP("Wording", "\\1 番目の欄「\\2」は \\3 から \\4 までの整数ではありません")},
            {R"re(the row "(.*)" is no whole number from 1 to (\d+))re",
             QT_TRANSLATE_NOOP("Wording", "行「\\1」は 1 から \\2 までの整数ではありません")},
            {R"re(the row (\d+) does not follow the row (\d+))re",
             QT_TRANSLATE_NOOP("Wording", "行 \\1 が行 \\2 の後に来ていません")},
            {R"re(the time "(.*)" is not HH:MM:SS)re",
             QT_TRANSLATE_NOOP("Wording", "時刻「\\1」が HH:MM:SS ではありません")},
            {R"re(the departure (\S+) is before the arrival (\S+))re",
             QT_TRANSLATE_NOOP("Wording", "出発 \\1 が到着 \\2 より前です")},
            {R"re(the arrival (\S+) is before the departure (\S+) of the row (\d+))re",
             QT_TRANSLATE_NOOP("Wording", "到着 \\1 が行 \\3 の出発 \\2 より前です")},
            {R"re(the file's version (\d+) is newer than this program reads \((\d+)\))re",
             QT_TRANSLATE_NOOP("Wording",
                               "ファイルの版 \\1 はこのプログラムが読める版（\\2）より新しいです")},
            {R"re(the trip "(.*)" has no rows)re", QT_TRANSLATE_NOOP("Wording", "便「\\1」に行がありません")},
            {R"re((\d+) trips of the route call at other stops and are left out of the timetable)re",
             QT_TRANSLATE_NOOP("Wording", "この系統の \\1 便はほかの停留所に止まるため、時刻表に入れません")},
            {R"re(it is no regular file)re", QT_TRANSLATE_NOOP("Wording", "普通のファイルではありません")},
            {R"re(the file is larger than (\d+) bytes)re",
             QT_TRANSLATE_NOOP("Wording", "ファイルが \\1 バイトを超えます")},
            // Parts.
            {R"re(^line (\d+): )re", QT_TRANSLATE_NOOP("Wording", "\\1 行目: ")},
            {R"re(stops (\d+)-(\d+): )re", QT_TRANSLATE_NOOP("Wording", "停留所 \\1-\\2: ")},
            {R"re(\(line (\d+)\))re", QT_TRANSLATE_NOOP("Wording", "（\\1 行目）")},
            {R"re((\d+) more\b)re", QT_TRANSLATE_NOOP("Wording", "ほか \\1")},
            {R"re(stop (\d+) "(.*?)" \(zone "(.*?)"\))re",
             QT_TRANSLATE_NOOP("Wording", "停留所 \\1「\\2」（ゾーン「\\3」）")},
            {R"re(stop (\d+) "(.*?)")re", QT_TRANSLATE_NOOP("Wording", "停留所 \\1「\\2」")},
        };
        // The patterns are raw strings with the delimiter re because many contain a parenthesis
        // followed by a quote, which would end a plain raw string. Sentence patterns capture names
        // greedily, so a name may itself contain quotes. The stop patterns at the end capture
        // lazily, so that two stops in one message are matched separately instead of as one long
        // name.
        QList<std::pair<QRegularExpression, const char*>> compiled;
        // Just the pointer to the wording is kept; it refers to a string literal, so it stays
        // valid after the list english is gone. QT_TRANSLATE_NOOP merely marks the text for the
        // translation tools and returns it unchanged. A malformed pattern would not stop the
        // program: QString::replace prints a warning and leaves the text as it is, so a mistake in
        // a new rule shows up as an untranslated message.
        for (const auto& [pattern, wording] : english)
            compiled.append({QRegularExpression(QString::fromUtf8(pattern)), wording});
        return compiled;
    }();
    return table;
}

} // namespace

QString translated(const QString& message)
{
    QString text = message;
    // No early exit after a match, since the parts inside a translated sentence still need their
    // own rules; replace also changes every occurrence, so both stops of a 'from ... to ...'
    // message are reached. In the wording, \1 and \2 stand for the captured groups and may change
    // places: 'price 1.5 of fare_id "F"' puts the fare_id first in Japanese. A translation must
    // therefore keep these numbers. The wordings quote names with 「」, so later patterns that look
    // for straight quotes do not match those quotes again.
    for (const auto& [pattern, wording] : rules())
        text.replace(pattern, QCoreApplication::translate("Wording", wording));
    return text;
}

} // namespace Wording
