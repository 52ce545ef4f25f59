/*
 * Builds the sound page: two fixed sound rows on top, then a stack of two sub-panels selected by a
 * pair of switch buttons. Both sub-panels come from the same builder, fed with a constant
 * description of texts, control numbers and defaults. soundRow makes each sound box and records it
 * by number in m_soundBoxes, from which soundBox serves it. The constructor and the two
 * descriptions together use the numbers 0 to 10 once each, so changing one number means checking
 * the others.
 */
#include "settings/optionpagesound.h"

#include "controls/wrapbutton.h"
#include "settings/optionchoosers.h"
#include "settings/optionfields.h"
#include "settings/pageutil.h"
#include "settings/wrapradio.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

// What tells the step sub-panel and the pre-announcement sub-panel apart.
struct SoundSubPanel
{
    // The two constants below fill this struct by position, so a new or moved field must be
    // followed in both. The texts are untranslated source strings, looked up when the panel is
    // built.
    const char* title;
    const char* playOptions; // control array of the synchronous / asynchronous pair
    const char* sync;
    const char* async;
    // Used as an index into the two play options, so only 0 and 1 are valid.
    int defaultPlay; // 0 synchronous, 1 asynchronous
    int alwaysOption; // Option2 index of "常に右記のサウンドを鳴らす"; the next one chooses by value
    int alwaysBox; // txtSelectSound index; the three value boxes follow byValueBox
    const char* byValue;
    int byValueBox;
    bool columnList; // Combo1 chooses the data column whose value picks the sound
};

namespace {

// Box 3 takes the fixed sound, and boxes 4, 5 and 6 take those for the flag values 1, 2 and 3.
constexpr SoundSubPanel announcePanel = {
    QT_TRANSLATE_NOOP("OptionPageSound",
                      "放送前のサウンド：※音声合成放送機能が有効でない場合は以下の設定は意味を持ちません。"),
    "Option7",
    QT_TRANSLATE_NOOP("OptionPageSound", "同期再生(サウンドが完全に再生された後で放送開始)"),
    QT_TRANSLATE_NOOP("OptionPageSound", "非同期再生(サウンドを再生しながら放送開始)"),
    0,
    2,
    3,
    QT_TRANSLATE_NOOP("OptionPageSound",
                      "放送データ(*.Tp.csv)内のフラグから判断して、以下の指定したサウンドを鳴らす"
                      "（フラグの内容が1～3以外の場合はサウンドは鳴りません）"),
    4,
    false};

// Box 7 takes the fixed sound, and boxes 8, 9 and 10 take those for the column values 1, 2 and 3.
// Unlike the other panel, this one starts with asynchronous playback.
constexpr SoundSubPanel stepPanel = {
    QT_TRANSLATE_NOOP("OptionPageSound", "送り・戻し時のサウンド"),
    "Option6",
    QT_TRANSLATE_NOOP("OptionPageSound", "同期再生(サウンドが完全に再生された後で運賃切り替え)"),
    QT_TRANSLATE_NOOP("OptionPageSound", "非同期再生(サウンドを再生しながら運賃切り替え)"),
    1,
    0,
    7,
    QT_TRANSLATE_NOOP("OptionPageSound",
                      "運賃データ(*.hy3)の特定の列のデータから判断して、以下の指定したサウンドを鳴らす"
                      "（指定した列のデータの内容が1～3以外の場合はサウンドは鳴りません）"),
    8,
    true};

QGroupBox* playFrame(const SoundSubPanel& design, OptionFields& fields, QWidget* parent)
{
    // A free function has no tr() of the page, so the texts are looked up with the class name as
    // context, the same one under which the constants mark them.
    auto* frame = new QGroupBox(QCoreApplication::translate("OptionPageSound", "再生方法"), parent);
    auto* layout = new QHBoxLayout(frame);
    layout->setAlignment(Qt::AlignTop);
    layout->setContentsMargins(6, 0, 6, 1);
    layout->setSpacing(8);
    QRadioButton* options[2] = {
        new WrapRadio(QCoreApplication::translate("OptionPageSound", design.sync), frame),
        new WrapRadio(QCoreApplication::translate("OptionPageSound", design.async), frame)};
    for (int i = 0; i < 2; ++i) {
        fields.adopt(options[i], indexedName(design.playOptions, i));
        layout->addWidget(options[i], 1);
    }
    exclusiveGroup({options[0], options[1]}, frame);
    options[design.defaultPlay]->setChecked(true);
    return frame;
}

// "運賃データの [Combo1] 列目" over "のデータが、", the column whose value picks the step sound.
QLayout* columnChoice(QGridLayout* grid, OptionFields& fields, QWidget* parent)
{
    // The work is split with the caller, which puts the returned row into cell (0, 0); the second
    // caption goes into cell (1, 0) from here.
    auto* list = new QComboBox(parent);
    fields.adopt(list, QStringLiteral("Combo1"));
    list->setFixedWidth(58);
    list->setMaxVisibleItems(15);
    auto* column = new QHBoxLayout;
    column->setSpacing(3);
    //: Reads "運賃データの [column list] 列目", then "のデータが、" before the three values.
    column->addWidget(new QLabel(QCoreApplication::translate("OptionPageSound", "運賃データの"), parent));
    column->addWidget(list);
    column->addWidget(new QLabel(QCoreApplication::translate("OptionPageSound", "列目"), parent));
    column->addSpacing(14);
    grid->addWidget(new QLabel(QCoreApplication::translate("OptionPageSound", "のデータが、"), parent), 1, 0,
                    Qt::AlignRight | Qt::AlignTop);
    return column;
}

} // namespace

