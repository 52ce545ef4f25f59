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
</TS>
