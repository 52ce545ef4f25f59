<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>Wording</name>
    <message>
        <source>運賃規則のないゾーンの組がほかに \1 あります: 運賃 0</source>
        <translation>no fare rule for \1 more pairs of zones: fare 0</translation>
    </message>
    <message>
        <source>運賃規則のないゾーンの組 \1 には、系統のただ一つの運賃（fare_rules.txt:\3 の fare_id「\2」）を使いました</source>
        <translation>no fare rule for \1 pairs of zones: the route&apos;s only fare, fare_id &quot;\2&quot; of fare_rules.txt:\3, is used for them</translation>
    </message>
    <message>
        <source>\1 から \2 への運賃規則がありません: 運賃 0</source>
        <translation>no fare rule from \1 to \2: fare 0</translation>
    </message>
    <message>
        <source>\1 行目と \2 行目で \3 から \4 への運賃が違います: \1 行目を使いました</source>
        <translation>lines \1 and \2 give different fares from \3 to \4: line \1 is used</translation>
    </message>
    <message>
        <source>ゾーン「\1」からゾーン「\2」への運賃が複数あります（\3）: 乗車の停留所数の少ない順に安い運賃を当てました（\4）</source>
        <translation>zone &quot;\1&quot; to zone &quot;\2&quot; has the prices \3: each ride takes them by its length along the trip (stops), the shortest the lowest (\4)</translation>
    </message>
    <message>
        <source>ゾーン「\1」からゾーン「\2」への運賃が複数あります（\3）: 乗車距離（shape_dist_traveled）の短い順に安い運賃を当てました（\4）</source>
        <translation>zone &quot;\1&quot; to zone &quot;\2&quot; has the prices \3: each ride takes them by its length along the trip (shape_dist_traveled), the shortest the lowest (\4)</translation>
    </message>
    <message>
        <source>この系統は整理券番号を \1 使います。運賃表示器に一度に出せるのは \2 までです（整理券番号の共用で減らせることがあります）</source>
        <translation>the route needs \1 ticket numbers; the board shows \2 at once (sharing numbers may need fewer)</translation>
    </message>
    <message>
        <source>この系統は整理券番号を \1 使います。運賃表示器に一度に出せるのは \2 までです</source>
        <translation>the route needs \1 ticket numbers; the board shows \2 at once</translation>
    </message>
    <message>
        <source>整理券番号 \1 を超える番号（\2 から）には運賃の列がありません</source>
        <translation>ticket numbers above \1 (from \2 on) have no fare column</translation>
    </message>
    <message>
        <source>系統「\1」はフィードにありません</source>
        <translation>route &quot;\1&quot; is not in the feed</translation>
    </message>
    <message>
        <source>便「\1」は系統「\2」の便ではありません</source>
        <translation>trip &quot;\1&quot; is no trip of route &quot;\2&quot;</translation>
    </message>
    <message>
        <source>系統「\1」には便がありません</source>
        <translation>route &quot;\1&quot; has no trips</translation>
    </message>
    <message>
        <source>便「\1」の停留所は \2 あります。運賃データに書けるのは \3 までです</source>
        <translation>trip &quot;\1&quot; has \2 stops; a route fare file holds at most \3</translation>
    </message>
    <message>
        <source>便「\1」の停留所が 2 つ未満です</source>
        <translation>trip &quot;\1&quot; has fewer than two stops</translation>
    </message>
    <message>
        <source>停留所「\1」の名前が \2 バイトを超えます</source>
        <translation>the name of stop &quot;\1&quot; is longer than \2 bytes</translation>
    </message>
    <message>
        <source>fare_id「\2」の運賃 \1 は \3 までの整数ではありません</source>
        <translation>price \1 of fare_id &quot;\2&quot; is no whole amount up to \3</translation>
    </message>
    <message>
        <source>便「\2」の stop_sequence \1 が 2 度あります</source>
        <translation>stop_sequence \1 of trip &quot;\2&quot; appears twice</translation>
    </message>
    <message>
        <source>\1「\2」はすでに \3 行目にあります</source>
        <translation>\1 &quot;\2&quot; is already on line \3</translation>
    </message>
    <message>
        <source>\1「\2」は \3 にありません</source>
        <translation>\1 &quot;\2&quot; is not in \3</translation>
    </message>
    <message>
        <source>\1「\2」が 2 度あります</source>
        <translation>\1 &quot;\2&quot; appears twice</translation>
    </message>
    <message>
        <source>stop_sequence「\1」は 0 以上の整数ではありません</source>
        <translation>stop_sequence &quot;\1&quot; is no whole number of 0 or more</translation>
    </message>
    <message>
        <source>price「\1」は金額ではありません</source>
        <translation>price &quot;\1&quot; is no amount</translation>
    </message>
    <message>
        <source>parent_station「\1」はこのファイルのほかの停留所ではありません</source>
        <translation>parent_station &quot;\1&quot; is no other stop of the file</translation>
    </message>
    <message>
        <source>record_id も field_value もありません</source>
        <translation>neither record_id nor field_value is given</translation>
    </message>
    <message>
        <source>フィードにありません</source>
        <translation>missing from the feed</translation>
    </message>
    <message>
        <source>見出しの行がありません</source>
        <translation>no header line</translation>
    </message>
    <message>
        <source>列 \1 がありません</source>
        <translation>no column \1</translation>
    </message>
    <message>
        <source>UTF-8 のテキストではありません</source>
        <translation>not UTF-8 text</translation>
    </message>
    <message>
        <source>\1 バイトを超える行があります</source>
        <translation>a record longer than \1 bytes</translation>
    </message>
    <message>
        <source>zip ファイルではありません</source>
        <translation>not a zip file</translation>
    </message>
    <message>
        <source>そのようなファイルもフォルダーもありません</source>
        <translation>no such file or folder</translation>
    </message>
    <message>
        <source>zip ファイルでもフォルダーでもありません</source>
        <translation>neither a zip file nor a folder</translation>
    </message>
    <message>
        <source>通常のファイルではありません</source>
        <translation>not a regular file</translation>
    </message>
    <message>
        <source>読めません</source>
        <translation>cannot be read</translation>
    </message>
    <message>
        <source>読み込みを中止しました</source>
        <translation>cancelled</translation>
    </message>
    <message>
        <source>\1 が空です</source>
        <translation>\1 is empty</translation>
    </message>
    <message>
        <source>引用符で始まる欄が閉じていません</source>
        <translation>a quoted field is not closed</translation>
    </message>
    <message>
        <source>閉じる引用符の後に文字があります</source>
        <translation>text after a closing quote</translation>
    </message>
    <message>
        <source>欄が \1 あります（見出しは \2）</source>
        <translation>\1 fields where the header has \2</translation>
    </message>
    <message>
        <source>欄が \1 あります（行,到着,出発の 3 つのはずです）</source>
        <translation>\1 fields where row,arrival,departure are 3</translation>
    </message>
    <message>
        <source>停留所が \1 を超えます</source>
        <translation>more than \1 stops</translation>
    </message>
    <message>
        <source>運賃が \1 を超えます</source>
        <translation>more than \1 fares</translation>
    </message>
    <message>
        <source>停留所名をコードページ 932 で書けません</source>
        <translation>the stop name cannot be written in code page 932</translation>
    </message>
    <message>
        <source>停留所名が \1 バイトを超えます</source>
        <translation>the stop name is longer than \1 bytes</translation>
    </message>
    <message>
        <source>\1 番目の欄「\2」は \3 から \4 までの整数ではありません</source>
        <translation>field \1 (&quot;\2&quot;) is no whole number from \3 to \4</translation>
    </message>
    <message>
        <source>行「\1」は 1 から \2 までの整数ではありません</source>
        <translation>the row &quot;\1&quot; is no whole number from 1 to \2</translation>
    </message>
    <message>
        <source>行 \1 が行 \2 の後に来ていません</source>
        <translation>the row \1 does not follow the row \2</translation>
    </message>
    <message>
        <source>時刻「\1」が HH:MM:SS ではありません</source>
        <translation>the time &quot;\1&quot; is not HH:MM:SS</translation>
    </message>
    <message>
        <source>出発 \1 が到着 \2 より前です</source>
        <translation>the departure \1 is before the arrival \2</translation>
    </message>
    <message>
        <source>ファイルが \1 バイトを超えます</source>
        <translation>the file is larger than \1 bytes</translation>
    </message>
    <message>
        <source>\1 行目: </source>
        <translation>line \1: </translation>
    </message>
    <message>
        <source>停留所 \1-\2: </source>
        <translation>stops \1-\2: </translation>
    </message>
    <message>
        <source>（\1 行目）</source>
        <translation>(line \1)</translation>
    </message>
    <message>
        <source>ほか \1</source>
        <translation>\1 more</translation>
    </message>
    <message>
        <source>停留所 \1「\2」（ゾーン「\3」）</source>
        <translation>stop \1 &quot;\2&quot; (zone &quot;\3&quot;)</translation>
    </message>
    <message>
        <source>停留所 \1「\2」</source>
        <translation>stop \1 &quot;\2&quot;</translation>
    </message>
    <message>
        <source>到着 \1 が行 \3 の出発 \2 より前です</source>
        <translation>the arrival \1 is before the departure \2 of the row \3</translation>
    </message>
    <message>
        <source>ファイルの版 \1 はこのプログラムが読める版（\2）より新しいです</source>
        <translation>the file&apos;s version \1 is newer than this program reads (\2)</translation>
    </message>
    <message>
        <source>便「\1」に行がありません</source>
        <translation>the trip &quot;\1&quot; has no rows</translation>
    </message>
    <message>
        <source>この系統の \1 便はほかの停留所に止まるため、時刻表に入れません</source>
        <translation>\1 trips of the route call at other stops and are left out of the timetable</translation>
    </message>
    <message>
        <source>普通のファイルではありません</source>
        <translation>it is no regular file</translation>
    </message>
    <message>
        <source>停留所 \2 より後に「\1」はありません</source>
        <translation>no stop &quot;\1&quot; after stop \2</translation>
    </message>
    <message>
        <source>停留所「\1」はありません</source>
        <translation>no stop &quot;\1&quot;</translation>
    </message>
    <message>
        <source>降車は乗車より後の停留所です</source>
        <translation>the alighting stop must come after the boarding stop</translation>
    </message>
    <message>
        <source>整理券番号 \1 には運賃の列がありません</source>
        <translation>ticket number \1 has no fare column</translation>
    </message>
