#include "settings/optionpagepanel.h"

#include "settings/colorbutton.h"
#include "settings/optionchoosers.h"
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
struct StateFrame
{
    const char16_t* caption;
    int builtIn;
    int user;
};
constexpr StateFrame stateFrames[3] = {
    {u"バックライトOFF時の画像：", 7, 6}, {u"ON1の画像：", 3, 2}, {u"ON2の画像：", 4, 5}};
} // namespace

OptionPagePanel::OptionPagePanel(OptionChoosers& choosers, QWidget* parent)
    : QGroupBox(QStringLiteral("パネルと整理券番号表示"), parent), m_choosers(choosers)
{
    m_check1 = new QCheckBox(QStringLiteral("整理券番号自動表示機能を使用"), this);
    m_check1->setChecked(true);

    auto* columns = new QHBoxLayout;
    columns->setSpacing(6);
    auto* left = new QVBoxLayout;
    left->setSpacing(2);
    left->addWidget(m_check1);
    left->addWidget(buildLabelFrame());
    left->addStretch(1);
    columns->addLayout(left, 0);
    columns->addWidget(buildPanelFrame(), 1);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(8, 12, 8, 6);
    page->setSpacing(4);
    page->addLayout(columns, 1);
    page->addWidget(noteLabel(
        QStringLiteral(
            "※ユーザーパネルには、現在の機種に対応の画像をご使用ください。"
            "大きいパネルの場合、はみ出た部分（右・下）が切り取られます。"
            "逆に小さいパネルの場合は左上から表示され、余白部分はグレーになりますのでご注意ください。"),
        this));

    connect(m_check1, &QCheckBox::stateChanged, this,
            [this](int state) { m_seiriFrame->setEnabled(state == Qt::Checked); });
    for (QRadioButton* option : m_option3)
        connect(option, &QRadioButton::toggled, this, &OptionPagePanel::Option3_Click);
    Option3_Click();
}

QWidget* OptionPagePanel::buildLabelFrame()
{
    auto* frame = new QGroupBox(this);
    m_seiriFrame = frame;
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(6, 4, 6, 6);
    layout->setSpacing(3);
    layout->addWidget(
        noteLabel(QStringLiteral(
                      "※ユーザーパネルに直接番号をデザインしている場合には上記チェックをOFFにしてください。"),
                  frame));
    layout->addSpacing(4);
    layout->addWidget(new QLabel(QStringLiteral("整理券番号のバックライトカラー(文字色)"), frame));

    const int32_t defaults[3] = {0x00FFFFFF, 0x00C0FFC0, 0x00C0FFC0};
    const QString names[3] = {QStringLiteral("OFF："), QStringLiteral("ON1："), QStringLiteral("ON2：")};
    auto* colours = new QHBoxLayout;
    colours->setSpacing(2);
    for (int i = 0; i < 3; ++i) {
        auto* button = new ColorButton(defaults[i], frame);
        button->setFixedSize(30, 22);
        m_command5[size_t(i)] = button;
        auto* name = new QLabel(names[i], frame);
        name->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        colours->addWidget(name);
        colours->addWidget(button);
        colours->addSpacing(4);
        connect(button, &QPushButton::clicked, this, [this, button] { m_choosers.GetBtnColor(button); });
    }
    colours->addStretch(1);
    layout->addLayout(colours);
    layout->addSpacing(6);
    layout->addWidget(new QLabel(QStringLiteral("整理券番号表示設定"), frame));
    m_combo2 = new QComboBox(frame);
    layout->addWidget(m_combo2);
    m_check2 = new QCheckBox(QStringLiteral("数字が1桁の番号は頭に0を付け足す"), frame);
    layout->addWidget(m_check2);
    return frame;
}

QWidget* OptionPagePanel::buildPanelFrame()
{
    auto* frame = new QGroupBox(QStringLiteral("本体パネル"), this);
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(6, 6, 6, 4);
    layout->setSpacing(1);
    m_option3[0] = new WrapRadio(QStringLiteral("内蔵しているパネルを自動で割り当てる"), frame);
    m_option3[1] = new WrapRadio(QStringLiteral("個別に設定する"), frame);
    m_option3[0]->setChecked(true);
    exclusiveGroup({m_option3[0], m_option3[1]}, frame);
    layout->addWidget(m_option3[0]);
    layout->addWidget(m_option3[1]);

    for (int state = 0; state < 3; ++state) {
        const StateFrame& stateFrame = stateFrames[state];
        auto* box = new QGroupBox(QString::fromUtf16(stateFrame.caption), frame);
        m_stateFrames[size_t(state)] = box;
        auto* grid = new QGridLayout(box);
        grid->setContentsMargins(6, 2, 6, 3);
        grid->setHorizontalSpacing(4);
        grid->setVerticalSpacing(1);
        m_option3[size_t(stateFrame.builtIn)] = new QRadioButton(QStringLiteral("内蔵"), box);
        m_option3[size_t(stateFrame.user)] = new QRadioButton(QStringLiteral("ユーザーパネル"), box);
        m_option3[size_t(stateFrame.builtIn)]->setChecked(true);
        exclusiveGroup({m_option3[size_t(stateFrame.builtIn)], m_option3[size_t(stateFrame.user)]}, box);
        auto* choices = new QHBoxLayout;
        choices->addWidget(m_option3[size_t(stateFrame.builtIn)]);
        choices->addWidget(m_option3[size_t(stateFrame.user)]);
        choices->addStretch(1);
        grid->addLayout(choices, 0, 0, 1, 2);
        m_txtSelectPanel[size_t(state)] = new QLineEdit(box);
        m_command6[size_t(state)] = dotsButton(box);
        grid->addWidget(m_txtSelectPanel[size_t(state)], 1, 0);
        grid->addWidget(m_command6[size_t(state)], 1, 1);
        layout->addWidget(box);

        connect(m_command6[size_t(state)], &QPushButton::clicked, this, [this, state] {
            const QString path =
                m_choosers.chooseFile({QStringLiteral("ビットマップ(*.bmp)"), QStringLiteral("*.bmp"),
                                       QStringLiteral("GIF画像(*.gif)"), QStringLiteral("*.gif"),
                                       QStringLiteral("JPEG画像(*.jpg)"), QStringLiteral("*.jpg")},
                                      QStringLiteral("パネル画像の選択"));
            if (!path.isEmpty())
                m_txtSelectPanel[size_t(state)]->setText(path);
        });
    }
    layout->addStretch(1);
    return frame;
}

int OptionPagePanel::userOptionIndex(int state)
{
    return stateFrames[size_t(state)].user;
}

void OptionPagePanel::Option3_Click()
{
    const bool individual = !m_option3[0]->isChecked();
    for (QWidget* frame : m_stateFrames) {
        frame->setEnabled(individual);
        frame->setVisible(individual);
    }
}
