/*
 * Builds the stop-name page as two framed grids, one for the name itself and one for its prefix.
 * Each color button, list and check box is handed to OptionFields under its legacy name, and from
 * then on values are read and written there; the page keeps no pointers of its own to them. A
 * click on a color button goes to the shared choosers. Both helpers are held by reference and must
 * outlive the page.
 */
#include "settings/optionpagechimei.h"

#include "platform/colorref.h"
#include "settings/colorbutton.h"
#include "settings/optionchoosers.h"
#include "settings/optionfields.h"
#include "settings/pageutil.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
QLabel* caption(const QString& text, QWidget* frame)
{
    auto* label = new QLabel(text, frame);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

// Column 0 holds captions and column 1 controls. Column 2 takes the spare width, which keeps the
// controls next to their captions; lists and check boxes span columns 1 and 2.
QGridLayout* frameGrid(QWidget* frame)
{
    auto* grid = new QGridLayout(frame);
    grid->setContentsMargins(12, 8, 12, 8);
    grid->setVerticalSpacing(6);
    grid->setHorizontalSpacing(6);
    grid->setColumnStretch(2, 1);
    return grid;
}
} // namespace

OptionPageChimei::OptionPageChimei(OptionChoosers& choosers, OptionFields& fields, QWidget* parent)
    : QGroupBox(tr("停名の設定"), parent), m_choosers(choosers), m_fields(fields)
{
    const QString bold = tr("太字（表示の不具合はサポート対象外）");

    auto* nameFrame = new QGroupBox(tr("停名部分の設定"), this);
    auto* nameGrid = frameGrid(nameFrame);
    nameGrid->addWidget(caption(tr("背景色："), nameFrame), 0, 0);
    nameGrid->addWidget(colorButton(0, DefaultColor::grey, nameFrame), 0, 1, Qt::AlignLeft);
    nameGrid->addWidget(caption(tr("文字色："), nameFrame), 1, 0);
    nameGrid->addWidget(colorButton(1, DefaultColor::yellow, nameFrame), 1, 1, Qt::AlignLeft);
    // The position of an entry is the value stored in the settings record: the third typeface is
    // 2. Entries can be reworded or appended, but reordering them changes what existing settings
    // mean.
    auto* fontList = list("Combo3",
                          {tr("ゴシック体"), tr("明朝体"), tr("漢字はゴシック、それ以外は明朝"),
                           tr("漢字は明朝、それ以外はゴシック"), tr("英数字はゴシック、それ以外は明朝")},
                          nameFrame);
    nameGrid->addWidget(caption(tr("フォントオプション："), nameFrame), 2, 0);
    nameGrid->addWidget(fontList, 2, 1, 1, 2, Qt::AlignLeft);
    auto* boldBox = new QCheckBox(bold, nameFrame);
    m_fields.adopt(boldBox, QStringLiteral("Check4"));
    nameGrid->addWidget(boldBox, 3, 1, 1, 2);

    auto* prefixFrame = new QGroupBox(tr("「次は」の表示設定(データの最初は「次は」は表示されません)"), this);
    auto* prefixGrid = frameGrid(prefixFrame);
    // Here too the position is the stored value, with 0 for no prefix.
    auto* prefixList = list(
        "Combo6",
        {tr("「次は」表示なし"), tr("「次は」を表示（「は」が小さい）"), tr("「次は」を表示（同じ大きさ）")},
        prefixFrame);
    prefixGrid->addWidget(caption(tr("「次は」表示オプション："), prefixFrame), 0, 0);
    prefixGrid->addWidget(prefixList, 0, 1, 1, 2, Qt::AlignLeft);
    prefixGrid->addWidget(caption(tr("「次は」の文字色："), prefixFrame), 1, 0);
    prefixGrid->addWidget(colorButton(2, DefaultColor::yellow, prefixFrame), 1, 1, Qt::AlignLeft);
    auto* prefixFontList =
        list("Combo5",
             {tr("すべてゴシック体"), tr("「は」だけ明朝体"), tr("すべて明朝体"), tr("「は」だけゴシック体")},
             prefixFrame);
    prefixGrid->addWidget(caption(tr("フォントオプション："), prefixFrame), 2, 0);
    prefixGrid->addWidget(prefixFontList, 2, 1, 1, 2, Qt::AlignLeft);
    auto* prefixBoldBox = new QCheckBox(bold, prefixFrame);
    m_fields.adopt(prefixBoldBox, QStringLiteral("Check5"));
    prefixGrid->addWidget(prefixBoldBox, 3, 1, 1, 2);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(8, 12, 8, 8);
    page->setSpacing(8);
    page->addWidget(nameFrame);
    page->addWidget(prefixFrame);
    // Takes up the spare height, so the frames stay at the top at their natural size.
    page->addStretch(1);
}

ColorButton* OptionPageChimei::colorButton(int index, int32_t color, QWidget* frame)
{
    // The color passed in is what the button shows until settings are loaded or the user picks
    // another.
    auto* button = new ColorButton(color, frame);
    button->setFixedSize(40, 22);
    // The name must match the control name of a binding row, or OptionFields will not keep the
    // button: index 2 is Command9(2).
    m_fields.adopt(button, indexedName("Command9", index));
    // The result is ignored because the button takes a chosen color itself and nothing else on
    // this page depends on it.
    connect(button, &QPushButton::clicked, this, [this, button] { m_choosers.GetBtnColor(button); });
    return button;
}

QComboBox* OptionPageChimei::list(const char* name, const QStringList& items, QWidget* frame)
{
    auto* box = new QComboBox(frame);
    m_fields.adopt(box, QLatin1String(name));
    box->addItems(items);
    // Qt selects the first entry when an empty box is filled. This undoes it, so the list reads as
    // -1 until a value is set.
    box->setCurrentIndex(-1);
    box->setMinimumWidth(230);
    return box;
}
