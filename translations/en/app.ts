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
        <source>運行する便: 始発の時刻 HH:MM。</source>
        <translation>The trip to run: its first departure, HH:MM.</translation>
    </message>
    <message>
        <source>--trip は --run とともに始発の時刻 HH:MM です: %1</source>
        <translation>--trip goes with --run and is a first departure HH:MM: %1</translation>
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
