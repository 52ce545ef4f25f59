/*
 * Builds a two-column page with the ticket-number label settings on the left, the panel pictures
 * on the right and a note below. Input controls are handed to the fields object under their names,
 * while the members hold what the page needs to switch its picture frames. The option for
 * automatic panels drives showPictureFrames, which shows or hides the three frames together, so
 * they must be built before it first runs. Click handlers use the choosers object, which must
 * outlive the page.
 */
#include "settings/optionpagepanel.h"

#include "platform/colorref.h"
#include "settings/colorbutton.h"
#include "settings/optionchoosers.h"
#include "settings/optionfields.h"
#include "settings/pageutil.h"
#include "settings/wrapradio.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
struct PictureFrame
{
    // Untranslated source text. The tr() call in buildPictureFrame looks it up at run time, so the
    // context given to QT_TRANSLATE_NOOP must be the class name.
    const char* caption;
    int builtIn; // Option3 index
    int user;
};
// Indexed by backlight state. The option numbers follow no formula: state 1 has built-in 3 and
// user 2, while state 2 has built-in 4 and user 5.
constexpr PictureFrame pictureFrames[3] = {
    {QT_TRANSLATE_NOOP("OptionPagePanel", "バックライトOFF時の画像："), 7, 6},
    {QT_TRANSLATE_NOOP("OptionPagePanel", "ON1の画像："), 3, 2},
    {QT_TRANSLATE_NOOP("OptionPagePanel", "ON2の画像："), 4, 5}};
} // namespace

OptionPagePanel::OptionPagePanel(OptionChoosers& choosers, OptionFields& fields, QWidget* parent)
    : QGroupBox(tr("パネルと整理券番号表示"), parent), m_choosers(choosers), m_fields(fields)
{
    auto* autoLabels = new QCheckBox(tr("整理券番号自動表示機能を使用"), this);
    m_fields.adopt(autoLabels, QStringLiteral("Check1"));
    // Ticked before the connection below exists, so no signal reaches the label frame; it starts
    // enabled, which agrees with the tick.
    autoLabels->setChecked(true);
    QWidget* labelFrame = buildLabelFrame();

    auto* columns = new QHBoxLayout;
    columns->setSpacing(6);
    auto* left = new QVBoxLayout;
    left->setSpacing(2);
    left->addWidget(autoLabels);
    left->addWidget(labelFrame);
    left->addStretch(1);
    columns->addLayout(left, 0);
    columns->addWidget(buildPanelFrame(), 1);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(8, 12, 8, 6);
    page->setSpacing(4);
    page->addLayout(columns, 1);
    page->addWidget(noteLabel(
        tr("※ユーザーパネルには、現在の機種に対応の画像をご使用ください。"
           "大きいパネルの場合、はみ出た部分（右・下）が切り取られます。"
           "逆に小さいパネルの場合は左上から表示され、余白部分はグレーになりますのでご注意ください。"),
        this));

    // Only the fully checked state enables the frame. Unlike the picture frames, it stays visible
    // when disabled.
    connect(autoLabels, &QCheckBox::stateChanged, this,
            [labelFrame](int state) { labelFrame->setEnabled(state == Qt::Checked); });
    // The default of m_autoPanels was set before its toggled signal was connected, so the starting
    // state is applied here; otherwise the frames would show while automatic mode is ticked.
    showPictureFrames();
}

QWidget* OptionPagePanel::buildLabelFrame()
{
    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("labelFrame"));
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(6, 4, 6, 6);
    layout->setSpacing(3);
    layout->addWidget(noteLabel(
        tr("※ユーザーパネルに直接番号をデザインしている場合には上記チェックをOFFにしてください。"), frame));
    layout->addSpacing(4);
    layout->addWidget(new QLabel(tr("整理券番号のバックライトカラー(文字色)"), frame));

    // Start colors for OFF, ON1 and ON2, in the same order as the names below and the index of
    // Command5.
    const int32_t defaults[3] = {DefaultColor::white, DefaultColor::paleGreen, DefaultColor::paleGreen};
    const QString names[3] = {tr("OFF："), tr("ON1："), tr("ON2：")};
    auto* colors = new QHBoxLayout;
    colors->setSpacing(2);
    for (int i = 0; i < 3; ++i) {
        auto* labelColor = new ColorButton(defaults[i], frame);
        m_fields.adopt(labelColor, indexedName("Command5", i));
        labelColor->setFixedSize(30, 22);
        auto* name = new QLabel(names[i], frame);
        name->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        colors->addWidget(name);
        colors->addWidget(labelColor);
        colors->addSpacing(4);
        connect(labelColor, &QPushButton::clicked, this,
                [this, labelColor] { m_choosers.GetBtnColor(labelColor); });
    }
    colors->addStretch(1);
    layout->addLayout(colors);
    layout->addSpacing(6);
    layout->addWidget(new QLabel(tr("整理券番号表示設定"), frame));
    auto* schemeList = new QComboBox(frame);
    m_fields.adopt(schemeList, QStringLiteral("Combo2"));
    layout->addWidget(schemeList);
    auto* leadingZero = new QCheckBox(tr("数字が1桁の番号は頭に0を付け足す"), frame);
    m_fields.adopt(leadingZero, QStringLiteral("Check2"));
    layout->addWidget(leadingZero);
    return frame;
}

