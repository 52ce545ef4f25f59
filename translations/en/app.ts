<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>ConsoleController</name>
    <message>
        <source>ヌバラを終了しますか？</source>
        <translation>Quit Nubara?</translation>
    </message>
    <message>
        <source>ヌバラの終了確認</source>
        <translation>Quit Nubara</translation>
    </message>
</context>
<context>
    <name>DesktopStart</name>
    <message>
        <source>No Japanese font found. Install it with: apt-get install %1
日本語フォントがありません。%1 を入れてください。</source>
        <translation>No Japanese font found. Install it with: apt-get install %1</translation>
    </message>
</context>
<context>
    <name>LiveControl</name>
    <message>
        <source>系統 %1 の時刻表に GTFS の stop_sequence も stop_id もありません: hy3tool gtfs … --timetable で書いた時刻表が要ります。</source>
        <translation>The timetable of route %1 has no GTFS stop_sequence or stop_id: it needs a timetable written by hy3tool gtfs … --timetable.</translation>
    </message>
</context>
<context>
    <name>LiveOptions</name>
    <message>
        <source>--%1 は 1 から %2 秒です: %3</source>
        <translation>--%1 is 1 to %2 seconds: %3</translation>
    </message>
    <message>
        <source>GTFS-Realtime のフィード URL (http/https) の車両に盤面を合わせます。--route と使います。</source>
        <translation>Moves the board with the vehicle of the GTFS-Realtime feed at URL (http/https). Used with --route.</translation>
    </message>
    <message>
        <source>--follow で合わせる系統 (区間 1 でリセットします)。</source>
        <translation>The route to follow with --follow (reset at section 1).</translation>
    </message>
    <message>
        <source>--follow で合わせる便の trip_id (なければ系統の車両)。</source>
        <translation>The trip_id of the trip to follow with --follow (without it, a vehicle of the route).</translation>
    </message>
    <message>
        <source>フィードを読む間隔、秒 (既定 %1)。</source>
        <translation>Seconds between reads of the feed (default %1).</translation>
    </message>
    <message>
        <source>フィードの時刻がこの秒数より古いと stale と示します (既定 %1)。</source>
        <translation>Marks the feed stale when its time is older than these seconds (default %1).</translation>
    </message>
    <message>
        <source>https のフィードの認証局 (なければシステムのもの)。</source>
        <translation>The certificate authority of an https feed (else the system's).</translation>
    </message>
    <message>
        <source>フィードへ送るヘッダー「名前: 値」(API キー): ファイルの 1 行目。</source>
        <translation>A header &quot;Name: value&quot; sent to the feed (an API key): the first line of the file.</translation>
    </message>
    <message>
        <source>この盤面のバスを GTFS-Realtime で出す場所 ADDR:PORT (TLS なしはループバックのみ)。</source>
        <translation>Where to serve this console's bus as GTFS-Realtime, ADDR:PORT (loopback only without TLS).</translation>
    </message>
    <message>
        <source>--gtfs-rt を TLS にする証明書 (PEM)。</source>
        <translation>The certificate (PEM) that puts --gtfs-rt on TLS.</translation>
    </message>
    <message>
        <source>--gtfs-rt を TLS にする秘密鍵 (PEM)。</source>
        <translation>The private key (PEM) that puts --gtfs-rt on TLS.</translation>
    </message>
    <message>
        <source>--follow には --route ROUTE (5 桁までの数字) が要ります。</source>
        <translation>--follow needs --route ROUTE (a number of up to 5 digits).</translation>
    </message>
    <message>
        <source>--follow と --run は同時に使えません。</source>
        <translation>--follow and --run cannot be used together.</translation>
    </message>
    <message>
        <source>--%1 は --follow と使います。</source>
        <translation>--%1 goes with --follow.</translation>
    </message>
    <message>
        <source>--gtfs-rt は ADDR:PORT (例 127.0.0.1:8483) です: %1</source>
        <translation>--gtfs-rt is ADDR:PORT (for example 127.0.0.1:8483): %1</translation>
    </message>
    <message>
        <source>--gtfs-rt-cert と --gtfs-rt-key は --gtfs-rt と使います。</source>
        <translation>--gtfs-rt-cert and --gtfs-rt-key go with --gtfs-rt.</translation>
    </message>
</context>
<context>
    <name>MirrorProgram</name>
    <message>
        <source>ヌバラ ミラー</source>
        <translation>Nubara Mirror</translation>
    </message>
</context>
<context>
    <name>Program</name>
    <message>
        <source>降車ボタンのチャイム</source>
        <translation>Stop Button Chime</translation>
    </message>
    <message>
        <source>ヌバラ・システム - 型番:%1</source>
        <translation>Nubara System - Model %1</translation>
    </message>
    <message>
        <source>探したフォルダ: %1</source>
        <translation>Searched folder: %1</translation>
    </message>
    <message>
        <source>サウンド (*.wav *.mid)</source>
        <translation>Sounds (*.wav *.mid)</translation>
    </message>
    <message>
        <source>系統 %1 をリセットできません。</source>
        <translation>Cannot reset route %1.</translation>
    </message>
</context>
<context>
    <name>QtHost</name>
    <message>
        <source>ヌバラ</source>
        <translation>Nubara</translation>
    </message>
</context>
<context>
    <name>RouteNameShown</name>
    <message>
        <source>系統名 %1 を読めません：%2</source>
        <translation>Cannot read the route name %1: %2</translation>
    </message>
</context>
<context>
    <name>RunControl</name>
    <message>
        <source>時刻表 %1 は使えません（手動で運行）：%2</source>
        <translation>The timetable %1 cannot be used (run by hand): %2</translation>
    </message>
    <message>
        <source>%1 に出る便はありません</source>
        <translation>No trip leaves at %1</translation>
    </message>
</context>
<context>
    <name>StartOptions</name>
    <message>
        <source>--listen は ADDR:PORT (例 127.0.0.1:%1) です: %2</source>
        <translation>--listen takes ADDR:PORT (e.g. 127.0.0.1:%1): %2</translation>
    </message>
    <message>
        <source>--mqtt-ca と --mqtt-password-file は mqtts:// のアドレスと使います。</source>
        <translation>--mqtt-ca and --mqtt-password-file need an mqtts:// address.</translation>
    </message>
    <message>
        <source>--mqtt-password-file にはアドレスのユーザー名 (mqtts://USER@HOST/NAME) が要ります。</source>
        <translation>--mqtt-password-file needs a user name in the address (mqtts://USER@HOST/NAME).</translation>
    </message>
    <message>
        <source>盤面の倍率、1 から 4。</source>
        <translation>Board zoom, 1 to 4.</translation>
    </message>
    <message>
        <source>mqtt[s]://[USER@]HOST[:PORT]/NAME の盤面を映す盤面だけを開きます。</source>
        <translation>Open only a board that follows mqtt[s]://[USER@]HOST[:PORT]/NAME.</translation>
    </message>
    <message>
        <source>盤面を mqtt[s]://[USER@]HOST[:PORT]/NAME へ配信します。</source>
        <translation>Publish the board to mqtt[s]://[USER@]HOST[:PORT]/NAME.</translation>
    </message>
    <message>
        <source>系統 ROUTE を区間 1 でリセットし、時刻表で運行します。</source>
        <translation>Reset ROUTE at section 1 and run it by its timetable.</translation>
    </message>
    <message>
        <source>運行の速さ: 1、10、60 のどれか。</source>
        <translation>The run&apos;s speed: 1, 10 or 60.</translation>
    </message>
    <message>
        <source>mqtt[s]://.../NAME に配信された盤面をウェブページで見せます。ウィンドウは開きません。</source>
        <translation>Serve a web page of the board published at mqtt[s]://.../NAME; no window.</translation>
    </message>
    <message>
        <source>ウェブページを出す場所 [ADDR:]PORT (既定 127.0.0.1:%1)。</source>
        <translation>Where the web page is served, [ADDR:]PORT (127.0.0.1:%1).</translation>
    </message>
    <message>
        <source>mqtts:// のブローカーの認証局 (なければシステムのもの)。</source>
        <translation>Certificate authority of an mqtts:// broker (else the system&apos;s).</translation>
    </message>
    <message>
        <source>mqtts:// のユーザーのパスワード: ファイルの 1 行目。</source>
        <translation>The mqtts:// user&apos;s password: the file&apos;s first line.</translation>
    </message>
    <message>
        <source>--fullscreen の画面番号が不正です: %1</source>
        <translation>--fullscreen has a bad screen number: %1</translation>
    </message>
    <message>
        <source>画面 SCREEN に全画面で表示します。</source>
        <translation>Full screen on screen SCREEN.</translation>
    </message>
    <message>
        <source>--zoom は 1 から %1 です: %2</source>
        <translation>--zoom is 1 to %1: %2</translation>
    </message>
    <message>
        <source>--run の系統は 5 桁までの数字です: %1</source>
        <translation>--run takes a route of up to 5 digits: %1</translation>
    </message>
    <message>
        <source>--speed は --run とともに 1, 10, 60 のどれかです: %1</source>
        <translation>--speed goes with --run and is 1, 10 or 60: %1</translation>
    </message>
    <message>
        <source>--run と --mirror は同時に使えません。</source>
        <translation>--run and --mirror cannot be used together.</translation>
    </message>
    <message>
        <source>--mirror、--publish、--web-mirror は同時に使えません。</source>
        <translation>--mirror, --publish and --web-mirror cannot be used together.</translation>
    </message>
    <message>
        <source>--listen は --web-mirror と使います。</source>
        <translation>--listen goes with --web-mirror.</translation>
    </message>
    <message>
        <source>不明な引数: %1</source>
        <translation>Unknown argument: %1</translation>
    </message>
    <message>
        <source>画面の言語: %1。</source>
        <translation>The interface&apos;s language: %1.</translation>
    </message>
    <message>
        <source>--lang の言語 %1 はありません。使える言語: %2</source>
        <translation>--lang: there is no language %1. Available languages: %2</translation>
    </message>
    <message>
        <source>この説明を表示します。</source>
        <translation>Shows this help.</translation>
    </message>
    <message>
        <source>認証局 (CA) のファイル: %1</source>
        <translation>The certificate authority (CA) file: %1</translation>
    </message>
    <message>
        <source>運行する便: 始発の時刻 HH:MM。</source>
        <translation>The trip to run: its first departure, HH:MM.</translation>
    </message>
    <message>
        <source>--trip は --run とともに始発の時刻 HH:MM です: %1</source>
        <translation>--trip goes with --run and is a first departure HH:MM: %1</translation>
    </message>
    <message>
        <source>--follow と --gtfs-rt は --mirror、--web-mirror と同時に使えません。</source>
        <translation>--follow and --gtfs-rt cannot be used with --mirror or --web-mirror.</translation>
    </message>
</context>
<context>
    <name>mdlIniIoEx</name>
    <message>
        <source>コードページ 932 で表せない文字を含むパスを %1 に保存できません。次の起動では、その文字が「?」になります。</source>
        <translation>The paths with characters that code page 932 cannot hold cannot be saved in %1. At the next start those characters will be &quot;?&quot;.</translation>
    </message>
</context>
</TS>
