<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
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
    <message>
        <source>MQTT: ブローカーが %1 の配信を拒否しました: %2</source>
        <translation>MQTT: the broker refused publishing %1: %2</translation>
    </message>
    <message>
        <source>MQTT: ブローカーが %1 の購読を拒否しました: %2</source>
        <translation>MQTT: the broker refused subscribing to %1: %2</translation>
    </message>
</context>
</TS>
