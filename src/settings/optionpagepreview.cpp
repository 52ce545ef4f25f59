/*
 * Builds a page with one switch over two frames, one for the ticket plug-in and one for the
 * printed date, and keeps both hidden until the switch is ticked. Choosing a plug-in file does not
 * fill the page directly: the path goes to the handler set through setPluginChosen, and showPlugin
 * fills the remarks and capabilities when it is called with the plug-in's data. The date frame
 * holds three exclusive options and a label that the date chooser writes.
 */
#include "settings/optionpagepreview.h"

#include "platform/colorref.h"
#include "platform/dialogs/calldlg111.h"
#include "platform/plugin/mdlseiriken.h"
#include "settings/optionchoosers.h"
#include "settings/optionfields.h"
#include "settings/pageutil.h"
#include "settings/plugincapabilities.h"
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

OptionPagePreview::OptionPagePreview(OptionChoosers& choosers, OptionFields& fields, QWidget* parent)
    : QGroupBox(tr("整理券プレビュー"), parent), m_choosers(choosers), m_fields(fields)
{
    auto* usePreview = new QCheckBox(tr("整理券プレビュー機能を使用する"), this);
    m_fields.adopt(usePreview, QStringLiteral("chkUseSeiriPrev"));
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(8, 8, 8, 4);
    page->setSpacing(2);
    page->addWidget(usePreview);
    // Both builders store their frame in a member that the handler and the loop below read, so
    // they must run first.
    page->addWidget(buildPluginFrame());
    page->addWidget(buildDateFrame());
    page->addStretch(1);

    connect(usePreview, &QCheckBox::stateChanged, this, [this](int state) {
        // Any state but unchecked counts as on, so a partially checked box would show the frames
        // as well.
        const bool on = state != Qt::Unchecked;
        for (QWidget* frame : {m_pluginFrame, m_dateFrame}) {
            frame->setEnabled(on);
            frame->setVisible(on);
        }
    });
    // The switch starts unticked and sends no signal for that, so the frames are put into the
    // matching state here.
    for (QWidget* frame : {m_pluginFrame, m_dateFrame}) {
        frame->setEnabled(false);
        frame->setVisible(false);
    }
}

QWidget* OptionPagePreview::buildPluginFrame()
{
    auto* frame = new QGroupBox(tr("整理券プラグイン設定"), this);
    frame->setObjectName(QStringLiteral("pluginFrame"));
    m_pluginFrame = frame;
    auto* grid = new QGridLayout(frame);
    grid->setContentsMargins(8, 2, 8, 4);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(1);
    grid->addWidget(
        new QLabel(tr("整理券プラグイン（整理券プレビューを使用しない場合は、何も入れないでください）："),
                   frame),
        0, 0, 1, 2);
    auto* pathRow = new QHBoxLayout;
    pathRow->setSpacing(2);
    m_pluginPath = new QLineEdit(frame);
    m_fields.adopt(m_pluginPath, QStringLiteral("txtSeiriPlgDir"));
    QPushButton* chooser = dotsButton(frame);
    chooser->setObjectName(QStringLiteral("Command1"));
    // The symbol face of the original clear button is not available; a cross in the normal face.
    auto* clear = new QPushButton(QStringLiteral("×"), frame);
    clear->setObjectName(QStringLiteral("Command11"));
    clear->setFixedWidth(26);
    clear->setToolTip(tr("クリア"));
    pathRow->addWidget(m_pluginPath, 1);
    pathRow->addWidget(chooser);
    pathRow->addWidget(clear);
    grid->addLayout(pathRow, 1, 0, 1, 2);
    grid->addWidget(new QLabel(tr("上記プラグインのプロパティ："), frame), 2, 0);
    grid->addWidget(new QLabel(tr("上記プラグインの特記事項："), frame), 2, 1);
    m_capabilities = new QListWidget(frame);
    m_capabilities->setObjectName(QStringLiteral("List1"));
    m_remarks = new QPlainTextEdit(frame);
    m_remarks->setObjectName(QStringLiteral("txtPlginComment"));
    m_remarks->setReadOnly(true);
    m_remarks->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // QPalette::Base is the background of a text field. The palette is copied, changed and set
    // again, so its other roles stay as they were.
    QPalette grey = m_remarks->palette();
    grey.setColor(QPalette::Base, colorFromRef(DefaultColor::lightGrey));
    m_remarks->setPalette(grey);
    // The casts give both entries one type; a braced list of two different pointer types would not
    // compile here.
    for (QWidget* box : {static_cast<QWidget*>(m_capabilities), static_cast<QWidget*>(m_remarks)})
        box->setFixedHeight(66);
    grid->addWidget(m_capabilities, 3, 0);
    grid->addWidget(m_remarks, 3, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);

    connect(chooser, &QPushButton::clicked, this, [this] {
        const QString path = m_choosers.chooseFile({tr("整理券プラグイン(*.4SP)"), QStringLiteral("*.4SP")},
                                                   tr("プラグインの選択"));
        // The path box is left alone here, as the path goes to the handler. The handler is looked
        // up at the click, so it may be set after the page is built; without one, a choice has no
        // effect.
        if (!path.isEmpty() && m_pluginChosen)
            m_pluginChosen(path);
    });
    connect(clear, &QPushButton::clicked, this, &OptionPagePreview::clearPlugin);
    return frame;
}

