<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>OptionChoosers</name>
    <message>
        <source>フォルダーを選択してください</source>
        <translation>Choose a folder</translation>
    </message>
</context>
<context>
    <name>OptionPageChimei</name>
    <message>
        <source>停名の設定</source>
        <translation>Stop name</translation>
    </message>
    <message>
        <source>太字（表示の不具合はサポート対象外）</source>
        <translation>Bold (display glitches are not supported)</translation>
    </message>
    <message>
        <source>停名部分の設定</source>
        <translation>Stop name display</translation>
    </message>
    <message>
        <source>背景色：</source>
        <translation>Background:</translation>
    </message>
    <message>
        <source>文字色：</source>
        <translation>Text colour:</translation>
    </message>
    <message>
        <source>ゴシック体</source>
        <translation>Gothic</translation>
    </message>
    <message>
        <source>明朝体</source>
        <translation>Mincho</translation>
    </message>
    <message>
        <source>漢字はゴシック、それ以外は明朝</source>
        <translation>Kanji in Gothic, the rest in Mincho</translation>
    </message>
    <message>
        <source>漢字は明朝、それ以外はゴシック</source>
        <translation>Kanji in Mincho, the rest in Gothic</translation>
    </message>
    <message>
        <source>英数字はゴシック、それ以外は明朝</source>
        <translation>Letters and digits in Gothic, the rest in Mincho</translation>
    </message>
    <message>
        <source>フォントオプション：</source>
        <translation>Font:</translation>
    </message>
    <message>
        <source>「次は」の表示設定(データの最初は「次は」は表示されません)</source>
        <translation>The prefix &quot;次は&quot; (&quot;next&quot;; never shown at the first stop of the data)</translation>
    </message>
    <message>
        <source>「次は」表示なし</source>
        <translation>No &quot;次は&quot;</translation>
    </message>
    <message>
        <source>「次は」を表示（「は」が小さい）</source>
        <translation>Show &quot;次は&quot; (small &quot;は&quot;)</translation>
    </message>
    <message>
        <source>「次は」を表示（同じ大きさ）</source>
        <translation>Show &quot;次は&quot; (same size)</translation>
    </message>
    <message>
        <source>「次は」表示オプション：</source>
        <translation>Prefix:</translation>
    </message>
    <message>
        <source>「次は」の文字色：</source>
        <translation>Prefix colour:</translation>
    </message>
    <message>
        <source>すべてゴシック体</source>
        <translation>All in Gothic</translation>
    </message>
    <message>
        <source>「は」だけ明朝体</source>
        <translation>Only &quot;は&quot; in Mincho</translation>
    </message>
    <message>
        <source>すべて明朝体</source>
        <translation>All in Mincho</translation>
    </message>
    <message>
        <source>「は」だけゴシック体</source>
        <translation>Only &quot;は&quot; in Gothic</translation>
    </message>
</context>
<context>
    <name>OptionPageDigits</name>
    <message>
        <source>デジタル部品と情報用数字</source>
        <translation>Digit cells and information digits</translation>
    </message>
    <message>
        <source>デジタル数字の桁ずらし、ゼロ埋めの設定は各部品をダブルクリックして設定してください。また、これら情報用数字は運賃の表示よりも優先されます。</source>
        <translation>To shift a cell&apos;s digits or fill it with zeros, double-click the cell on the board. The information digits take precedence over the fares.</translation>
    </message>
    <message>
        <source>デジタル部品の背景色と文字色（時計つきの場合はこの部分も同色となります）</source>
        <translation>Digit cell colours (a clock, if there is one, takes the same colours)</translation>
    </message>
    <message>
        <source>背景色：</source>
        <translation>Background:</translation>
    </message>
    <message>
        <source>未発光時の文字色：</source>
        <translation>Unlit segments:</translation>
    </message>
    <message>
        <source>発光時の文字色：</source>
        <translation>Lit segments:</translation>
    </message>
    <message>
        <source>プレビュー</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>情報用数字の設定</source>
        <translation>Information digits</translation>
    </message>
    <message>
        <source>停留所の順番（区間・個数）を、</source>
        <extracomment>A row reads: check box caption, cell list, &quot;コマ目に表示する。&quot;; the last row: caption, column list, &quot;列目の値を、&quot;, cell list, &quot;コマ目に表示する。&quot;.</extracomment>
        <translation>Show the stop&apos;s position (section, count) in cell</translation>
    </message>
    <message>
        <source>整理券番号を、</source>
        <translation>Show the ticket number in cell</translation>
    </message>
    <message>
        <source>系統番号を、</source>
        <translation>Show the route number in cell</translation>
    </message>
    <message>
        <source>データの</source>
        <translation>Show the value of data column</translation>
    </message>
    <message>
        <source>コマ目に表示する。</source>
        <translation>.</translation>
    </message>
    <message>
        <source>列目の値を、</source>
        <translation>in cell</translation>
    </message>
    <message>
        <source>0から数える</source>
        <translation>Count from 0</translation>
    </message>
