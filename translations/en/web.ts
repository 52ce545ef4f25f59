<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>StartOptions</name>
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
        <source>画面の言語: %1。</source>
        <translation>The interface&apos;s language: %1.</translation>
    </message>
    <message>
        <source>この説明を表示します。</source>
        <translation>Shows this help.</translation>
    </message>
    <message>
        <source>不明な引数: %1</source>
        <translation>Unknown argument: %1</translation>
    </message>
    <message>
        <source>--lang の言語 %1 はありません。使える言語: %2</source>
        <translation>--lang: there is no language %1. Available languages: %2</translation>
    </message>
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
        <source>認証局 (CA) のファイル: %1</source>
        <translation>The certificate authority (CA) file: %1</translation>
    </message>
</context>
<context>
    <name>WebMirror</name>
    <message>
        <source>%1:%2 で待ち受けられません。</source>
        <translation>Cannot listen on %1:%2.</translation>
    </message>
</context>
</TS>
