<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>hy3tool</name>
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
       hy3tool --help
           Shows this help.
--lang ja or --lang en (anywhere on the command line) shows Japanese or English.
</translation>
    </message>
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
</context>
</TS>
