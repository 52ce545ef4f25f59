#include "settings/optionpagesound.h"

#include "controls/wrapbutton.h"
#include "settings/optionchoosers.h"
#include "settings/pageutil.h"
#include "settings/wrapradio.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
QGroupBox* playFrame(std::array<QRadioButton*, 2>& options, const QString& sync, const QString& async,
                     QWidget* parent)
{
    auto* frame = new QGroupBox(QStringLiteral("再生方法"), parent);
    auto* layout = new QHBoxLayout(frame);
    layout->setAlignment(Qt::AlignTop);
    layout->setContentsMargins(6, 0, 6, 1);
    layout->setSpacing(8);
    options[0] = new WrapRadio(sync, frame);
    options[1] = new WrapRadio(async, frame);
    exclusiveGroup({options[0], options[1]}, frame);
    layout->addWidget(options[0], 1);
    layout->addWidget(options[1], 1);
    return frame;
}

QVBoxLayout* panelLayout(QWidget* panel)
{
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(6, 0, 6, 2);
    layout->setSpacing(1);
    return layout;
}
} // namespace

OptionPageSound::OptionPageSound(OptionChoosers& choosers, QWidget* parent)
    : QGroupBox(QStringLiteral("サウンド（鳴らさなくてもいい項目にはファイル名を入れないで下さい）"), parent),
      m_choosers(choosers)
{
    for (int n = 0; n < 11; ++n) {
        m_txtSelectSound[size_t(n)] = new QLineEdit(this);
        m_cmdSelectSound[size_t(n)] = dotsButton(this);
        connect(m_cmdSelectSound[size_t(n)], &QPushButton::clicked, this, [this, n] {
            const QString path =
                m_choosers.chooseFile({QStringLiteral("Waveサウンド(*.wav)"), QStringLiteral("*.wav"),
                                       QStringLiteral("MIDIサウンド(*.mid)"), QStringLiteral("*.mid")},
                                      QStringLiteral("サウンドの選択"));
            if (!path.isEmpty())
                m_txtSelectSound[size_t(n)]->setText(path);
        });
    }

    // Box 2 belongs to no sound; it stays as a control (the settings file stores it) but is never shown.
    m_txtSelectSound[2]->hide();
    m_cmdSelectSound[2]->hide();
    for (int n = 0; n < 11; ++n) {
        m_txtSelectSound[size_t(n)]->setFixedHeight(20);
        m_cmdSelectSound[size_t(n)]->setFixedHeight(20);
    }

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(8, 8, 8, 2);
    page->setSpacing(2);
    auto* always = new QGridLayout;
    always->setHorizontalSpacing(4);
    always->setVerticalSpacing(2);
    const QString fixedCaptions[2] = {QStringLiteral("系統設定時のサウンド："),
                                      QStringLiteral("リセット時のサウンド：")};
    for (int n = 0; n < 2; ++n) {
        always->addWidget(new QLabel(fixedCaptions[n], this), n, 0);
        always->addWidget(soundRow(n, this), n, 1);
    }
    always->setColumnStretch(1, 1);
    page->addLayout(always);

    m_option5[0] = new WrapButton(QStringLiteral("放送前のサウンド..."), this);
    m_option5[1] = new WrapButton(QStringLiteral("送り・戻し時のサウンド..."), this);
    auto* group = new QButtonGroup(this);
    auto* switches = new QHBoxLayout;
    switches->setSpacing(2);
    for (int i : {1, 0}) {
        m_option5[size_t(i)]->setCheckable(true);
        m_option5[size_t(i)]->setFixedSize(160, 21);
        group->addButton(m_option5[size_t(i)], i);
        switches->addWidget(m_option5[size_t(i)]);
    }
    switches->addStretch(1);
    page->addLayout(switches);

    m_subPanels = new QStackedWidget(this);
    m_subPanels->addWidget(buildAnnouncePanel());
    m_subPanels->addWidget(buildStepPanel());
    page->addWidget(m_subPanels, 1);
    page->addWidget(noteLabel(QStringLiteral("「放送前のサウンド」再生時は、停名のスクロールが停止することが"
                                             "ありますので、あらかじめご了承ください。"),
                              this));

    for (int i = 0; i < 2; ++i)
        connect(m_option5[size_t(i)], &QPushButton::toggled, this, [this, i](bool on) {
            if (on)
                m_subPanels->setCurrentIndex(i);
        });
    m_option5[1]->setChecked(true);
}

int OptionPageSound::subPanel() const
{
    return m_subPanels->currentIndex();
}

