<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>CsvStream</name>
    <message>
        <source>UTF-8 のテキストではありません</source>
        <translation>not UTF-8 text</translation>
    </message>
    <message>
        <source>%1 バイトを超える行があります</source>
        <translation>a record longer than %1 bytes</translation>
    </message>
</context>
<context>
    <name>FareSourceFile</name>
    <message>
        <source>フィードに運賃規則がありません（運賃 0）</source>
        <translation>the feed has no fare rule for it (fare 0)</translation>
    </message>
    <message>
        <source>fare_rules.txt %1 行目 fare_id %2（%3 円）</source>
        <translation>fare_rules.txt line %1, fare_id %2 (%3 yen)</translation>
    </message>
    <message>
        <source>、この区間の規則がないため系統のただ一つの運賃</source>
        <translation>, the route&apos;s only fare, as there is no rule for this ride</translation>
    </message>
    <message>
        <source>、複数の運賃から乗車の長さで選んだもの</source>
        <translation>, one of several prices, chosen by the ride&apos;s length</translation>
    </message>
    <message>
        <source>見出し「%1」がありません</source>
        <translation>no header &quot;%1&quot;</translation>
    </message>
    <message>
        <source>欄が %1 あります（9 つのはずです）</source>
        <translation>%1 fields where there are 9</translation>
    </message>
    <message>
        <source>停留所と整理券番号がありません</source>
        <translation>no stop and ticket number</translation>
    </message>
    <message>
        <source>basis「%1」は rule, flat, ride, none のどれでもありません</source>
        <translation>basis &quot;%1&quot; is none of rule, flat, ride, none</translation>
    </message>
</context>
<context>
    <name>FeedArchive</name>
    <message>
        <source>zip の形式ではありません</source>
        <translation>Not a zip archive</translation>
    </message>
    <message>
        <source>zip の中身が壊れています</source>
        <translation>the zip&apos;s contents are damaged</translation>
    </message>
    <message>
        <source>zip が途中で終わっています</source>
        <translation>the zip ends early</translation>
    </message>
    <message>
        <source>いくつかに分けた zip は読めません</source>
        <translation>a zip split in several parts cannot be read</translation>
    </message>
    <message>
        <source>この圧縮方式は読めません</source>
        <translation>the compression method cannot be read</translation>
    </message>
    <message>
        <source>暗号化された zip は読めません</source>
        <translation>an encrypted zip cannot be read</translation>
    </message>
    <message>
        <source>メモリーが足りません</source>
        <translation>out of memory</translation>
    </message>
    <message>
        <source>ファイルを読めません（エラー番号 %1）</source>
        <translation>the file cannot be read (error number %1)</translation>
    </message>
    <message>
        <source>%1: フィードにありません</source>
        <translation>%1: missing from the feed</translation>
    </message>
    <message>
        <source>%1: 通常のファイルではありません</source>
        <translation>%1: not a regular file</translation>
    </message>
    <message>
        <source>%1: %2: 読めません (%3)</source>
        <translation>%1: %2: cannot be read (%3)</translation>
    </message>
    <message>
        <source>%1: zip ファイルではありません (%2)</source>
        <translation>%1: not a zip file (%2)</translation>
    </message>
    <message>
        <source>%1: そのようなファイルもフォルダーもありません</source>
        <translation>%1: no such file or folder</translation>
    </message>
    <message>
        <source>%1: zip ファイルでもフォルダーでもありません</source>
        <translation>%1: neither a zip file nor a folder</translation>
    </message>
    <message>
        <source>zip ファイルではありません (%1)</source>
        <translation>not a zip file (%1)</translation>
    </message>
</context>
<context>
    <name>FeedTables</name>
    <message>
        <source>フィードにありません</source>
        <translation>missing from the feed</translation>
    </message>
    <message>
        <source>見出しの行がありません</source>
        <translation>no header line</translation>
    </message>
    <message>
        <source>列 %1 がありません</source>
        <translation>no column %1</translation>
    </message>
    <message>
        <source>欄が %1 あります（見出しは %2）</source>
        <translation>%1 fields where the header has %2</translation>
    </message>
    <message>
        <source>便「%2」の stop_sequence %1 が 2 度あります</source>
        <translation>stop_sequence %1 of trip &quot;%2&quot; appears twice</translation>
    </message>
    <message>
        <source>%1 が空です</source>
        <translation>%1 is empty</translation>
    </message>
    <message>
        <source>%1「%2」はすでに %3 行目にあります</source>
        <translation>%1 &quot;%2&quot; is already on line %3</translation>
    </message>
    <message>
        <source>%1「%2」が 2 度あります</source>
        <translation>%1 &quot;%2&quot; appears twice</translation>
    </message>
    <message>
        <source>%1「%2」は %3 にありません</source>
        <translation>%1 &quot;%2&quot; is not in %3</translation>
    </message>
    <message>
        <source>price「%1」は金額ではありません</source>
        <translation>price &quot;%1&quot; is no amount</translation>
    </message>
    <message>
        <source>parent_station「%1」はこのファイルのほかの停留所ではありません</source>
        <translation>parent_station &quot;%1&quot; is no other stop of the file</translation>
    </message>
    <message>
        <source>stop_sequence「%1」は 0 以上の整数ではありません</source>
        <translation>stop_sequence &quot;%1&quot; is no whole number of 0 or more</translation>
    </message>
    <message>
        <source>record_id も field_value もありません</source>
        <translation>neither record_id nor field_value is given</translation>
    </message>
    <message>
        <source>読み込みを中止しました</source>
        <translation>cancelled</translation>
    </message>
