<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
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
</TS>