</context>
<context>
    <name>OptionPageFolders</name>
    <message>
        <source>運賃データと放送用データ</source>
        <translation>Fare data and announcement data</translation>
    </message>
    <message>
        <source>運賃データ(*.hy3)のあるフォルダー：</source>
        <translation>Folder of the fare data (*.hy3):</translation>
    </message>
    <message>
        <source>放送用データ(*****Tp.csv)のあるフォルダー：</source>
        <translation>Folder of the announcement data (*****Tp.csv):</translation>
    </message>
    <message>
        <source>上記運賃データの場所のフォルダを開く</source>
        <translation>Open the fare data folder above</translation>
    </message>
    <message>
        <source>上記放送用データの場所のフォルダを開く</source>
        <translation>Open the announcement data folder above</translation>
    </message>
</context>
<context>
    <name>OptionPagePanel</name>
    <message>
        <source>バックライトOFF時の画像：</source>
        <translation>Picture with the backlight OFF:</translation>
    </message>
    <message>
        <source>ON1の画像：</source>
        <translation>Picture for ON1:</translation>
    </message>
    <message>
        <source>ON2の画像：</source>
        <translation>Picture for ON2:</translation>
    </message>
    <message>
        <source>パネルと整理券番号表示</source>
        <translation>Panel and ticket numbers</translation>
    </message>
    <message>
        <source>整理券番号自動表示機能を使用</source>
        <translation>Show the ticket numbers automatically</translation>
    </message>
    <message>
        <source>※ユーザーパネルには、現在の機種に対応の画像をご使用ください。大きいパネルの場合、はみ出た部分（右・下）が切り取られます。逆に小さいパネルの場合は左上から表示され、余白部分はグレーになりますのでご注意ください。</source>
        <translation>* Use user panel pictures made for the current model. A larger picture is cut off at the right and the bottom; a smaller one is shown from the top left, and the rest stays grey.</translation>
    </message>
    <message>
        <source>※ユーザーパネルに直接番号をデザインしている場合には上記チェックをOFFにしてください。</source>
        <translation>* If the numbers are drawn on your user panel picture, untick the box above.</translation>
    </message>
    <message>
        <source>整理券番号のバックライトカラー(文字色)</source>
        <translation>Ticket number colour per backlight state</translation>
    </message>
    <message>
        <source>OFF：</source>
        <translation>OFF:</translation>
    </message>
    <message>
        <source>ON1：</source>
        <translation>ON1:</translation>
    </message>
    <message>
        <source>ON2：</source>
        <translation>ON2:</translation>
    </message>
    <message>
        <source>整理券番号表示設定</source>
        <translation>Ticket number labels</translation>
    </message>
    <message>
        <source>数字が1桁の番号は頭に0を付け足す</source>
        <translation>Add a leading 0 to one-digit numbers</translation>
    </message>
    <message>
        <source>本体パネル</source>
        <translation>Board panel</translation>
    </message>
    <message>
        <source>内蔵しているパネルを自動で割り当てる</source>
        <translation>Assign the built-in panels automatically</translation>
    </message>
    <message>
        <source>個別に設定する</source>
        <translation>Choose for each state</translation>
    </message>
    <message>
        <source>内蔵</source>
        <translation>Built-in</translation>
    </message>
    <message>
        <source>ユーザーパネル</source>
        <translation>User panel</translation>
    </message>
    <message>
        <source>ビットマップ(*.bmp)</source>
        <translation>Bitmap (*.bmp)</translation>
    </message>
    <message>
        <source>GIF画像(*.gif)</source>
        <translation>GIF image (*.gif)</translation>
    </message>
    <message>
        <source>JPEG画像(*.jpg)</source>
        <translation>JPEG image (*.jpg)</translation>
    </message>
    <message>
        <source>パネル画像の選択</source>
        <translation>Select Panel Picture</translation>
    </message>