</context>
<context>
    <name>hy3tool</name>
    <message>
        <source>標準出力に書けません: %1</source>
        <translation>Cannot write to standard output: %1</translation>
    </message>
    <message>
        <source>%1 は運賃ファイルではありません（停留所数がありません）。</source>
        <translation>%1 is not a fare file (it has no stop count).</translation>
    </message>
    <message>
        <source>%1: 停留所数 %2 が負です。</source>
        <translation>%1: negative stop count %2.</translation>
    </message>
    <message>
        <source>%1 は停留所 %2 の途中で終わっています。</source>
        <translation>%1 ends inside stop record %2.</translation>
    </message>
    <message>
        <source>%1: %2 バイトより大きく、%3 停留所の表にも収まりません。</source>
        <translation>%1: larger than %2 bytes, more than a table of %3 stops can take.</translation>
    </message>
    <message>
        <source>注意: %1</source>
        <translation>warning: %1</translation>
    </message>
    <message>
        <source>%1: 停留所数 %2 は 1 から %3 までではありません。</source>
        <translation>%1: the stop count %2 is not 1 to %3.</translation>
    </message>
    <message>
        <source>乗車: %1 %2（整理券 %3）</source>
        <translation>Boarding: %1 %2 (ticket %3)</translation>
    </message>
    <message>
        <source>降車: %1 %2</source>
        <translation>Alighting: %1 %2</translation>
    </message>
    <message>
        <source>運賃: %1</source>
        <translation>Fare: %1</translation>
    </message>
    <message>
        <source>小児運賃: %1（%2 円単位に切り上げ）</source>
        <translation>Child fare: %1 (rounded up to %2 yen)</translation>
    </message>
    <message>
        <source>運賃規則: %1</source>
        <translation>Fare rule: %1</translation>
    </message>
    <message>
        <source>（取り込んだ後に %1 円に変えられています）</source>
        <translation> (changed to %1 yen since the import)</translation>
    </message>
    <message>
        <source>%1 はフォルダーではありません。</source>
        <translation>%1 is not a folder.</translation>
    </message>
    <message>
        <source>フォルダー %1 を作れません。</source>
        <translation>Cannot make the folder %1.</translation>
    </message>
    <message>
        <source>系統 %1（%2） → %3:</source>
        <translation>route %1 (%2) -&gt; %3:</translation>
    </message>
    <message>
        <source>系統 %1（%2）は書いていません: %3</source>
        <translation>route %1 (%2) not written: %3</translation>
    </message>
    <message>
        <source>%1 系統のうち %2 系統は書いていません。</source>
        <translation>%2 of %1 routes were not written.</translation>
    </message>
    <message>
        <source>使い方: hy3tool dump FILE.hy3
            運賃ファイルの運賃表を UTF-8 の CSV で標準出力に書きます。
        hy3tool build IN.csv OUT.hy3
            その形の CSV から運賃ファイルを書きます。
        hy3tool gtfs-routes FEED
            GTFS-JP フィード（zip またはフォルダー）の系統を、系統 ID、系統名、便数、
            最も長い便の停留所数のタブ区切りで一覧します。
        hy3tool gtfs FEED ROUTE_ID OUT.hy3 [--trip TRIP_ID] [--share-numbers]
                 [--readings FILE] [--announcements FILE] [--timetable FILE]
            フィードの系統から運賃ファイルを書きます。
            --trip            停留所を取る便（既定は停留所の最も多い便）
            --share-numbers   運賃が前の停留所と同じなら整理券番号を共用する
            --readings        停留所名の読みをこの読みファイルに加える
            --announcements   放送用データをこのファイルに書く
            --timetable       便の時刻をこのファイルに書く
            運賃ファイルの横に、系統名と行先（&lt;名前&gt;name.csv）と運賃のもとの運賃規則（&lt;名前&gt;rules.csv）も書きます。
        hy3tool gtfs FEED --all DIR [--share-numbers]
            フィードのすべての系統を一度に読み、運賃ファイル、系統名、便の時刻、放送用データ、
            読みを DIR に書きます。系統番号は系統名の数字（DIR で使われていれば次の空き番号）です。
            系統の一覧を DIR/routes.csv（number,route_id,name,stops）に書きます。
        hy3tool fare FILE.hy3 FROM TO [--child-unit 1|5|10]
            FROM（乗る停留所）から TO（降りる停留所）までの、運賃表示器に出る運賃と小児運賃
            （半額を 10 円単位に切り上げ、または --child-unit の単位）を表示します。
            停留所は名前（同じ名前が 2 度あれば FROM の後の最初のもの）か番号です。
            取り込んだ系統なら、運賃のもとになったフィードの運賃規則も表示します。
        hy3tool --help
            この説明を表示します。
