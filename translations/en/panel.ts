<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>ConsoleKeys</name>
    <message>
        <source>キー操作
0～9: 数字キー
/: 系統&#x3000;*: 区間&#x3000;Enter: リセット
+, →, PageDown: データ送り
-, ←, PageUp: データ戻し
Delete: 表示消去
Space: 音合 送り&#x3000;Backspace: 音合 戻し&#x3000;Esc: 音合 ■ (全画面表示のときは終了)
R: 運行&#x3000;B: 降車ボタン&#x3000;C: 小児運賃</source>
        <translation>Keys
0–9: digit keys
/: route   *: section   Enter: reset
+, →, Page Down: next stop
-, ←, Page Up: previous stop
Delete: clear display
Space: next announcement
Backspace: previous announcement
Esc: stop the announcement (in full screen: leave full screen)
R: run   B: stop request   C: child fare</translation>
    </message>
</context>
<context>
    <name>KeypadPanel</name>
    <message>
        <source>系統</source>
        <translation>Rte</translation>
    </message>
    <message>
        <source>区間</source>
        <translation>Sec</translation>
    </message>
    <message>
        <source>リセット</source>
        <translation>Reset</translation>
    </message>
</context>
<context>
    <name>ListEntryPanel</name>
    <message>
        <source>系統設定</source>
        <translation>Choose a route</translation>
    </message>
    <message>
        <source>系&#x3000;統</source>
        <translation>Route</translation>
    </message>
    <message>
        <source>区間</source>
        <translation>Section</translation>
    </message>
    <message>
        <source>リセット</source>
        <translation>Reset</translation>
    </message>
</context>
<context>
    <name>RunPanel</name>
    <message>
        <source>運行</source>
        <translation>Run</translation>
    </message>
    <message>
        <source>時刻表の時計</source>
        <translation>Timetable clock</translation>
    </message>
    <message>
        <source>盤に時計</source>
        <translation>Board clock</translation>
    </message>
    <message>
        <source>降車</source>
        <translation>Get off</translation>
    </message>
    <message>
        <source>降車ボタン：つぎ とまります（B）</source>
        <translation>Stop request: the bus stops next (B)</translation>
    </message>
    <message>
        <source>降車ボタンのチャイム</source>
        <translation>Stop request chime</translation>
    </message>
    <message>
        <source>放送 %1 ▶ 次 %2</source>
        <translation>Spoken %1 ▶ next %2</translation>
    </message>
    <message>
        <source>－</source>
        <translation>–</translation>
    </message>
    <message>
        <source>時刻表のとおりに運行します（もう一度押すと一時停止）（R）</source>
        <translation>Runs the trip by its timetable; press again to pause (R)</translation>
    </message>
    <message>
        <source>今日の便（始発の時刻）</source>
        <translation>Today&apos;s trips (by first departure)</translation>
    </message>
</context>
<context>
    <name>TicketPreview</name>
    <message>
        <source>コピー(&amp;C)</source>
        <translation>&amp;Copy</translation>
    </message>
</context>
<context>
    <name>VersionText</name>
    <message>
        <source>機種：%1<byte value="xd"/>
バージョン：%2  ServiceRelease 1<byte value="xd"/>
<byte value="xd"/>
配布：ヌバラ開発チーム<byte value="xd"/>
開発：ヌバラ開発チーム 2007-%3<byte value="xd"/>
</source>
        <translation>Model: %1<byte value="xd"/>
Version: %2  ServiceRelease 1<byte value="xd"/>
<byte value="xd"/>
Distributed by the Nubara developers<byte value="xd"/>
Developed by the Nubara developers 2007-%3<byte value="xd"/>
</translation>
    </message>
</context>
<context>
    <name>frmCtl</name>
    <message>
        <source>集中操作盤</source>
        <translation>Operator Console</translation>
    </message>
    <message>
        <source>データ戻し</source>
        <translation>Prev. stop</translation>
    </message>
    <message>
        <source>データ送り</source>
        <translation>Next stop</translation>
    </message>
    <message>
        <source>表示消去</source>
        <translation>Clear display</translation>
    </message>
    <message>
        <source>バックライト</source>
        <translation>Backlight</translation>
    </message>
    <message>
        <source>ｽｸﾛｰﾙ速度</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>ｽｸﾛｰﾙ間隔</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>深夜料金</source>
        <translation>Late-night fare</translation>
    </message>
    <message>
        <source>音合使用不可</source>
        <translation>Speech off</translation>
    </message>
    <message>
        <source>戻し</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>送り</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>調整</source>
        <translation>Voice</translation>
    </message>
    <message>
        <source>設定...</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>ﾊﾞｰｼﾞｮﾝ</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>整理券プレビューを開きます</source>
        <translation>Show the ticket preview</translation>
    </message>
    <message>
        <source>整理券プレビュー</source>
        <translation>Ticket preview</translation>
    </message>
    <message>
        <source>整理券プレビューを隠します</source>
        <translation>Hide the ticket preview</translation>
    </message>
    <message>
        <source>系統 %1</source>
        <translation>Route %1</translation>
    </message>
    <message>
        <source>行先 %1</source>
        <translation>To %1</translation>
    </message>
    <message>
        <source>小児</source>
        <translation>Child</translation>
    </message>
    <message>
        <source>%1 円単位に切り上げ</source>
        <translation>rounded up to %1 yen</translation>
    </message>
    <message>
        <source>小児運賃: 半額を %1 円単位に切り上げ（C キー。右クリックで単位を選ぶ）</source>
        <translation>Child fare: half, rounded up to %1 yen (key C; right-click to choose the unit)</translation>
    </message>
</context>
</TS>