QWidget* OptionPageSound::soundRow(int n, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    m_txtSelectSound[size_t(n)]->setParent(row);
    m_cmdSelectSound[size_t(n)]->setParent(row);
    layout->addWidget(m_txtSelectSound[size_t(n)], 1);
    layout->addWidget(m_cmdSelectSound[size_t(n)]);
    return row;
}

QWidget* OptionPageSound::buildStepPanel()
{
    auto* panel = new QGroupBox(QStringLiteral("送り・戻し時のサウンド"));
    auto* layout = panelLayout(panel);
    layout->addWidget(playFrame(m_option6,
                                QStringLiteral("同期再生(サウンドが完全に再生された後で運賃切り替え)"),
                                QStringLiteral("非同期再生(サウンドを再生しながら運賃切り替え)"), panel));
    m_option6[1]->setChecked(true);

    m_option2[0] = new QRadioButton(QStringLiteral("常に右記のサウンドを鳴らす"), panel);
    m_option2[0]->setChecked(true);
    auto* alwaysRow = new QHBoxLayout;
    alwaysRow->addWidget(m_option2[0]);
    alwaysRow->addWidget(soundRow(7, panel), 1);
    layout->addLayout(alwaysRow);

    m_option2[1] = new WrapRadio(
        QStringLiteral("運賃データ(*.hy3)の特定の列のデータから判断して、以下の指定したサウンドを鳴らす"
                       "（指定した列のデータの内容が1～3以外の場合はサウンドは鳴りません）"),
        panel);
    layout->addWidget(m_option2[1]);
    exclusiveGroup({m_option2[0], m_option2[1]}, panel);

    auto* byValue = new QGridLayout;
    byValue->setContentsMargins(20, 0, 0, 0);
    byValue->setHorizontalSpacing(4);
    byValue->setVerticalSpacing(1);
    m_combo1 = new QComboBox(panel);
    m_combo1->setFixedWidth(58);
    m_combo1->setMaxVisibleItems(15);
    auto* column = new QHBoxLayout;
    column->setSpacing(3);
    column->addWidget(new QLabel(QStringLiteral("運賃データの"), panel));
    column->addWidget(m_combo1);
    column->addWidget(new QLabel(QStringLiteral("列目"), panel));
    column->addSpacing(14);
    byValue->addLayout(column, 0, 0);
    byValue->addWidget(new QLabel(QStringLiteral("のデータが、"), panel), 1, 0,
                       Qt::AlignRight | Qt::AlignTop);
    for (int v = 0; v < 3; ++v) {
        byValue->addWidget(new QLabel(QStringLiteral("「%1」の場合").arg(v + 1), panel), v, 1);
        byValue->addWidget(soundRow(8 + v, panel), v, 2);
    }
    byValue->setColumnStretch(2, 1);
    layout->addLayout(byValue);
    layout->addStretch(1);
    return panel;
}

QWidget* OptionPageSound::buildAnnouncePanel()
{
    auto* panel = new QGroupBox(QStringLiteral(
        "放送前のサウンド：※音声合成放送機能が有効でない場合は以下の設定は意味を持ちません。"));
    auto* layout = panelLayout(panel);
    layout->addWidget(playFrame(m_option7, QStringLiteral("同期再生(サウンドが完全に再生された後で放送開始)"),
                                QStringLiteral("非同期再生(サウンドを再生しながら放送開始)"), panel));
    m_option7[0]->setChecked(true);

    m_option2[2] = new QRadioButton(QStringLiteral("常に右記のサウンドを鳴らす"), panel);
    m_option2[2]->setChecked(true);
    auto* alwaysRow = new QHBoxLayout;
    alwaysRow->addWidget(m_option2[2]);
    alwaysRow->addWidget(soundRow(3, panel), 1);
    layout->addLayout(alwaysRow);

    m_option2[3] = new WrapRadio(
        QStringLiteral("放送データ(*.Tp.csv)内のフラグから判断して、以下の指定したサウンドを鳴らす"
                       "（フラグの内容が1～3以外の場合はサウンドは鳴りません）"),
        panel);
    layout->addWidget(m_option2[3]);
    exclusiveGroup({m_option2[2], m_option2[3]}, panel);

    auto* byFlag = new QGridLayout;
    byFlag->setContentsMargins(20, 0, 0, 0);
    byFlag->setHorizontalSpacing(4);
    byFlag->setVerticalSpacing(1);
    for (int v = 0; v < 3; ++v) {
        byFlag->addWidget(new QLabel(QStringLiteral("「%1」の場合").arg(v + 1), panel), v, 1);
        byFlag->addWidget(soundRow(4 + v, panel), v, 2);
    }
    byFlag->setColumnMinimumWidth(0, 150);
    byFlag->setColumnStretch(2, 1);
    layout->addLayout(byFlag);
    layout->addStretch(1);
    return panel;
}