--lang ja または --lang en（どこに置いてもかまいません）で日本語か英語になります。
</source>
        <translation>usage: hy3tool dump FILE.hy3
           Writes the fare table of a fare file to standard output as UTF-8 CSV.
       hy3tool build IN.csv OUT.hy3
           Writes a fare file from such a CSV.
       hy3tool gtfs-routes FEED
           Lists the routes of a GTFS-JP feed (a zip file or a folder), tab-separated:
           route ID, route name, trips, and the stops of the longest trip.
       hy3tool gtfs FEED ROUTE_ID OUT.hy3 [--trip TRIP_ID] [--share-numbers]
                [--readings FILE] [--announcements FILE] [--timetable FILE]
           Writes a fare file from a route of the feed.
           --trip            the trip whose stops are taken (default: the one with the most stops)
           --share-numbers   share a ticket number with the previous stop when the fares are the same
           --readings        add the readings of the stop names to this readings file
           --announcements   write the announcement data to this file
           --timetable       write the trip&apos;s times to this file
           Beside the fare file it also writes the route&apos;s name and headsign (&lt;name&gt;name.csv) and the
           fare rule of each fare (&lt;name&gt;rules.csv).
       hy3tool gtfs FEED --all DIR [--share-numbers]
           Reads the feed once and writes every route into DIR: the fare files, the route names,
           the trips&apos; times, the announcement data and the readings. A route&apos;s number is the number
           in its name (the next free number when DIR already uses it). The list of the routes goes
           to DIR/routes.csv (number,route_id,name,stops).
       hy3tool fare FILE.hy3 FROM TO [--child-unit 1|5|10]
           Shows the fare the board shows from FROM (the boarding stop) to TO (the alighting stop),
           and the child fare (half, rounded up to 10 yen or to the unit of --child-unit).
           A stop is a name (of a name met twice, the first after FROM) or a number.
           For an imported route, also shows the feed&apos;s fare rule the fare came from.
       hy3tool --help
           Shows this help.
--lang ja or --lang en (anywhere on the command line) shows Japanese or English.
</translation>
    </message>
</context>
</TS>
