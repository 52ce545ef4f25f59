<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>BoardScreens</name>
    <message>
        <source>%1 倍の盤面はこの画面に収まりません。%2 倍で表示します。</source>
        <translation>The board at %1x does not fit this screen. It is shown at %2x.</translation>
    </message>
    <message>
        <source>ミラーの盤面は配信できません。</source>
        <translation>A mirror&apos;s board cannot be published.</translation>
    </message>
    <message>
        <source>配信する状態がありません。</source>
        <translation>There is no state to publish.</translation>
    </message>
    <message>
        <source>ヌバラ ミラー %1</source>
        <translation>Nubara Mirror %1</translation>
    </message>
    <message>
        <source>%1 倍</source>
        <translation>%1x</translation>
    </message>
    <message>
        <source>%1 倍 (この画面に収まりません)</source>
        <translation>%1x (does not fit this screen)</translation>
    </message>
    <message>
        <source>全画面表示を終了	Esc</source>
        <translation>Leave Full Screen	Esc</translation>
    </message>
    <message>
        <source>全画面表示</source>
        <translation>Full Screen</translation>
    </message>
    <message>
        <source>画面 %1 (%2 x %3)</source>
        <translation>Screen %1 (%2 x %3)</translation>
    </message>
    <message>
        <source>配信を停止 (%1)</source>
        <translation>Stop Publishing (%1)</translation>
    </message>
    <message>
        <source>ミラーへ配信...</source>
        <translation>Publish to Mirrors...</translation>
    </message>
    <message>
        <source>ヘルプ	F1</source>
        <translation>Help	F1</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>ミラーへ配信</source>
        <translation>Publish to Mirrors</translation>
    </message>
    <message>
        <source>配信先 (mqtt://HOST[:PORT]/NAME):</source>
        <translation>Publish to (mqtt://HOST[:PORT]/NAME):</translation>
    </message>
    <message>
        <source>言語</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>次の起動から %1 で表示します。</source>
        <translation>Nubara will be shown in %1 from its next start.</translation>
    </message>
    <message>
        <source>言語の選択を保存できません。</source>
        <translation>The language choice cannot be saved.</translation>
    </message>
</context>
<context>
    <name>CertificateProbe</name>
    <message>
        <source>証明書「%1」の有効期限は %2 に切れています</source>
        <translation>the certificate “%1” expired on %2</translation>
    </message>
</context>
<context>
    <name>MirrorAddress</name>
    <message>
        <source>「%1」は mqtt://HOST[:PORT]/NAME か mqtts://[USER@]HOST[:PORT]/NAME の形ではありません。</source>
        <translation>&quot;%1&quot; is not of the form mqtt://HOST[:PORT]/NAME or mqtts://[USER@]HOST[:PORT]/NAME.</translation>
    </message>
    <message>
        <source>「%1」にホスト名がありません。</source>
        <translation>&quot;%1&quot; has no host name.</translation>
    </message>
    <message>
        <source>「%1」にパスワードは書けません。--mqtt-password-file で渡してください。</source>
        <translation>&quot;%1&quot; cannot hold a password. Give it with --mqtt-password-file.</translation>
    </message>
    <message>
        <source>「%1」: ユーザー名は mqtts:// (TLS) でだけ使えます。</source>
        <translation>&quot;%1&quot;: a user name needs mqtts:// (TLS).</translation>
    </message>
    <message>
        <source>「%1」に使えない部分があります。</source>
        <translation>&quot;%1&quot; has parts that cannot be used.</translation>
    </message>
    <message>
        <source>「%1」のポート番号が不正です。</source>
        <translation>&quot;%1&quot; has a bad port number.</translation>
    </message>
    <message>
        <source>「%1」の名前 (NAME) が不正です。</source>
        <translation>&quot;%1&quot; has a bad name (NAME).</translation>
    </message>
    <message>
        <source>パスワードファイル %1 の 1 行目にパスワードがありません。</source>
        <translation>The first line of the password file %1 holds no password.</translation>
    </message>
    <message>
        <source>パスワードファイル: %1</source>
        <translation>The password file: %1</translation>
    </message>
    <message>
        <source>パスワードファイル %1 はほかのユーザーも読めます（chmod 600 %1 で自分だけにしてください）。</source>
        <translation>The password file %1 can be read by other users (make it yours alone with chmod 600 %1).</translation>
    </message>
</context>
<context>
    <name>MqttLink</name>
    <message>
        <source>MQTT: 認証局 (CA) %1 を使えません: %2</source>
        <translation>MQTT: cannot use the certificate authority (CA) %1: %2</translation>
    </message>
    <message>
        <source>MQTT: ブローカーが接続を拒否しました: %1</source>
        <translation>MQTT: the broker refused the connection: %1</translation>
    </message>
</context>
</TS>
