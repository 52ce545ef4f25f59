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
        hy3tool gtfs FEED --all DIR [--share-numbers]
            フィードのすべての系統を一度に読み、運賃ファイル、系統名、便の時刻、放送用データ、
            読みを DIR に書きます。系統番号は系統名の数字（DIR で使われていれば次の空き番号）です。
            系統の一覧を DIR/routes.csv（number,route_id,name,stops）に書きます。
        hy3tool --help
            この説明を表示します。
--lang ja または --lang en（どこに置いてもかまいません）で日本語か英語になります。
</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
