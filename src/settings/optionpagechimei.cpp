#include "settings/optionpagechimei.h"

#include "settings/colorbutton.h"
#include "settings/optionchoosers.h"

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

OptionPageChimei::OptionPageChimei(OptionChoosers& choosers, QWidget* parent)
    : QGroupBox(QStringLiteral("停名の設定"), parent), m_choosers(choosers)
{
    const QString bold = QStringLiteral("太字（表示の不具合はサポート対象外）");

    auto* nameFrame = new QGroupBox(QStringLiteral("停名部分の設定"), this);
    auto* nameGrid = frameGrid(nameFrame);
    nameGrid->addWidget(caption(QStringLiteral("背景色："), nameFrame), 0, 0);
    nameGrid->addWidget(colorButton(0, 0x00808080, nameFrame), 0, 1, Qt::AlignLeft);
    nameGrid->addWidget(caption(QStringLiteral("文字色："), nameFrame), 1, 0);
    nameGrid->addWidget(colorButton(1, 0x0000FFFF, nameFrame), 1, 1, Qt::AlignLeft);
    m_combo3 = list({QStringLiteral("ゴシック体"), QStringLiteral("明朝体"),
                     QStringLiteral("漢字はゴシック、それ以外は明朝"),
                     QStringLiteral("漢字は明朝、それ以外はゴシック"),
                     QStringLiteral("英数字はゴシック、それ以外は明朝")},
                    nameFrame);
    nameGrid->addWidget(caption(QStringLiteral("フォントオプション："), nameFrame), 2, 0);
    nameGrid->addWidget(m_combo3, 2, 1, 1, 2, Qt::AlignLeft);
    m_check4 = new QCheckBox(bold, nameFrame);
    nameGrid->addWidget(m_check4, 3, 1, 1, 2);

    auto* prefixFrame =
        new QGroupBox(QStringLiteral("「次は」の表示設定(データの最初は「次は」は表示されません)"), this);
    auto* prefixGrid = frameGrid(prefixFrame);
    m_combo6 = list({QStringLiteral("「次は」表示なし"), QStringLiteral("「次は」を表示（「は」が小さい）"),
                     QStringLiteral("「次は」を表示（同じ大きさ）")},
                    prefixFrame);
    prefixGrid->addWidget(caption(QStringLiteral("「次は」表示オプション："), prefixFrame), 0, 0);
    prefixGrid->addWidget(m_combo6, 0, 1, 1, 2, Qt::AlignLeft);
    prefixGrid->addWidget(caption(QStringLiteral("「次は」の文字色："), prefixFrame), 1, 0);
    prefixGrid->addWidget(colorButton(2, 0x0000FFFF, prefixFrame), 1, 1, Qt::AlignLeft);
    m_combo5 = list({QStringLiteral("すべてゴシック体"), QStringLiteral("「は」だけ明朝体"),
                     QStringLiteral("すべて明朝体"), QStringLiteral("「は」だけゴシック体")},
                    prefixFrame);
    prefixGrid->addWidget(caption(QStringLiteral("フォントオプション："), prefixFrame), 2, 0);
    prefixGrid->addWidget(m_combo5, 2, 1, 1, 2, Qt::AlignLeft);
    m_check5 = new QCheckBox(bold, prefixFrame);
    prefixGrid->addWidget(m_check5, 3, 1, 1, 2);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(8, 12, 8, 8);
    page->setSpacing(8);
    page->addWidget(nameFrame);
    page->addWidget(prefixFrame);
    page->addStretch(1);
}

ColorButton* OptionPageChimei::colorButton(int index, int32_t colour, QWidget* frame)
{
    auto* button = new ColorButton(colour, frame);
    button->setFixedSize(40, 22);
    m_command9[size_t(index)] = button;
    connect(button, &QPushButton::clicked, this, [this, button] { m_choosers.GetBtnColor(button); });
    return button;
}

QComboBox* OptionPageChimei::list(const QStringList& items, QWidget* frame)
{
    auto* box = new QComboBox(frame);
    box->addItems(items);
    box->setCurrentIndex(-1);
    box->setMinimumWidth(230);
    return box;
}