QWidget* OptionPagePanel::buildPanelFrame()
{
    auto* frame = new QGroupBox(tr("本体パネル"), this);
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(6, 6, 6, 4);
    layout->setSpacing(1);
    m_autoPanels = new WrapRadio(tr("内蔵しているパネルを自動で割り当てる"), frame);
    m_fields.adopt(m_autoPanels, indexedName("Option3", 0));
    auto* oneByOne = new WrapRadio(tr("個別に設定する"), frame);
    m_fields.adopt(oneByOne, indexedName("Option3", 1));
    m_autoPanels->setChecked(true);
    // Option3 numbers eight radio buttons that form four independent choices, so each pair is
    // grouped separately.
    exclusiveGroup({m_autoPanels, oneByOne}, frame);
    layout->addWidget(m_autoPanels);
    layout->addWidget(oneByOne);
    for (int state = 0; state < 3; ++state)
        layout->addWidget(buildPictureFrame(state, frame));
    layout->addStretch(1);
    // One connection is enough: the two options exclude each other, so m_autoPanels toggles
    // whichever way the user switches.
    connect(m_autoPanels, &QRadioButton::toggled, this, &OptionPagePanel::showPictureFrames);
    return frame;
}

QWidget* OptionPagePanel::buildPictureFrame(int state, QWidget* parent)
{
    const PictureFrame& design = pictureFrames[state];
    auto* box = new QGroupBox(tr(design.caption), parent);
    box->setObjectName(indexedName("pictureFrame", state));
    // showPictureFrames uses all three entries without a null check, so states 0 to 2 must all be
    // built before it is called.
    m_pictureFrames[size_t(state)] = box;
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(6, 2, 6, 3);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(1);
    auto* builtIn = new QRadioButton(tr("内蔵"), box);
    m_fields.adopt(builtIn, indexedName("Option3", design.builtIn));
    auto* user = new QRadioButton(tr("ユーザーパネル"), box);
    m_fields.adopt(user, indexedName("Option3", design.user));
    builtIn->setChecked(true);
    exclusiveGroup({builtIn, user}, box);
    auto* choices = new QHBoxLayout;
    choices->addWidget(builtIn);
    choices->addWidget(user);
    choices->addStretch(1);
    grid->addLayout(choices, 0, 0, 1, 2);
    auto* pictureBox = new QLineEdit(box);
    m_fields.adopt(pictureBox, indexedName("txtSelectPanel", state));
    QPushButton* chooser = dotsButton(box);
    chooser->setObjectName(indexedName("Command6", state));
    grid->addWidget(pictureBox, 1, 0);
    grid->addWidget(chooser, 1, 1);

    connect(chooser, &QPushButton::clicked, this, [this, pictureBox] {
        // The list holds pairs of caption and pattern, so a new file type needs two entries. An
        // empty result leaves the picture box as it was.
        const QString path =
            m_choosers.chooseFile({tr("ビットマップ(*.bmp)"), QStringLiteral("*.bmp"), tr("GIF画像(*.gif)"),
                                   QStringLiteral("*.gif"), tr("JPEG画像(*.jpg)"), QStringLiteral("*.jpg")},
                                  tr("パネル画像の選択"));
        if (!path.isEmpty())
            pictureBox->setText(path);
    });
    return box;
}

void OptionPagePanel::showPictureFrames()
{
    // Disabling and hiding do not touch the options and paths inside the frames, so switching to
    // automatic and back keeps what the user entered.
    const bool individual = !m_autoPanels->isChecked();
    for (QWidget* frame : m_pictureFrames) {
        frame->setEnabled(individual);
        frame->setVisible(individual);
    }
}
