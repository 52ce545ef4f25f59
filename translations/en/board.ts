<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>Form1</name>
    <message>
        <source>エラー</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>エラーです。<byte value="xd"/>
<byte value="xd"/>
エラーコード：%1&#x3000;内部的なエラーです。みずなら舎へ報告してください。エラー場所：frmCtl.Option4_Click()</source>
        <translation>An error occurred.<byte value="xd"/>
<byte value="xd"/>
Error code: %1 An internal error. Please report it to Mizunarasha. Error location: frmCtl.Option4_Click()</translation>
    </message>
    <message>
        <source>エラーです。<byte value="xd"/>
<byte value="xd"/>
エラーコード：%1&#x3000;画像ファイルが見つからないか、指定している場所が不正です。</source>
        <translation>An error occurred.<byte value="xd"/>
<byte value="xd"/>
Error code: %1 The picture file was not found, or its location is not valid.</translation>
    </message>
    <message>
        <source>エラーです。<byte value="xd"/>
<byte value="xd"/>
エラーコード：%1&#x3000;デバイスエラーもしくは準備が出来ていません。</source>
        <translation>An error occurred.<byte value="xd"/>
<byte value="xd"/>
Error code: %1 A device error, or the device is not ready.</translation>
    </message>
    <message>
        <source>エラーです。<byte value="xd"/>
<byte value="xd"/>
エラーコード：%1&#x3000;指定した画像の内容が不正です。この部分では扱えません。</source>
        <translation>An error occurred.<byte value="xd"/>
<byte value="xd"/>
Error code: %1 The chosen picture is not valid. It cannot be used here.</translation>
    </message>
    <message>
        <source>エラーです。<byte value="xd"/>
<byte value="xd"/>
エラーコード：%1</source>
        <translation>An error occurred.<byte value="xd"/>
<byte value="xd"/>
Error code: %1</translation>
    </message>
</context>
<context>
    <name>mdl482_000</name>
    <message>
        <source>エラーです！<byte value="xd"/>
<byte value="xd"/>
コード：%1<byte value="xd"/>
<byte value="xd"/>
内容：%2<byte value="xd"/>
<byte value="xd"/>
モジュール：IniIO-SeirikenNumSet( )</source>
        <translation>An error occurred!<byte value="xd"/>
<byte value="xd"/>
Code: %1<byte value="xd"/>
<byte value="xd"/>
Description: %2<byte value="xd"/>
<byte value="xd"/>
Module: IniIO-SeirikenNumSet( )</translation>
    </message>
    <message>
        <source>エラー！</source>
        <translation>Error!</translation>
    </message>
</context>
</TS>
