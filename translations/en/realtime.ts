<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>FeedCodec</name>
    <message>
        <source>フィードが空です。</source>
        <translation>The feed is empty.</translation>
    </message>
    <message>
        <source>フィードが %1 バイトを超えています。</source>
        <translation>The feed is larger than %1 bytes.</translation>
    </message>
    <message>
        <source>GTFS-Realtime のフィードではありません。</source>
        <translation>This is not a GTFS-Realtime feed.</translation>
    </message>
    <message>
        <source>GTFS-Realtime の版 %1 は読めません。</source>
        <translation>Cannot read GTFS-Realtime version %1.</translation>
    </message>
</context>
<context>
    <name>FeedFollower</name>
    <message>
        <source>便 %1</source>
        <translation>trip %1</translation>
    </message>
    <message>
        <source>系統 %1</source>
        <translation>route %1</translation>
    </message>
    <message>
        <source>%1 の車両がフィードにありません。</source>
        <translation>The feed has no vehicle on %1.</translation>
    </message>
    <message>
        <source>便 %1 の停留所が系統の行にありません。</source>
        <translation>The stop of trip %1 is not a row of the route.</translation>
    </message>
    <message>
        <source>フィードの時刻が %1 秒より前です。</source>
        <translation>The feed is older than %1 seconds.</translation>
    </message>
</context>
<context>
    <name>FeedPoller</name>
    <message>
        <source>認証局 (CA) %1 に PEM の証明書がありません。</source>
        <translation>The certificate authority (CA) file %1 holds no PEM certificate.</translation>
    </message>
    <message>
        <source>ヘッダーのファイル %1 の 1 行目が「名前: 値」ではありません。</source>
        <translation>The first line of the header file %1 is not &quot;Name: value&quot;.</translation>
    </message>
    <message>
        <source>フィードが %1 バイトを超えています。</source>
        <translation>The feed is larger than %1 bytes.</translation>
    </message>
    <message>
        <source>%1 秒で応答がありません。</source>
        <translation>No answer within %1 s.</translation>
    </message>
    <message>
        <source>%1 はファイルではありません。</source>
        <translation>%1 is not a file.</translation>
    </message>
    <message>
        <source>%1 を読めません: %2</source>
        <translation>Cannot read %1: %2</translation>
    </message>
    <message>
        <source>%1 が大きすぎます。</source>
        <translation>%1 is too large.</translation>
    </message>
    <message>
        <source>フィードの URL は http:// か https:// で始まります: %1</source>
        <translation>A feed URL starts with http:// or https://: %1</translation>
    </message>
</context>
<context>
    <name>RealtimeServer</name>
    <message>
        <source>TLS には証明書と鍵の両方のファイルが要ります。</source>
        <translation>TLS needs both a certificate file and a key file.</translation>
    </message>
    <message>
        <source>証明書 %1 か鍵 %2 を PEM として読めません。</source>
        <translation>Cannot read the certificate %1 or the key %2 as PEM.</translation>
    </message>
    <message>
        <source>%1 は TLS なしでは待ち受けません: ループバック (127.0.0.1) か、証明書と鍵を与えてください。</source>
        <translation>Will not listen on %1 without TLS: use a loopback address (127.0.0.1), or give a certificate and a key.</translation>
    </message>
    <message>
        <source>%1:%2 で待ち受けられません: %3</source>
        <translation>Cannot listen on %1:%2: %3</translation>
    </message>
    <message>
        <source>%1 を読めません。</source>
        <translation>Cannot read %1.</translation>
    </message>
    <message>
        <source>%1 が大きすぎます。</source>
        <translation>%1 is too large.</translation>
    </message>
</context>
</TS>
