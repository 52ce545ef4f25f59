/*
 * Builds the page for the digit cells' colors and for the information digits, and hands its
 * controls to OptionFields under their legacy names. The page also keeps pointers to them, because
 * they act on each other: a click on any color button sends all three colors out through
 * previewColorsChanged, and ticking an information box enables the lists that belong to it. The
 * number lists are created empty and disabled here. The choosers and fields are held by reference
 * and must outlive the page.
 */
#include "settings/optionpagedigits.h"

#include "platform/colorref.h"
#include "settings/colorbutton.h"
#include "settings/optionchoosers.h"
#include "settings/optionfields.h"
#include "settings/pageutil.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

OptionPageDigits::OptionPageDigits(OptionChoosers& choosers, OptionFields& fields, QWidget* parent)
    : QGroupBox(tr("デジタル部品と情報用数字"), parent), m_choosers(choosers), m_fields(fields)
{
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(8, 12, 8, 6);
    page->setSpacing(6);
    page->addWidget(buildColorFrame());
    page->addWidget(buildInfoFrame());
    page->addWidget(
        noteLabel(tr("デジタル数字の桁ずらし、ゼロ埋めの設定は各部品をダブルクリックして設定してください。"
                     "また、これら情報用数字は運賃の表示よりも優先されます。"),
                  this));
    page->addStretch(1);
}

QWidget* OptionPageDigits::buildColorFrame()
{
    auto* frame =
        new QGroupBox(tr("デジタル部品の背景色と文字色（時計つきの場合はこの部分も同色となります）"), this);
    auto* grid = new QGridLayout(frame);
    grid->setContentsMargins(10, 6, 10, 6);
    grid->setVerticalSpacing(3);
    const QString captions[3] = {tr("背景色："), tr("未発光時の文字色："), tr("発光時の文字色：")};
    const int32_t defaults[3] = {DefaultColor::grey, DefaultColor::unlitSegment, DefaultColor::litSegment};
    // The index ties four things together: caption, default color, the name Command8(i) and the
    // place in m_cellColors. The order background, unlit, lit is also the order of the signal's
    // arguments.
    for (int i = 0; i < 3; ++i) {
        auto* caption = new QLabel(captions[i], frame);
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* button = new ColorButton(defaults[i], frame);
        button->setFixedSize(40, 22);
        m_fields.adopt(button, indexedName("Command8", i));
        m_cellColors[size_t(i)] = button;
        grid->addWidget(caption, i, 0);
        grid->addWidget(button, i, 1);
        connect(button, &QPushButton::clicked, this, [this, button] {
            m_choosers.GetBtnColor(button);
            // Sent whether or not a color was chosen; after a cancel it just repeats the current
            // colors. Loading settings does not click the buttons, so it does not pass through
            // here.
            Q_EMIT previewColorsChanged(m_cellColors[0]->BackColor(), m_cellColors[1]->BackColor(),
                                        m_cellColors[2]->BackColor());
        });
    }
    grid->setColumnMinimumWidth(2, 40);
    grid->addWidget(new QLabel(tr("プレビュー"), frame), 0, 3, Qt::AlignLeft | Qt::AlignBottom);
    // Only an empty holder of fixed size; the preview cell is put in from outside.
    m_previewSlot = new QWidget(frame);
    m_previewSlot->setObjectName(QStringLiteral("previewSlot"));
    m_previewSlot->setFixedSize(52, 20);
    auto* slotLayout = new QVBoxLayout(m_previewSlot);
    // Without margins the cell can fill the whole 52 by 20 pixels.
    slotLayout->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(m_previewSlot, 1, 3, Qt::AlignLeft | Qt::AlignVCenter);
    grid->setColumnStretch(4, 1);
    return frame;
}

QWidget* OptionPageDigits::buildInfoFrame()
{
    auto* frame = new QGroupBox(tr("情報用数字の設定"), this);
    auto* rows = new QVBoxLayout(frame);
    rows->setContentsMargins(10, 6, 10, 6);
    rows->setSpacing(3);
    // All five lists are made before the rows, since the last row needs two of them. Lists 0 to 3
    // choose the cell for the box of the same index, and list 4 chooses the data column.
    for (int i = 0; i < 5; ++i) {
        auto* list = new QComboBox(frame);
        m_fields.adopt(list, indexedName("Combo4", i));
        m_infoLists[size_t(i)] = list;
        list->setFixedWidth(58);
        list->setMaxVisibleItems(15);
        // Matches the unticked box. stateChanged is not emitted when a load leaves a box unticked,
        // so the starting state must already be right.
        list->setEnabled(false);
    }
    //: A row reads: check box caption, cell list, "コマ目に表示する。"; the last row: caption, column
    //: list, "列目の値を、", cell list, "コマ目に表示する。".
    const QString heads[4] = {tr("停留所の順番（区間・個数）を、"), tr("整理券番号を、"), tr("系統番号を、"),
                              tr("データの")};
    const QString cellTail = tr("コマ目に表示する。");
    for (int i = 0; i < 4; ++i) {
        m_infoBoxes[size_t(i)] = new QCheckBox(heads[i], frame);
        m_fields.adopt(m_infoBoxes[size_t(i)], indexedName("Check3", i));
        auto* row = new QHBoxLayout;
        row->setSpacing(3);
        row->addWidget(m_infoBoxes[size_t(i)]);
        // The data row reads column first, then cell, so list 4 goes in ahead of list 3.
        if (i == 3) {
            row->addWidget(m_infoLists[4]);
            row->addWidget(new QLabel(tr("列目の値を、"), frame));
        }
        row->addWidget(m_infoLists[size_t(i)]);
        row->addWidget(new QLabel(cellTail, frame));
        row->addStretch(1);
        rows->addLayout(row);
        // Box 4 qualifies the stop position of row 0, so it sits indented below that row and
        // starts disabled like the lists.
        if (i == 0) {
            m_infoBoxes[4] = new QCheckBox(tr("0から数える"), frame);
            m_fields.adopt(m_infoBoxes[4], indexedName("Check3", 4));
            m_infoBoxes[4]->setEnabled(false);
            auto* countRow = new QHBoxLayout;
            countRow->setContentsMargins(22, 0, 0, 2);
            countRow->addWidget(m_infoBoxes[4]);
            countRow->addStretch(1);
            rows->addLayout(countRow);
        }
    }
    // Connected once everything exists, because the handler reaches lists and boxes of other
    // indexes. Box 4 is left out: it controls nothing on this page.
    for (int i = 0; i < 4; ++i)
        connect(m_infoBoxes[size_t(i)], &QCheckBox::stateChanged, this, [this, i] { enableInfoLists(i); });
    return frame;
}

// Changes only whether the controls can be used. Their selections and the tick of box 4 stay, and
// are still read and saved while disabled.
void OptionPageDigits::enableInfoLists(int index)
{
    // A partially checked box counts as off.
    const bool on = m_infoBoxes[size_t(index)]->checkState() == Qt::Checked;
    switch (index) {
    case 0:
        m_infoLists[0]->setEnabled(on);
        m_infoBoxes[4]->setEnabled(on);
        break;
    case 1:
    case 2:
        m_infoLists[size_t(index)]->setEnabled(on);
        break;
    // Row 3 has two lists, so ticking it frees both the cell list (3) and the column list (4).
    case 3:
        m_infoLists[3]->setEnabled(on);
        m_infoLists[4]->setEnabled(on);
        break;
    default:
        break;
    }
}
