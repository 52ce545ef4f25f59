#include "settings/optionpagepreview.h"

#include "platform/colorref.h"
#include "platform/dialogs/calldlg111.h"
#include "settings/optionchoosers.h"
#include "settings/pageutil.h"
#include "settings/wrapradio.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

OptionPagePreview::OptionPagePreview(OptionChoosers& choosers, QWidget* parent)
    : QGroupBox(QStringLiteral("整理券プレビュー"), parent), m_choosers(choosers)
{
    m_chkUseSeiriPrev = new QCheckBox(QStringLiteral("整理券プレビュー機能を使用する"), this);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(8, 8, 8, 4);
    page->setSpacing(2);
    page->addWidget(m_chkUseSeiriPrev);
    page->addWidget(buildPluginFrame());
    page->addWidget(buildDateFrame());
    page->addStretch(1);

    connect(m_chkUseSeiriPrev, &QCheckBox::stateChanged, this, [this](int state) {
        const bool on = state != Qt::Unchecked;
        for (QWidget* frame : {m_pluginFrame, m_dateFrame}) {
            frame->setEnabled(on);
            frame->setVisible(on);
        }
    });
    for (QWidget* frame : {m_pluginFrame, m_dateFrame}) {
        frame->setEnabled(false);
        frame->setVisible(false);
    }
}

QWidget* OptionPagePreview::buildPluginFrame()
{
    auto* frame = new QGroupBox(QStringLiteral("整理券プラグイン設定"), this);
    m_pluginFrame = frame;
    auto* grid = new QGridLayout(frame);
    grid->setContentsMargins(8, 2, 8, 4);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(1);
    grid->addWidget(
        new QLabel(QStringLiteral(
                       "整理券プラグイン（整理券プレビューを使用しない場合は、何も入れないでください）："),
                   frame),
        0, 0, 1, 2);
    auto* pathRow = new QHBoxLayout;
    pathRow->setSpacing(2);
    m_txtSeiriPlgDir = new QLineEdit(frame);
    m_command1 = dotsButton(frame);
    // The symbol face of the original clear button is not available; a cross in the normal face.
    m_command11 = new QPushButton(QStringLiteral("×"), frame);
    m_command11->setFixedWidth(26);
    m_command11->setToolTip(QStringLiteral("クリア"));
    pathRow->addWidget(m_txtSeiriPlgDir, 1);
    pathRow->addWidget(m_command1);
    pathRow->addWidget(m_command11);
    grid->addLayout(pathRow, 1, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("上記プラグインのプロパティ："), frame), 2, 0);
    grid->addWidget(new QLabel(QStringLiteral("上記プラグインの特記事項："), frame), 2, 1);
    m_list1 = new QListWidget(frame);
    m_txtPlginComment = new QPlainTextEdit(frame);
    m_txtPlginComment->setReadOnly(true);
    m_txtPlginComment->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette grey = m_txtPlginComment->palette();
    grey.setColor(QPalette::Base, colorFromRef(0x00C0C0C0));
    m_txtPlginComment->setPalette(grey);
    for (QWidget* box : {static_cast<QWidget*>(m_list1), static_cast<QWidget*>(m_txtPlginComment)})
        box->setFixedHeight(66);
    grid->addWidget(m_list1, 3, 0);
    grid->addWidget(m_txtPlginComment, 3, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);

    connect(m_command1, &QPushButton::clicked, this, [this] {
        const QString path =
            m_choosers.chooseFile({QStringLiteral("整理券プラグイン(*.4SP)"), QStringLiteral("*.4SP")},
                                  QStringLiteral("プラグインの選択"));
        if (!path.isEmpty() && m_pluginChosen)
            m_pluginChosen(path);
    });
    connect(m_command11, &QPushButton::clicked, this, &OptionPagePreview::Command11_Click);
    return frame;
}

QWidget* OptionPagePreview::buildDateFrame()
{
    auto* frame = new QGroupBox(
        QStringLiteral("日付の設定（整理券プラグインが日付の印字をサポートしているときに有効）"), this);
    m_dateFrame = frame;
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(8, 2, 8, 4);
    layout->setSpacing(1);
    m_option4[0] = new WrapRadio(
        QStringLiteral("システムの日付を使用（整理券印字と同時に日付を更新、デフォルト）"), frame);
    m_option4[1] =
        new WrapRadio(QStringLiteral("システムの日付を使用（系統設定した時点の日付を保持）"), frame);
    m_option4[2] = new QRadioButton(QStringLiteral("右記の日付に固定"), frame);
    m_option4[0]->setChecked(true);
    exclusiveGroup({m_option4[0], m_option4[1], m_option4[2]}, frame);
    layout->addWidget(m_option4[0]);
    layout->addWidget(m_option4[1]);
    auto* note = noteLabel(QStringLiteral("系統設定した際の日付が保持され、日付が途中で変わっても次回系統設定"
                                          "するまで整理券の日付変更を行いません。"),
                           frame);
    note->setContentsMargins(22, 0, 0, 2);
    layout->addWidget(note);

    m_label10 = new QLabel(frame);
    m_label10->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_label10->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_label10->setFixedSize(96, 22);
    m_command7 = new QPushButton(QStringLiteral("日付選択..."), frame);
    auto* fixedRow = new QHBoxLayout;
    fixedRow->setSpacing(6);
    fixedRow->addWidget(m_option4[2]);
    fixedRow->addWidget(m_label10);
    fixedRow->addWidget(m_command7);
    fixedRow->addStretch(1);
    layout->addLayout(fixedRow);

    connect(m_command7, &QPushButton::clicked, this, [this] {
        SystemTime date;
        if (m_choosers.chooseDate(date) != 0)
            m_label10->setText(fixedDateText(date));
    });
    return frame;
}

QString OptionPagePreview::fixedDateText(const SystemTime& date)
{
    return QStringLiteral("%1/%2/%3")
        .arg(date.wYear)
        .arg(date.wMonth, 2, 10, QLatin1Char('0'))
        .arg(date.wDay, 2, 10, QLatin1Char('0'));
}

void OptionPagePreview::Command11_Click()
{
    m_txtSeiriPlgDir->clear();
    m_list1->clear();
    m_txtPlginComment->clear();
}
