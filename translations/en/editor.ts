<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>EditorWindow</name>
    <message>
        <source>ヌバラ・路線エディター</source>
        <translation>Nubara Route Editor</translation>
    </message>
    <message>
        <source>運賃ファイル (*.hy3);;すべてのファイル (*)</source>
        <translation>Fare files (*.hy3);;All files (*)</translation>
    </message>
    <message>
        <source>CSV ファイル (*.csv);;すべてのファイル (*)</source>
        <translation>CSV files (*.csv);;All files (*)</translation>
    </message>
    <message>
        <source>ファイル(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>新規(&amp;N)</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>開く(&amp;O)...</source>
        <translation>&amp;Open...</translation>
    </message>
    <message>
        <source>保存(&amp;S)</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>名前を付けて保存(&amp;A)...</source>
        <translation>Save &amp;As...</translation>
    </message>
    <message>
        <source>CSV から読み込む(&amp;I)...</source>
        <translation>&amp;Import CSV...</translation>
    </message>
    <message>
        <source>CSV に書き出す(&amp;E)...</source>
        <translation>&amp;Export CSV...</translation>
    </message>
    <message>
        <source>GTFS-JP から取り込む(&amp;G)...</source>
        <translation>Import from &amp;GTFS-JP...</translation>
    </message>
    <message>
        <source>終了(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>編集(&amp;E)</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>元に戻す</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>やり直し</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>コピー(&amp;C)</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>貼り付け(&amp;V)</source>
        <translation>&amp;Paste</translation>
    </message>
    <message>
        <source>停留所を挿入(&amp;I)</source>
        <translation>&amp;Insert Stop</translation>
    </message>
    <message>
        <source>停留所を末尾に追加(&amp;P)</source>
        <translation>A&amp;ppend Stop</translation>
    </message>
    <message>
        <source>停留所を削除(&amp;D)</source>
        <translation>&amp;Delete Stops</translation>
    </message>
    <message>
        <source>停留所を上へ(&amp;U)</source>
        <translation>Move Stops &amp;Up</translation>
    </message>
    <message>
        <source>停留所を下へ(&amp;W)</source>
        <translation>Move Stops Do&amp;wn</translation>
    </message>
    <message>
        <source>選択範囲を埋める(&amp;F)...</source>
        <translation>&amp;Fill Selection...</translation>
    </message>
    <message>
        <source>表示(&amp;V)</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>整理券番号 71～150 も表示(&amp;A)</source>
        <translation>Show Ticket Numbers 71–150 &amp;As Well</translation>
    </message>
    <message>
        <source>ヘルプ(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>ヌバラのヘルプ(&amp;H)</source>
        <translation>Nubara &amp;Help</translation>
    </message>
    <message>
        <source>ツール</source>
        <translation>Tools</translation>
    </message>
    <message>
        <source>無題</source>
        <translation>Untitled</translation>
    </message>
    <message>
        <source>停留所 %1 / %2</source>
        <translation>Stops: %1 / %2</translation>
    </message>
    <message>
        <source>変更を保存しますか？</source>
        <translation>Save your changes?</translation>
    </message>
    <message>
        <source>名前を付けて保存</source>
        <translation>Save As</translation>
    </message>
    <message>
        <source>%1 を開きました。</source>
        <translation>Opened %1.</translation>
    </message>
    <message>
        <source>%1 を保存しました。</source>
        <translation>Saved %1.</translation>
    </message>
    <message>
        <source>%1 に書き出しました。</source>
        <translation>Exported to %1.</translation>
    </message>
    <message>
        <source>運賃ファイルを開く</source>
        <translation>Open Fare File</translation>
    </message>
    <message>
        <source>CSV から読み込む</source>
        <translation>Import CSV</translation>
    </message>
    <message>
        <source>CSV に書き出す</source>
        <translation>Export CSV</translation>
    </message>
    <message>
        <source>選択範囲を埋める</source>
        <translation>Fill Selection</translation>
    </message>
    <message numerus="yes">
        <source>選択した %n セルに入れる値:</source>
        <translation>
            <numerusform>Value for the %n selected cell:</numerusform>
            <numerusform>Value for the %n selected cells:</numerusform>
        </translation>
    </message>
    <message>
        <source>運賃ファイル (.hy3)</source>
        <translation>fare file (.hy3)</translation>
    </message>
    <message>
        <source>nubara-editor: 言語「%1」はありません。日本語で表示します。</source>
        <translation>nubara-editor: there is no language &quot;%1&quot;; the editor is shown in Japanese.</translation>
    </message>
    <message>
        <source>画面の言語: %1</source>
        <translation>Language of the windows: %1</translation>
    </message>
    <message>
        <source>この説明を表示します。</source>
        <translation>Shows this help.</translation>
    </message>
    <message>
        <source>%1 の運賃規則を読めません: %2</source>
        <translation>Cannot read the fare rules %1: %2</translation>
    </message>
</context>
<context>
    <name>FareLookupBar</name>
    <message>
        <source>運賃を調べる&#x3000;乗車：</source>
        <translation>Fare from here to there.  Boarding:</translation>
    </message>
    <message>
        <source>停留所名か番号</source>
        <translation>stop name or number</translation>
    </message>
    <message>
        <source>降車：</source>
        <translation>Alighting:</translation>
    </message>
    <message>
        <source>小児は %1 円単位</source>
        <translation>child fare by %1 yen</translation>
    </message>
    <message>
        <source>%1 → %2（整理券 %3）&#x3000;運賃 %4 円&#x3000;小児 %5 円</source>
        <translation>%1 → %2 (ticket %3)  fare %4 yen  child %5 yen</translation>
    </message>
    <message>
        <source>（取り込んだ後に %1 円に変えられています）</source>
        <translation> (changed to %1 yen since the import)</translation>
    </message>
</context>
<context>
    <name>FareTableModel</name>
    <message>
        <source>」「</source>
        <comment>between the characters quoted in a message</comment>
        <translation>&quot;, &quot;</translation>
    </message>
    <message>
        <source>「%1」は停留所名に使えません（コード ページ 932 にない文字です）。</source>
        <translation>&quot;%1&quot; cannot be used in a stop name (not in code page 932).</translation>
    </message>
    <message>
        <source>停留所名が長すぎます（%1 バイト、%2 バイトまで）。</source>
        <translation>The stop name is too long (%1 bytes, at most %2).</translation>
    </message>
    <message>
        <source>「%1」は時刻ではありません。時刻は 7:05:00 や 25:10:00 のように時:分:秒で入力してください。</source>
        <translation>&quot;%1&quot; is not a time. Enter times as hours:minutes:seconds, such as 7:05:00 or 25:10:00.</translation>
    </message>
    <message>
        <source>この列はありません。</source>
        <translation>There is no such column.</translation>
    </message>
    <message>
        <source>整理券番号</source>
        <translation>ticket number</translation>
    </message>
    <message>
        <source>運賃</source>
        <translation>fare</translation>
    </message>
    <message>
        <source>「%1」は数ではありません。%2は整数で入力してください。</source>
        <translation>&quot;%1&quot; is not a number. Enter the %2 as a whole number.</translation>
    </message>
    <message>
        <source>%1 %2 はファイルに書けません（-32768 から 32767 まで）。</source>
        <translation>The %1 %2 cannot be written to the file (-32768 to 32767 only).</translation>
    </message>
    <message>
        <source>停留所名</source>
        <translation>Stop Name</translation>
    </message>
    <message>
        <source>整理券</source>
        <translation>Ticket</translation>
    </message>
    <message>
        <source>着</source>
        <translation>Arr.</translation>
    </message>
    <message>
        <source>発</source>
        <translation>Dep.</translation>
    </message>
    <message>
        <source>範囲の入力</source>
        <translation>Fill Range</translation>
    </message>
    <message>
        <source>発 %1 が着 %2 より前です。</source>
        <translation>Departure %1 is before arrival %2.</translation>
    </message>
    <message>
        <source>セルの変更</source>
        <translation>Edit Cell</translation>
    </message>
    <message>
        <source>貼り付ける %1 行 × %2 列が表からはみ出します。</source>
        <translation>The %1 rows × %2 columns to paste do not fit in the table.</translation>
    </message>
    <message>
        <source>貼り付け</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>停留所は %1 までです。これ以上は挿入できません。</source>
        <translation>A route has at most %1 stops; no more can be inserted.</translation>
    </message>
</context>
<context>
    <name>GtfsImportDialog</name>
    <message>
        <source>GTFS-JP から取り込む - %1</source>
        <translation>Import from GTFS-JP - %1</translation>
    </message>
    <message>
        <source>参照...</source>
        <translation>Browse...</translation>
    </message>
    <message>
        <source>フィード（zip またはフォルダー）：</source>
        <translation>Feed (zip or folder):</translation>
    </message>
    <message>
        <source>フォルダー...</source>
        <translation>Folder...</translation>
    </message>
    <message>
        <source>読み込む</source>
        <translation>Load</translation>
    </message>
    <message>
        <source>GTFS-JP フィードを選ぶ</source>
        <translation>Choose a GTFS-JP Feed</translation>
    </message>
    <message>
        <source>GTFS フィード (*.zip);;すべてのファイル (*)</source>
        <translation>GTFS feeds (*.zip);;All files (*)</translation>
    </message>
    <message>
        <source>GTFS-JP フィードのフォルダーを選ぶ</source>
        <translation>Choose the Folder of a GTFS-JP Feed</translation>
    </message>
    <message>
        <source>中止</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>系統</source>
        <translation>Routes</translation>
    </message>
    <message>
        <source>系統 ID・系統名で検索</source>
        <translation>Search by route ID or route name</translation>
    </message>
    <message>
        <source>系統 ID</source>
        <translation>Route ID</translation>
    </message>
    <message>
        <source>系統名</source>
        <translation>Route Name</translation>
    </message>
    <message>
        <source>便数</source>
        <translation>Trips</translation>
    </message>
    <message>
        <source>停留所数</source>
        <translation>Stops</translation>
    </message>
    <message>
        <source>運賃が前の停留所と同じなら整理券番号を共用する</source>
        <translation>Share a ticket number with the previous stop when the fares are the same</translation>
    </message>
    <message>
        <source>便の時刻も保存する（*****dia.csv）</source>
        <translation>Save the trip&apos;s times as well (*****dia.csv)</translation>
    </message>
    <message>
        <source>便：</source>
        <translation>Trip:</translation>
    </message>
    <message>
        <source>保存する系統番号：</source>
        <translation>Route number to save as:</translation>
    </message>
    <message>
        <source>取り込む運賃表</source>
        <translation>Fare Table to Import</translation>
    </message>
    <message>
        <source>警告：</source>
        <translation>Warnings:</translation>
    </message>
    <message>
        <source>運賃データ(*.hy3)の保存先：</source>
        <translation>Folder for fare data (*.hy3):</translation>
    </message>
    <message>
        <source>放送用データ(*****Tp.csv)の保存先：</source>
        <translation>Folder for announcement data (*****Tp.csv):</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>フィードを読み込んでいます...</source>
        <translation>Loading the feed...</translation>
    </message>
    <message>
        <source>フィードの読み込みをやめました。</source>
        <translation>Loading the feed was cancelled.</translation>
    </message>
    <message>
        <source>フィードを読めません: %1</source>
        <translation>Cannot read the feed: %1</translation>
    </message>
    <message numerus="yes">
        <source>%n 系統を読み込みました。</source>
        <translation>
            <numerusform>Loaded %n route.</numerusform>
            <numerusform>Loaded %n routes.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 %n 停留所</source>
        <translation>
            <numerusform>%1, %n stop</numerusform>
            <numerusform>%1, %n stops</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1（%2） %n 停留所</source>
        <translation>
            <numerusform>%1 (%2), %n stop</numerusform>
            <numerusform>%1 (%2), %n stops</numerusform>
        </translation>
    </message>
    <message>
        <source>系統名「%1」の数字から %2 としました。運賃データの保存先で空いている番号 %3 を選びました。</source>
        <translation>%2 from the digits of the route name &quot;%1&quot;; %3 is the first number free in the fare data folder.</translation>
    </message>
    <message>
        <source>系統名「%1」の数字から %2 としました。</source>
        <translation>%2 from the digits of the route name &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>系統名に数字がないため、運賃データの保存先で空いている番号 %1 を選びました。</source>
        <translation>The route name has no digits; %1 is the first number free in the fare data folder.</translation>
    </message>
    <message>
        <source>系統名に数字がないため、%1 としました。</source>
        <translation>The route name has no digits; %1 is used.</translation>
    </message>
    <message>
        <source>%1（系統 ID は 6 桁以上のことがあり、系統番号は 5 桁までです。）</source>
        <translation>%1 (Route IDs may have six digits or more; route numbers have at most five.)</translation>
    </message>
    <message>
        <source>この区間には運賃が複数あり、乗車の長さで選びました。確かめてください。</source>
        <translation>This ride has several fares; one was chosen by the length of the ride. Please check it.</translation>
    </message>
    <message>
        <source>取り込めません: %1</source>
        <translation>Cannot import: %1</translation>
    </message>
    <message>
        <source>この系統は整理券番号を %1 まで使います。運賃表示器に一度に出せるのは %2 までです。</source>
        <translation>This route uses ticket numbers up to %1. The fare display shows at most %2 at once.</translation>
    </message>
    <message>
        <source>この系統は整理券番号を %1 まで使います。運賃表示器に一度に出せるのは %2 までです。整理券番号の共用で減らせることがあります。</source>
        <translation>This route uses ticket numbers up to %1. The fare display shows at most %2 at once. Sharing ticket numbers may need fewer.</translation>
    </message>
    <message>
        <source>保存できる系統がありません。</source>
        <translation>There is no route to save.</translation>
    </message>
    <message>
        <source>保存先のフォルダーを選んでください。</source>
        <translation>Choose the folders to save to.</translation>
    </message>
    <message>
        <source>フォルダー %1 がありません。</source>
        <translation>The folder %1 does not exist.</translation>
    </message>
    <message>
        <source>次のファイルを上書きします。よろしいですか？
%1</source>
        <translation>These files will be overwritten. Continue?
%1</translation>
    </message>
    <message>
        <source>%1（保存済み: %2）</source>
        <translation>%1 (saved: %2)</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>%1 を保存しました。</source>
        <translation>Saved %1.</translation>
    </message>
    <message>
        <source>すべての系統を取り込む</source>
        <translation>Import every route</translation>
    </message>
    <message>
        <source>フィードのすべての系統を、系統名の数字（使われていれば次の空き番号）で保存します。保存先のファイルは置き換えません。系統の一覧を routes.csv に書きます。</source>
        <translation>Saves every route of the feed under the number in its name (the next free number when that one is used). No file in the folders is replaced. The list of the routes is written to routes.csv.</translation>
    </message>
    <message>
        <source>すべての系統を取り込んでいます...</source>
        <translation>Importing every route...</translation>
    </message>
    <message>
        <source>系統 %1（%2） → %3</source>
        <translation>Route %1 (%2) → %3</translation>
    </message>
    <message>
        <source>系統 %1（%2）は取り込めません: %3</source>
        <translation>Route %1 (%2) cannot be imported: %3</translation>
    </message>
    <message numerus="yes">
        <source>%n 系統を保存しました（系統の一覧は routes.csv）。</source>
        <translation>
            <numerusform>Saved %n route (listed in routes.csv).</numerusform>
            <numerusform>Saved %n routes (listed in routes.csv).</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source> %n 系統は取り込めませんでした。</source>
        <translation>
            <numerusform> %n route could not be imported.</numerusform>
            <numerusform> %n routes could not be imported.</numerusform>
        </translation>
    </message>
    <message>
        <source>途中でやめました。</source>
        <translation>Stopped. </translation>
    </message>
    <message>
        <source>保存できません: %1。</source>
        <translation>Cannot save: %1. </translation>
    </message>
</context>
<context>
    <name>MoveStopsCommand</name>
    <message>
        <source>停留所の移動</source>
        <translation>Move Stops</translation>
    </message>
</context>
<context>
    <name>RouteFiles</name>
    <message>
        <source>停留所が %1 あります。ファイルに書けるのは %2 までです。</source>
        <translation>The route has %1 stops; a file holds at most %2.</translation>
    </message>
    <message>
        <source>停留所 %1: %2</source>
        <translation>Stop %1: %2</translation>
    </message>
    <message>
        <source>%1 は運賃ファイルではありません（停留所数がありません）。</source>
        <translation>%1 is not a fare file (it has no stop count).</translation>
    </message>
    <message>
        <source>%1 の停留所数 %2 は 0 から %3 の範囲にありません。</source>
        <translation>The stop count %2 of %1 is not from 0 to %3.</translation>
    </message>
    <message>
        <source>%1 は停留所 %2 の途中で終わっています。</source>
        <translation>%1 ends inside stop %2.</translation>
    </message>
    <message>
        <source>%1: 停留所がない系統は保存できません（運賃表示器が読み込めません）。</source>
        <translation>%1: a route without stops cannot be saved (the fare display cannot load it).</translation>
    </message>
    <message>
        <source>%1: 行 %2 の停留所がありません（停留所は %3 です）。</source>
        <translation>%1: there is no stop for row %2 (the route has %3 stops).</translation>
    </message>
    <message>
        <source>%1
時刻なしで開きます。</source>
        <translation>%1
The route opens without times.</translation>
    </message>
    <message>
        <source>%1: 時刻は「系統番号.hy3」の横の「系統番号dia.csv」に保存します。系統番号の名前で保存してください。</source>
        <translation>%1: times are saved in &quot;&lt;route number&gt;dia.csv&quot; beside &quot;&lt;route number&gt;.hy3&quot;. Save the route under its route number.</translation>
    </message>
</context>
<context>
    <name>StopRowsCommand</name>
    <message>
        <source>停留所の挿入</source>
        <translation>Insert Stops</translation>
    </message>
    <message>
        <source>停留所の削除</source>
        <translation>Delete Stops</translation>
    </message>
</context>
</TS>