OptionPageSound::OptionPageSound(OptionChoosers& choosers, OptionFields& fields, QWidget* parent)
    : QGroupBox(tr("サウンド（鳴らさなくてもいい項目にはファイル名を入れないで下さい）"), parent),
      m_choosers(choosers), m_fields(fields)
{
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(8, 8, 8, 2);
    page->setSpacing(2);
    auto* always = new QGridLayout;
    always->setHorizontalSpacing(4);
    always->setVerticalSpacing(2);
    const QString fixedCaptions[2] = {tr("系統設定時のサウンド："), tr("リセット時のサウンド：")};
    for (int n = 0; n < 2; ++n) {
        always->addWidget(new QLabel(fixedCaptions[n], this), n, 0);
        always->addWidget(soundRow(n, this), n, 1);
    }
    always->setColumnStretch(1, 1);
    page->addLayout(always);
    // Box 2 belongs to no sound; it stays as a control (the settings file stores it) but is never shown.
    soundRow(2, this)->hide();

    QPushButton* switches[2] = {new WrapButton(tr("放送前のサウンド..."), this),
                                new WrapButton(tr("送り・戻し時のサウンド..."), this)};
    // A QButtonGroup is exclusive by default, so these checkable push buttons behave like radio
    // buttons.
    auto* group = new QButtonGroup(this);
    auto* switchRow = new QHBoxLayout;
    switchRow->setSpacing(2);
    // Runs backwards so that the step switch stands on the left while names and ids keep their
    // numbers.
    for (int i : {1, 0}) {
        switches[i]->setObjectName(indexedName("Option5", i));
        switches[i]->setCheckable(true);
        switches[i]->setFixedSize(160, 21);
        group->addButton(switches[i], i);
        switchRow->addWidget(switches[i]);
    }
    switchRow->addStretch(1);
    page->addLayout(switchRow);

    m_subPanels = new QStackedWidget(this);
    m_subPanels->setObjectName(QStringLiteral("soundSubPanels"));
    // The order of these two calls sets the page index, which must equal the index of the switch:
    // 0 for pre-announcement, 1 for step.
    m_subPanels->addWidget(buildSubPanel(announcePanel));
    m_subPanels->addWidget(buildSubPanel(stepPanel));
    page->addWidget(m_subPanels, 1);
    page->addWidget(noteLabel(tr("「放送前のサウンド」再生時は、停名のスクロールが停止することが"
                                 "ありますので、あらかじめご了承ください。"),
                              this));

    for (int i = 0; i < 2; ++i)
        connect(switches[i], &QPushButton::toggled, this, [this, i](bool on) {
            // Changing the switch makes one button send off and the other on; only the on signal
            // selects a page.
            if (on)
                m_subPanels->setCurrentIndex(i);
        });
    // Must come after the connections: the signal it sends moves the stack from its first page to
    // page 1.
    switches[1]->setChecked(true);
}