</context>
<context>
    <name>OptionPagePreview</name>
    <message>
        <source>整理券プレビュー</source>
        <translation>Ticket preview</translation>
    </message>
    <message>
        <source>整理券プレビュー機能を使用する</source>
        <translation>Use the ticket preview</translation>
    </message>
    <message>
        <source>整理券プラグイン設定</source>
        <translation>Ticket plug-in</translation>
    </message>
    <message>
        <source>整理券プラグイン（整理券プレビューを使用しない場合は、何も入れないでください）：</source>
        <translation>Ticket plug-in (leave it empty when you do not use the ticket preview):</translation>
    </message>
    <message>
        <source>クリア</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>上記プラグインのプロパティ：</source>
        <translation>What the plug-in can do:</translation>
    </message>
    <message>
        <source>上記プラグインの特記事項：</source>
        <translation>Remarks of the plug-in:</translation>
    </message>
    <message>
        <source>整理券プラグイン(*.4SP)</source>
        <translation>Ticket plug-in (*.4SP)</translation>
    </message>
    <message>
        <source>プラグインの選択</source>
        <translation>Select Plug-in</translation>
    </message>
    <message>
        <source>日付の設定（整理券プラグインが日付の印字をサポートしているときに有効）</source>
        <translation>Date (used when the plug-in prints the date)</translation>
    </message>
    <message>
        <source>システムの日付を使用（整理券印字と同時に日付を更新、デフォルト）</source>
        <translation>The system&apos;s date, taken for each ticket (default)</translation>
    </message>
    <message>
        <source>システムの日付を使用（系統設定した時点の日付を保持）</source>
        <translation>The system&apos;s date, kept from the moment the route was set</translation>
    </message>
    <message>
        <source>右記の日付に固定</source>
        <translation>Fixed to this date:</translation>
    </message>
    <message>
        <source>系統設定した際の日付が保持され、日付が途中で変わっても次回系統設定するまで整理券の日付変更を行いません。</source>
        <translation>The tickets keep the date of the route setting, even past midnight, until the route is set again.</translation>
    </message>
    <message>
        <source>日付選択...</source>
        <translation>Choose Date...</translation>
    </message>
</context>
<context>
    <name>OptionPageSound</name>
    <message>
        <source>放送前のサウンド：※音声合成放送機能が有効でない場合は以下の設定は意味を持ちません。</source>
        <translation>Sounds before announcements (used only while spoken announcements work)</translation>
    </message>
    <message>
        <source>同期再生(サウンドが完全に再生された後で放送開始)</source>
        <translation>Synchronous (the announcement starts when the sound has ended)</translation>
    </message>
    <message>
        <source>非同期再生(サウンドを再生しながら放送開始)</source>
        <translation>Asynchronous (the announcement starts while the sound plays)</translation>
    </message>
    <message>
        <source>放送データ(*.Tp.csv)内のフラグから判断して、以下の指定したサウンドを鳴らす（フラグの内容が1～3以外の場合はサウンドは鳴りません）</source>
        <translation>Play the sound below that the flag in the announcement data (*.Tp.csv) chooses (no sound when the flag is not 1 to 3)</translation>
    </message>
    <message>
        <source>送り・戻し時のサウンド</source>
        <translation>Sounds on stepping forward and back</translation>
    </message>
    <message>
        <source>同期再生(サウンドが完全に再生された後で運賃切り替え)</source>
        <translation>Synchronous (the fares change when the sound has ended)</translation>
    </message>
    <message>
        <source>非同期再生(サウンドを再生しながら運賃切り替え)</source>
        <translation>Asynchronous (the fares change while the sound plays)</translation>
    </message>
    <message>
        <source>運賃データ(*.hy3)の特定の列のデータから判断して、以下の指定したサウンドを鳴らす（指定した列のデータの内容が1～3以外の場合はサウンドは鳴りません）</source>
        <translation>Play the sound below that a column of the fare data (*.hy3) chooses (no sound when the value is not 1 to 3)</translation>
    </message>
    <message>
        <source>再生方法</source>
        <translation>Playback</translation>
    </message>
    <message>
        <source>運賃データの</source>
        <extracomment>Reads &quot;運賃データの [column list] 列目&quot;, then &quot;のデータが、&quot; before the three values.</extracomment>
        <translation>Column</translation>
    </message>
    <message>
        <source>列目</source>
        <translation>of the fare data</translation>
    </message>
    <message>
        <source>のデータが、</source>
        <translation>holds</translation>
    </message>
    <message>
        <source>サウンド（鳴らさなくてもいい項目にはファイル名を入れないで下さい）</source>
        <translation>Sounds (leave a file name empty for no sound)</translation>
    </message>
    <message>
        <source>系統設定時のサウンド：</source>
        <translation>Sound on route setting:</translation>
    </message>
    <message>
        <source>リセット時のサウンド：</source>
        <translation>Sound on reset:</translation>
    </message>
    <message>
        <source>放送前のサウンド...</source>
        <translation>Before Announcements...</translation>
    </message>
    <message>
        <source>送り・戻し時のサウンド...</source>
        <translation>On Stepping...</translation>
    </message>
    <message>
        <source>「放送前のサウンド」再生時は、停名のスクロールが停止することがありますので、あらかじめご了承ください。</source>
        <translation>While a sound before an announcement plays, the stop name may stop scrolling.</translation>
    </message>
    <message>
        <source>Waveサウンド(*.wav)</source>
        <translation>Wave sound (*.wav)</translation>
    </message>
    <message>
        <source>MIDIサウンド(*.mid)</source>
        <translation>MIDI sound (*.mid)</translation>
    </message>
    <message>
        <source>サウンドの選択</source>
        <translation>Select Sound</translation>
    </message>
    <message>
        <source>常に右記のサウンドを鳴らす</source>
        <translation>Always play this sound:</translation>
    </message>
    <message>
        <source>「%1」の場合</source>
        <translation>%1:</translation>
    </message>
