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
</context>
</TS>