QWidget* OptionPagePreview::buildDateFrame()
{
    auto* frame =
        new QGroupBox(tr("日付の設定（整理券プラグインが日付の印字をサポートしているときに有効）"), this);
    frame->setObjectName(QStringLiteral("dateFrame"));
    m_dateFrame = frame;
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(8, 2, 8, 4);
    layout->setSpacing(1);
    // The array index becomes the number in Option4, so reordering the entries would change which
    // name each caption gets.
    QRadioButton* dates[3] = {
        new WrapRadio(tr("システムの日付を使用（整理券印字と同時に日付を更新、デフォルト）"), frame),
        new WrapRadio(tr("システムの日付を使用（系統設定した時点の日付を保持）"), frame),
        new QRadioButton(tr("右記の日付に固定"), frame)};
    for (int i = 0; i < 3; ++i)
        m_fields.adopt(dates[i], indexedName("Option4", i));
    dates[0]->setChecked(true);
    exclusiveGroup({dates[0], dates[1], dates[2]}, frame);
    layout->addWidget(dates[0]);
    layout->addWidget(dates[1]);
    auto* note = noteLabel(tr("系統設定した際の日付が保持され、日付が途中で変わっても次回系統設定"
                              "するまで整理券の日付変更を行いません。"),
                           frame);
    note->setContentsMargins(22, 0, 0, 2);
    layout->addWidget(note);

    m_fixedDate = new QLabel(frame);
    m_fields.adopt(m_fixedDate, QStringLiteral("Label10"));
    m_fixedDate->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_fixedDate->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_fixedDate->setFixedSize(96, 22);
    auto* dateChooser = new QPushButton(tr("日付選択..."), frame);
    dateChooser->setObjectName(QStringLiteral("Command7"));
    auto* fixedRow = new QHBoxLayout;
    fixedRow->setSpacing(6);
    fixedRow->addWidget(dates[2]);
    fixedRow->addWidget(m_fixedDate);
    fixedRow->addWidget(dateChooser);
    fixedRow->addStretch(1);
    layout->addLayout(fixedRow);

    connect(dateChooser, &QPushButton::clicked, this, [this] {
        // A zero result leaves the label as it was. Picking a date does not tick the fixed-date
        // option, which remains a separate step for the user.
        SystemTime date;
        if (m_choosers.chooseDate(date) != 0)
            m_fixedDate->setText(fixedDateText(date));
    });
    return frame;
}

void OptionPagePreview::showPlugin(const QString& path, const PluginInfo& info)
{
    // The path serves to fetch the remarks; the path box is not written here.
    NB4_SetPlgComment(path, m_remarks);
    // Without this, the lines of a newly shown plug-in would be appended to those of the one
    // before.
    m_capabilities->clear();
    m_capabilities->addItems(pluginCapabilityLines(info));
}

QString OptionPagePreview::fixedDateText(const SystemTime& date)
{
    // Month and day are padded with zeros to two digits, the year is not: 2024, 3 and 7 give
    // 2024/03/07.
    return QStringLiteral("%1/%2/%3")
        .arg(date.wYear)
        .arg(date.wMonth, 2, 10, QLatin1Char('0'))
        .arg(date.wDay, 2, 10, QLatin1Char('0'));
}

// Empties the three controls that describe the plug-in and leaves the date options alone. The
// handler set through setPluginChosen is not called.
void OptionPagePreview::clearPlugin()
{
    m_pluginPath->clear();
    m_capabilities->clear();
    m_remarks->clear();
}