</context>
<context>
    <name>RouteImport</name>
    <message>
        <source>停留所 %1「%2」</source>
        <translation>stop %1 &quot;%2&quot;</translation>
    </message>
    <message>
        <source>停留所 %1「%2」（ゾーン「%3」）</source>
        <translation>stop %1 &quot;%2&quot; (zone &quot;%3&quot;)</translation>
    </message>
    <message>
        <source>運賃規則のないゾーンの組がほかに %1 あります: 運賃 0</source>
        <translation>no fare rule for %1 more pairs of zones: fare 0</translation>
    </message>
    <message>
        <source>運賃規則のないゾーンの組 %1 には、系統のただ一つの運賃（fare_rules.txt:%3 の fare_id「%2」）を使いました</source>
        <translation>no fare rule for %1 pairs of zones: the route&apos;s only fare, fare_id &quot;%2&quot; of fare_rules.txt:%3, is used for them</translation>
    </message>
    <message>
        <source>%1 から %2 への運賃規則がありません: 運賃 0</source>
        <translation>no fare rule from %1 to %2: fare 0</translation>
    </message>
    <message>
        <source>fare_rules.txt: %1 行目と %2 行目で %3 から %4 への運賃が違います: %1 行目を使いました</source>
        <translation>fare_rules.txt: lines %1 and %2 give different fares from %3 to %4: line %1 is used</translation>
    </message>
    <message>
        <source>%1 （%2 行目）</source>
        <translation>%1 (line %2)</translation>
    </message>
    <message>
        <source>停留所 %1-%2: %3</source>
        <translation>stops %1-%2: %3</translation>
    </message>
    <message>
        <source>ほか %1</source>
        <translation>%1 more</translation>
    </message>
    <message>
        <source>fare_rules.txt: ゾーン「%1」からゾーン「%2」への運賃が複数あります（%3）: 乗車距離（shape_dist_traveled）の短い順に安い運賃を当てました（%4）</source>
        <translation>fare_rules.txt: zone &quot;%1&quot; to zone &quot;%2&quot; has the prices %3: each ride takes them by its length along the trip (shape_dist_traveled), the shortest the lowest (%4)</translation>
    </message>
    <message>
        <source>fare_rules.txt: ゾーン「%1」からゾーン「%2」への運賃が複数あります（%3）: 乗車の停留所数の少ない順に安い運賃を当てました（%4）</source>
        <translation>fare_rules.txt: zone &quot;%1&quot; to zone &quot;%2&quot; has the prices %3: each ride takes them by its length along the trip (stops), the shortest the lowest (%4)</translation>
    </message>
    <message>
        <source>fare_attributes.txt:%1: fare_id「%3」の運賃 %2 は %4 までの整数ではありません</source>
        <translation>fare_attributes.txt:%1: price %2 of fare_id &quot;%3&quot; is no whole amount up to %4</translation>
    </message>
    <message>
        <source>stops.txt:%1: 停留所「%2」の名前が %3 バイトを超えます</source>
        <translation>stops.txt:%1: the name of stop &quot;%2&quot; is longer than %3 bytes</translation>
    </message>
    <message>
        <source>系統「%1」はフィードにありません</source>
        <translation>route &quot;%1&quot; is not in the feed</translation>
    </message>
    <message>
        <source>系統「%1」には便がありません</source>
        <translation>route &quot;%1&quot; has no trips</translation>
    </message>
    <message>
        <source>便「%1」は系統「%2」の便ではありません</source>
        <translation>trip &quot;%1&quot; is no trip of route &quot;%2&quot;</translation>
    </message>
    <message>
        <source>便「%1」の停留所は %2 あります。運賃データに書けるのは %3 までです</source>
        <translation>trip &quot;%1&quot; has %2 stops; a route fare file holds at most %3</translation>
    </message>
    <message>
        <source>便「%1」の停留所が 2 つ未満です</source>
        <translation>trip &quot;%1&quot; has fewer than two stops</translation>
    </message>
    <message>
        <source>この系統は整理券番号を %1 使います。運賃表示器に一度に出せるのは %2 までです</source>
        <translation>the route needs %1 ticket numbers; the board shows %2 at once</translation>
    </message>
    <message>
        <source>この系統は整理券番号を %1 使います。運賃表示器に一度に出せるのは %2 までです（整理券番号の共用で減らせることがあります）</source>
        <translation>the route needs %1 ticket numbers; the board shows %2 at once (sharing numbers may need fewer)</translation>
    </message>
    <message>
        <source>整理券番号 %1 を超える番号（%2 から）には運賃の列がありません</source>
        <translation>ticket numbers above %1 (from %2 on) have no fare column</translation>
    </message>
    <message>
        <source>この系統の %1 便はほかの停留所に止まるため、時刻表に入れません</source>
        <translation>%1 trips of the route call at other stops and are left out of the timetable</translation>
    </message>
</context>
</TS>
