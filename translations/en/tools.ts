<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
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