</context>
<context>
    <name>PluginCapabilities</name>
    <message>
        <source>---&gt; 可能</source>
        <translation>---&gt; yes</translation>
    </message>
    <message>
        <source>---&gt; 不可</source>
        <translation>---&gt; no</translation>
    </message>
    <message>
        <source>日付の印字 %1</source>
        <translation>Date printing %1</translation>
    </message>
    <message>
        <source>時刻の印字 %1</source>
        <translation>Time printing %1</translation>
    </message>
    <message>
        <source>系統番号の印字 %1</source>
        <translation>Route number printing %1</translation>
    </message>
    <message>
        <source>停名の印字 %1</source>
        <translation>Stop name printing %1</translation>
    </message>
    <message>
        <source>バーコード印字 %1</source>
        <translation>Barcode printing %1</translation>
    </message>
    <message>
        <source>バーコード本数 ---&gt; %1</source>
        <translation>Barcodes ---&gt; %1</translation>
    </message>
    <message>
        <source>バーコード系統方式 ---&gt; 連番式</source>
        <translation>Barcode route numbering ---&gt; sequential</translation>
    </message>
    <message>
        <source>バーコード系統方式 ---&gt; 系統番号＋往復フラグ</source>
        <translation>Barcode route numbering ---&gt; route number + direction flag</translation>
    </message>
    <message>
        <source>設定可能な系統範囲 ---&gt; 1 ～ %1</source>
        <translation>Routes that can be set ---&gt; 1 to %1</translation>
    </message>
    <message>
        <source>停留所認識範囲 ---&gt; %1 ～ %2</source>
        <translation>Stop numbers recognised ---&gt; %1 to %2</translation>
    </message>
    <message>
        <source>社名切り替え:%1</source>
        <translation>Company switching %1</translation>
    </message>
</context>
<context>
    <name>SettingsFile</name>
    <message>
        <source>エラー Code:%1<byte value="xd"/>
内容:%2</source>
        <translation>Error code: %1<byte value="xd"/>
Description: %2</translation>
    </message>
</context>
<context>
    <name>frmOption</name>
    <message>
        <source>オプション</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>運賃データと&#x3000;放送用データ</source>
        <translation>Fare and announcement data</translation>
    </message>
    <message>
        <source>パネルと整理券番号表示</source>
        <translation>Panel and ticket numbers</translation>
    </message>
    <message>
        <source>デジタル部品と情報用数字</source>
        <translation>Digit cells and information digits</translation>
    </message>
    <message>
        <source>停名の設定</source>
        <translation>Stop name</translation>
    </message>
    <message>
        <source>サウンド</source>
        <translation>Sounds</translation>
    </message>
    <message>
        <source>&#x3000;&#x3000;整理券&#x3000;&#x3000;&#x3000;プレビュー</source>
        <translation>Ticket preview</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>指定したファイルはプラグインでないか、内容が不正です</source>
        <translation>The chosen file is not a plug-in, or its contents are invalid.</translation>
    </message>
    <message>
        <source>プラグインロードエラー</source>
        <translation>Plug-in Load Error</translation>
    </message>
</context>
</TS>