// The returned row owns the box and its chooser, and the caller places the row. Use each number
// once, since a second call with the same n would replace the entry in m_soundBoxes.
QWidget* OptionPageSound::soundRow(int n, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    auto* box = new QLineEdit(row);
    m_fields.adopt(box, indexedName("txtSelectSound", n));
    // at() throws for n outside 0 to 10, including a negative n, which turns into a huge size_t.
    m_soundBoxes.at(size_t(n)) = box;
    box->setFixedHeight(20);
    QPushButton* chooser = dotsButton(row);
    chooser->setObjectName(indexedName("cmdSelectSound", n));
    chooser->setFixedHeight(20);
    layout->addWidget(box, 1);
    layout->addWidget(chooser);
    connect(chooser, &QPushButton::clicked, this, [this, box] {
        const QString path = m_choosers.chooseFile({tr("Waveサウンド(*.wav)"), QStringLiteral("*.wav"),
                                                    tr("MIDIサウンド(*.mid)"), QStringLiteral("*.mid")},
                                                   tr("サウンドの選択"));
        if (!path.isEmpty())
            box->setText(path);
    });
    return row;
}

QWidget* OptionPageSound::buildSubPanel(const SoundSubPanel& design)
{
    // Made without a parent; adding it to the stack gives it one, and with that an owner.
    auto* panel = new QGroupBox(tr(design.title));
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(6, 0, 6, 2);
    layout->setSpacing(1);
    layout->addWidget(playFrame(design, m_fields, panel));

    auto* always = new QRadioButton(tr("常に右記のサウンドを鳴らす"), panel);
    m_fields.adopt(always, indexedName("Option2", design.alwaysOption));
    always->setChecked(true);
    auto* alwaysRow = new QHBoxLayout;
    alwaysRow->addWidget(always);
    alwaysRow->addWidget(soundRow(design.alwaysBox, panel), 1);
    layout->addLayout(alwaysRow);

    auto* byValue = new WrapRadio(tr(design.byValue), panel);
    m_fields.adopt(byValue, indexedName("Option2", design.alwaysOption + 1));
    layout->addWidget(byValue);
    // Option2 spans both sub-panels, so each pair is grouped separately; a choice on one panel
    // then leaves the other's alone.
    exclusiveGroup({always, byValue}, panel);

    auto* boxes = new QGridLayout;
    boxes->setContentsMargins(20, 0, 0, 0);
    boxes->setHorizontalSpacing(4);
    boxes->setVerticalSpacing(1);
    // Column 0 carries the column list if the design has one; otherwise a minimum width keeps the
    // value rows indented.
    if (design.columnList)
        boxes->addLayout(columnChoice(boxes, m_fields, panel), 0, 0);
    else
        boxes->setColumnMinimumWidth(0, 150);
    // Label and box number run together: for v = 2 the label says 3 and the box is 4 + 2 = 6 or 8
    // + 2 = 10.
    for (int v = 0; v < 3; ++v) {
        boxes->addWidget(new QLabel(tr("「%1」の場合").arg(v + 1), panel), v, 1);
        boxes->addWidget(soundRow(design.byValueBox + v, panel), v, 2);
    }
    boxes->setColumnStretch(2, 1);
    layout->addLayout(boxes);
    layout->addStretch(1);
    return panel;
}
