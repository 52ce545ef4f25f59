<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>AnnouncementTape</name>
    <message>
        <source>音合使用可</source>
        <translation>Speech on</translation>
    </message>
    <message>
        <source>音合使用不可</source>
        <translation>Speech off</translation>
    </message>
    <message>
        <source>音声の調節</source>
        <translation>Voice Settings</translation>
    </message>
</context>
<context>
    <name>VoiceSettingsDialog</name>
    <message>
        <source>テスト</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>音声の調節</source>
        <translation>Voice Settings</translation>
    </message>
    <message>
        <source>標準</source>
        <translation>Default</translation>
    </message>
    <message>
        <source>声の種類：</source>
        <translation>Voice:</translation>
    </message>
    <message>
        <source>速さ：</source>
        <translation>Rate:</translation>
    </message>
    <message>
        <source>高さ：</source>
        <translation>Pitch:</translation>
    </message>
    <message>
        <source>音量：</source>
        <translation>Volume:</translation>
    </message>
</context>
</TS>
