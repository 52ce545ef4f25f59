<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>FareQuery</name>
    <message>
        <source>停留所 %2 より後に「%1」はありません</source>
        <translation>no stop &quot;%1&quot; after stop %2</translation>
    </message>
    <message>
        <source>停留所「%1」はありません</source>
        <translation>no stop &quot;%1&quot;</translation>
    </message>
    <message>
        <source>降車は乗車より後の停留所です</source>
        <translation>the alighting stop must come after the boarding stop</translation>
    </message>
    <message>
        <source>整理券番号 %1 には運賃の列がありません</source>
        <translation>ticket number %1 has no fare column</translation>
    </message>
</context>
<context>
    <name>RouteCsv</name>
    <message>
        <source>停留所が %1 を超えます</source>
        <translation>more than %1 stops</translation>
    </message>
    <message>
        <source>停留所名をコードページ 932 で書けません</source>
        <translation>the stop name cannot be written in code page 932</translation>
    </message>
    <message>
        <source>停留所名が %1 バイトを超えます</source>
        <translation>the stop name is longer than %1 bytes</translation>
    </message>
    <message>
        <source>運賃が %1 を超えます</source>
        <translation>more than %1 fares</translation>
    </message>
    <message>
        <source>%1 番目の欄「%2」は %3 から %4 までの整数ではありません</source>
        <translation>field %1 (&quot;%2&quot;) is no whole number from %3 to %4</translation>
    </message>
</context>
<context>
    <name>RouteName</name>
    <message>
        <source>見出し「%1」がありません</source>
        <translation>no header &quot;%1&quot;</translation>
    </message>
</context>
<context>
    <name>RouteRunner</name>
    <message>
        <source>指定した系統のデータがありません...</source>
        <translation>There is no data for this route...</translation>
    </message>
    <message>
        <source>指定した系統はデータの数が0(未登録)の可能性があります...</source>
        <translation>This route may have no stops (0, not yet entered)...</translation>
    </message>
    <message>
        <source>指定した区間はデータの数よりも多いです...<byte value="xd"/>
  解決法：正しい区間を入力して下さい.</source>
        <translation>This section is beyond the number of stops...<byte value="xd"/>
  Fix: enter a correct section.</translation>
    </message>
    <message>
        <source>指定した系統のデータは%1件目の途中で終わっています。ファイルが壊れている可能性があります...</source>
        <translation>This route&apos;s data ends partway through stop %1. The file may be damaged...</translation>
    </message>
</context>
<context>
    <name>SeirikenSchemes</name>
    <message>
        <source> （既定の表示）</source>
        <translation> (default)</translation>
    </message>
    <message>
        <source>(無地)</source>
        <translation>(blank)</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
</context>
<context>
    <name>TimetableFile</name>
    <message>
        <source>ファイルが %1 バイトを超えます</source>
        <translation>the file is larger than %1 bytes</translation>
    </message>
    <message>
        <source>欄が %1 あります（行,到着,出発の 3 つのはずです）</source>
        <translation>%1 fields where row,arrival,departure are 3</translation>
    </message>
    <message>
        <source>行「%1」は 1 から %2 までの整数ではありません</source>
        <translation>the row &quot;%1&quot; is no whole number from 1 to %2</translation>
    </message>
    <message>
        <source>行 %1 が行 %2 の後に来ていません</source>
        <translation>the row %1 does not follow the row %2</translation>
    </message>
    <message>
        <source>時刻「%1」が HH:MM:SS ではありません</source>
        <translation>the time &quot;%1&quot; is not HH:MM:SS</translation>
    </message>
    <message>
        <source>出発 %1 が到着 %2 より前です</source>
        <translation>the departure %1 is before the arrival %2</translation>
    </message>
    <message>
        <source>最初の行が「%1,%2」ではありません</source>
        <translation>the first line is not &quot;%1,%2&quot;</translation>
    </message>
    <message>
        <source>ファイルの版 %1 はこのプログラムが読める版（%2）より新しいです</source>
        <translation>the file&apos;s version %1 is newer than this program reads (%2)</translation>
    </message>
    <message>
        <source>最初の trip の行より前に行があります</source>
        <translation>a row before the first trip line</translation>
    </message>
    <message>
        <source>便「%1」に行がありません</source>
        <translation>the trip &quot;%1&quot; has no rows</translation>
    </message>
    <message>
        <source>欄が %1 あります（trip,trip_id,service_id,days,start_date,end_date の 6 つのはずです）</source>
        <translation>%1 fields where trip,trip_id,service_id,days,start_date,end_date are 6</translation>
    </message>
    <message>
        <source>曜日「%1」が 0 か 1 の 7 桁ではありません</source>
        <translation>the days &quot;%1&quot; are not seven digits 0 or 1</translation>
    </message>
    <message>
        <source>日付「%1」が YYYYMMDD ではありません</source>
        <translation>the date &quot;%1&quot; is not YYYYMMDD</translation>
    </message>
    <message>
        <source>欄が %1 あります（行,到着,出発,stop_sequence,stop_id の 5 つのはずです）</source>
        <translation>%1 fields where row,arrival,departure,stop_sequence,stop_id are 5</translation>
    </message>
    <message>
        <source>到着 %1 が行 %3 の出発 %2 より前です</source>
        <translation>the arrival %1 is before the departure %2 of the row %3</translation>
    </message>
    <message>
        <source>stop_sequence「%1」は整数ではありません</source>
        <translation>the stop_sequence &quot;%1&quot; is no whole number</translation>
    </message>
    <message>
        <source>普通のファイルではありません</source>
        <translation>it is no regular file</translation>
    </message>
</context>
</TS>
