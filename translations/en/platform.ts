<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>Call_dlg110</name>
    <message>
        <source>バージョン情報</source>
        <translation>Version Information</translation>
    </message>
</context>
<context>
    <name>Call_dlg111</name>
    <message>
        <source>日付の選択</source>
        <translation>Choose a Date</translation>
    </message>
</context>
<context>
    <name>Csv</name>
    <message>
        <source>引用符で始まる欄が閉じていません</source>
        <translation>a quoted field is not closed</translation>
    </message>
    <message>
        <source>閉じる引用符の後に文字があります</source>
        <translation>text after a closing quote</translation>
    </message>
    <message>
        <source>%1 行目: %2</source>
        <translation>line %1: %2</translation>
    </message>
</context>
<context>
    <name>Dlg100</name>
    <message>
        <source>数字の表示形式</source>
        <translation>Number Format</translation>
    </message>
    <message>
        <source>ゼロの表示規則(&amp;Z)：</source>
        <translation>&amp;Zero rule:</translation>
    </message>
    <message>
        <source>左へずらす桁数(&amp;S)：</source>
        <translation>&amp;Shift left by:</translation>
    </message>
    <message>
        <source>ゼロで埋める桁数(&amp;F)：</source>
        <translation>&amp;Fill with zeros:</translation>
    </message>
    <message>
        <source>ゼロの表示規則
  0：0 は表示しない
  1：0 を「0」と表示する
  2：-1 を「0」と表示し、0 は表示しない
  3：-1、0、空欄を「0」と表示する
ゼロで埋める桁数が 0 のときは埋めません。</source>
        <translation>Zero rule
  0: 0 is not shown
  1: 0 is shown as &quot;0&quot;
  2: -1 is shown as &quot;0&quot;, 0 is not shown
  3: -1, 0 and blank are shown as &quot;0&quot;
A fill of 0 digits adds no zeros.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>FileRead</name>
    <message>
        <source>%1 がありません。</source>
        <translation>%1 does not exist.</translation>
    </message>
    <message>
        <source>%1 は普通のファイルではありません。</source>
        <translation>%1 is not a regular file.</translation>
    </message>
    <message>
        <source>%1 は大きすぎます（%2 バイトまでです）。</source>
        <translation>%1 is too large (at most %2 bytes).</translation>
    </message>
    <message>
        <source>%1 を読めません。</source>
        <translation>Cannot read %1.</translation>
    </message>
    <message>
        <source>%1 を読めません: %2</source>
        <translation>Cannot read %1: %2</translation>
    </message>
</context>
<context>
    <name>SaveFile</name>
    <message>
        <source>普通のファイルではありません。</source>
        <translation>not a regular file.</translation>
    </message>
    <message>
        <source>%1 に書けません: %2</source>
        <translation>Cannot write %1: %2</translation>
    </message>
    <message>
        <source>ディスクの空き容量が不足しています。</source>
        <translation>the disk is full.</translation>
    </message>
    <message>
        <source>ファイルの大きさの上限を超えます。</source>
        <translation>the file size limit is exceeded.</translation>
    </message>
    <message>
        <source>アクセスが許可されていません。</source>
        <translation>permission denied.</translation>
    </message>
    <message>
        <source>読み出し専用のファイルシステムです。</source>
        <translation>the file system is read-only.</translation>
    </message>
    <message>
        <source>フォルダーがありません。</source>
        <translation>the folder does not exist.</translation>
    </message>
    <message>
        <source>フォルダーです。</source>
        <translation>it is a folder.</translation>
    </message>
    <message>
        <source>シンボリックリンクが多すぎます。</source>
        <translation>too many symbolic links.</translation>
    </message>
    <message>
        <source>名前が長すぎます。</source>
        <translation>the name is too long.</translation>
    </message>
    <message>
        <source>デバイス I/O エラーです。</source>
        <translation>device I/O error.</translation>
    </message>
    <message>
        <source>書き込みに失敗しました（エラー番号 %1）。</source>
        <translation>the write failed (error %1).</translation>
    </message>
    <message>
        <source>ファイル名が不正です。</source>
        <translation>Bad file name.</translation>
    </message>
    <message>
        <source>保存できません: %1</source>
        <translation>Cannot save: %1</translation>
    </message>
</context>
<context>
    <name>VbError</name>
    <message>
        <source>オーバーフローしました。</source>
        <translation>Overflow.</translation>
    </message>
    <message>
        <source>メモリが不足しています。</source>
        <translation>Out of memory.</translation>
    </message>
    <message>
        <source>インデックスが有効範囲にありません。</source>
        <translation>Subscript out of range.</translation>
    </message>
    <message>
        <source>ファイル名または番号が不正です。</source>
        <translation>Bad file name or number.</translation>
    </message>
    <message>
        <source>ファイルが見つかりません。</source>
        <translation>File not found.</translation>
    </message>
    <message>
        <source>デバイス I/O エラーです。</source>
        <translation>Device I/O error.</translation>
    </message>
    <message>
        <source>ディスクの空き容量が不足しています。</source>
        <translation>Disk full.</translation>
    </message>
    <message>
        <source>デバイスが準備されていません。</source>
        <translation>Device unavailable.</translation>
    </message>
    <message>
        <source>パス名またはファイル名が無効です。</source>
        <translation>Path/File access error.</translation>
    </message>
    <message>
        <source>パスが見つかりません。</source>
        <translation>Path not found.</translation>
    </message>
    <message>
        <source>プロパティの値が無効です。</source>
        <translation>Invalid property value.</translation>
    </message>
    <message>
        <source>ピクチャが不正です。</source>
        <translation>Invalid picture.</translation>
    </message>
    <message>
        <source>アプリケーション定義またはオブジェクト定義のエラーです。</source>
        <translation>Application-defined or object-defined error.</translation>
    </message>
</context>
</TS>
