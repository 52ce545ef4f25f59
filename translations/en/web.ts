<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>WebMirror</name>
    <message>
        <source>%1:%2 で待ち受けられません。</source>
        <translation>Cannot listen on %1:%2.</translation>
    </message>
</context>
</TS>
