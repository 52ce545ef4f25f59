#include "frmctl.h"

#include "controls/wrapbutton.h"
#include "keypadpanel.h"
#include "listentrypanel.h"
#include "reversedscrollbar.h"
#include "ticketpreview.h"
#include "twips.h"
#include "versiontext.h"

#include "platform/colorref.h"
#include "platform/dialogs/dlg110.h"
#include "platform/encoding.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>

#include <cstdlib>

namespace {

const QString kSlotS1 = QStringLiteral("S1");
constexpr int kKeySound = 1;   // txtSelectSound(1)
constexpr int kRouteSound = 0; // txtSelectSound(0)

RunnerPorts withPanel(RunnerPorts ports, PanelPort* panel)
{
    ports.panel = panel;
    return ports;
}

void setColors(QWidget* widget, int32_t background, int32_t text)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colorFromRef(background));
    palette.setColor(QPalette::WindowText, colorFromRef(text));
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

void setButtonColor(QWidget* button, int32_t color)
{
    QPalette palette = button->palette();
    palette.setColor(QPalette::Button, colorFromRef(color));
    palette.setColor(QPalette::ButtonText, Qt::black);
    button->setPalette(palette);
}

QPushButton* pushLook(QPushButton* button)
{
    button->setCheckable(true);
    return button;
}

} // namespace

frmCtl::frmCtl(DataIo& data, const RunnerPorts& ports, ConsoleBoard& board, PanelHooks hooks, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      m_data(data), m_ports(withPanel(ports, this)), m_board(board), m_hooks(std::move(hooks)),
      m_runner(data, m_ports)
{
    if (!m_hooks.showVersion)
        m_hooks.showVersion = [](QWidget* owner, int mode, const QByteArray& text) {
            Call_dlg110(owner, mode, text);
        };
    if (!m_hooks.ask)
        m_hooks.ask = [](QWidget* owner, const QString& text, const QString& caption) {
            return QMessageBox::question(owner, caption, text, QMessageBox::Yes | QMessageBox::No,
                                         QMessageBox::Yes) == QMessageBox::Yes;
        };
    if (!m_hooks.endProgram)
        m_hooks.endProgram = [] { std::quick_exit(0); };

    setObjectName(QStringLiteral("frmCtl"));
    setWindowTitle(QStringLiteral("集中操作盤"));
    QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
    font.setPointSizeF(9);
    setFont(font);
    setColors(this, 0x000000, 0xFFFFFF);
    setFixedSize(twipsToPx(DesignWidthTwips), twipsToPx(DesignHeightTwips));

    buildEntryPanels();
    buildStepping();
    buildBacklight();
    buildScrollSettings();
    buildTapeGroup();
    buildButtons();
    buildPreviewPane();
}

frmCtl::~frmCtl() = default;

void frmCtl::buildEntryPanels()
{
    m_listPanel = new ListEntryPanel(this);
    m_keypadPanel = new KeypadPanel(this);
    for (EntryFrame* frame : {static_cast<EntryFrame*>(m_listPanel), static_cast<EntryFrame*>(m_keypadPanel)})
        placeTwips(frame, 30, -60, 1995, 2625);

    connect(m_listPanel, &ListEntryPanel::routeListClicked, this, [this] { playSound(kKeySound); });
    connect(m_listPanel, &ListEntryPanel::sectionListClicked, this, [this] { playSound(kRouteSound); });
    connect(m_listPanel, &ListEntryPanel::resetClicked, this, [this] { resetRoute(0); });
    connect(m_listPanel, &EntryFrame::backgroundDoubleClicked, this, [this] { setEntryPanel(0); });

    connect(m_keypadPanel, &KeypadPanel::keyPressed, this, [this] { playSound(kKeySound); });
    connect(m_keypadPanel, &KeypadPanel::resetClicked, this, [this] { resetRoute(1); });
    connect(m_keypadPanel, &EntryFrame::backgroundDoubleClicked, this, [this] { setEntryPanel(1); });
}

void frmCtl::buildStepping()
{
    const QString captions[2] = {QStringLiteral("データ戻し"), QStringLiteral("データ送り")};
    const int lefts[2] = {2070, 2730};
    const int widths[2] = {645, 690};
    for (int i = 0; i < 2; ++i) {
        auto* button = new WrapButton(captions[i], this);
        setButtonColor(button, 0x00FFFF);
        placeTwips(button, lefts[i], 495, widths[i], 750);
        button->setEnabled(false);
        connect(button, &QPushButton::clicked, this, [this, i] { stepData(i); });
        m_command2[std::size_t(i)] = button;
    }

    m_check1 = pushLook(new QPushButton(QStringLiteral("表示消去"), this));
    placeTwips(m_check1, 2130, 75, 1275, 375);
    m_check1->setEnabled(false);
    connect(m_check1, &QPushButton::clicked, this, &frmCtl::displayClearClicked);
}

void frmCtl::buildBacklight()
{
    m_frame2 = new QGroupBox(QStringLiteral("バックライト"), this);
    placeTwips(m_frame2, 3465, 60, 1695, 720);
    m_backlight = new QButtonGroup(this);
    const QString captions[3] = {QStringLiteral("OFF"), QStringLiteral("ON1"), QStringLiteral("ON2")};
    for (int i = 0; i < 3; ++i) {
        QPushButton* option = pushLook(new QPushButton(captions[i], m_frame2));
        placeTwips(option, 75 + 525 * i, 255, 495, 390);
        m_backlight->addButton(option, i);
        m_option4[std::size_t(i)] = option;
    }
    m_option4[0]->setChecked(true);
    connect(m_backlight, &QButtonGroup::idClicked, this, &frmCtl::backlightClicked);
}

void frmCtl::buildScrollSettings()
{
    m_frame6 = new QFrame(this);
    m_frame6->setFrameStyle(QFrame::Box | QFrame::Sunken);
    placeTwips(m_frame6, 3450, 780, 1725, 1410);

    struct Bar
    {
        const char16_t* caption;
        int captionLeft, captionTop, barLeft, barTop, barWidth, left, right, value;
    };
    const Bar bars[2] = {
        {u"ｽｸﾛｰﾙ速度", 120, 150, 120, 405, 1440, 2000, 1, 1},
        {u"ｽｸﾛｰﾙ間隔", 135, 630, 135, 900, 1410, 3000, 0, 0},
    };
    for (int i = 0; i < 2; ++i) {
        const Bar& bar = bars[i];
        auto* caption = new QLabel(QString::fromUtf16(bar.caption), m_frame6);
        placeTwips(caption, bar.captionLeft, bar.captionTop, 960, 240);

        auto* box = new QLabel(QString::number(bar.value), m_frame6);
        setColors(box, 0x000000, 0x80C0FF);
        box->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        placeTwips(box, bar.barLeft + bar.barWidth - 555, bar.captionTop - 15, 555, 255);
        m_label1[std::size_t(i)] = box;

        auto* scroll = new ReversedScrollBar(bar.left, bar.right, m_frame6);
        scroll->setValue(bar.value);
        placeTwips(scroll, bar.barLeft, bar.barTop, bar.barWidth, 180);
        connect(scroll, &ReversedScrollBar::valueChanged, this, [this, i] { scrollChanged(i); });
        m_hscroll1[std::size_t(i)] = scroll;
    }

    m_check2 = new QCheckBox(QStringLiteral("深夜料金"), m_frame6);
    setColors(m_check2, 0x800000, 0xC0FFFF);
    m_check2->setBackgroundRole(QPalette::Window);
    placeTwips(m_check2, 105, 1125, 1515, 270);
}

void frmCtl::buildTapeGroup()
{
    m_tapeGroup = new QGroupBox(QStringLiteral("音合使用不可"), this);
    placeTwips(m_tapeGroup, 2085, 1260, 1290, 1275);
    m_tapeGroup->setEnabled(false);

    auto make = [this](const QString& caption, int left, int top, int height, void (frmCtl::*signal)()) {
        auto* button = new QPushButton(caption, m_tapeGroup);
        placeTwips(button, left, top, 555, height);
        button->setEnabled(false);
        connect(button, &QPushButton::clicked, this, signal);
        return button;
    };
    m_tapeBack = make(QStringLiteral("戻し"), 75, 270, 465, &frmCtl::tapeBackClicked);
    m_tapeNext = make(QStringLiteral("送り"), 660, 270, 465, &frmCtl::tapeNextClicked);
    m_tapeStop = make(QStringLiteral("■"), 75, 795, 405, &frmCtl::tapeStopClicked);
    m_tapeSet = make(QStringLiteral("調整"), 660, 795, 405, &frmCtl::tapeSetClicked);
}

void frmCtl::buildButtons()
{
    m_command4 = new QPushButton(QStringLiteral("設定..."), this);
    placeTwips(m_command4, 3450, 2250, 840, 300);
    connect(m_command4, &QPushButton::clicked, this, &frmCtl::showOptions);

    m_command8 = new QPushButton(QStringLiteral("ﾊﾞｰｼﾞｮﾝ"), this);
    placeTwips(m_command8, 4290, 2250, 870, 300);
    connect(m_command8, &QPushButton::clicked, this, &frmCtl::showVersion);
}

void frmCtl::buildPreviewPane()
{
    m_check4 = pushLook(new QPushButton(QStringLiteral(">>"), this));
    m_check4->setToolTip(QStringLiteral("整理券プレビューを開きます"));
    placeTwips(m_check4, 4935, 45, 330, 300);
    connect(m_check4, &QPushButton::clicked, this, &frmCtl::check4Clicked);

    m_label4 = new QLabel(QStringLiteral("整理券プレビュー"), this);
    placeTwips(m_label4, 5370, 135, 2400, 240);

    m_preview = new TicketPreview(this);
    placeTwips(m_preview, 5415, 390, 3300, 1395);
    m_preview->setPictureSize(m_preview->width(), m_preview->height());

    m_combo1 = new QComboBox(this);
    m_combo1->setEditable(false);
    placeTwips(m_combo1, 5430, 2160, 3000, 300);
}

void frmCtl::load()
{
    m_board.setBoardCaption(QStringLiteral("ヌバラ・システム - 型番:") + ExecutableBaseName());
    m_keypadPanel->shapeKeys();
    if (m_hooks.checkSpeechEngine)
        m_hooks.checkSpeechEngine();
}

void frmCtl::DispData(int n)
{
    m_runner.DispData(n);
}

void frmCtl::resetRoute(int index)
{
    if (index == 0)
        m_runner.reset(m_listPanel->routeCodeText(), m_listPanel->sectionText());
    else
        m_runner.reset(m_keypadPanel->routeCodeText(), m_keypadPanel->sectionText());
}

void frmCtl::stepData(int index)
{
    m_runner.step(index);
}

void frmCtl::playSound(int soundIndex)
{
    m_ports.sound->PlaySoundFile(m_ports.options->soundFile(soundIndex), kSlotS1, false, 0);
}

void frmCtl::setEntryPanel(int index)
{
    if (index != 0 && index != 1)
        return;
    m_entryPanel = index;
    Frame1(index)->stackUnder(Frame1(1 - index));
}

int frmCtl::check2Value() const
{
    return m_check2->isChecked() ? 1 : 0;
}

void frmCtl::setCheck2Value(int value)
{
    m_check2->setChecked(value == 1);
}

int frmCtl::check4Value() const
{
    return m_check4->isChecked() ? 1 : 0;
}

void frmCtl::setCheck4Value(int value)
{
    if ((value == 1) == m_check4->isChecked())
        return;
    m_check4->setChecked(value == 1);
    check4Clicked();
}

void frmCtl::check4Clicked()
{
    const bool open = m_check4->isChecked();
    setOuterWidthTwips(open ? OpenWidthTwips : ClosedWidthTwips);
    m_check4->setText(open ? QStringLiteral("<<") : QStringLiteral(">>"));
    m_check4->setToolTip(open ? QStringLiteral("整理券プレビューを隠します")
                              : QStringLiteral("整理券プレビューを開きます"));
}

void frmCtl::setOuterWidthTwips(int twips)
{
    // Resizing keeps the left edge; the window frame's share comes off the inner width.
    const int frameWidth = frameGeometry().width() - width();
    setFixedWidth(twipsToPx(twips) - frameWidth);
}

void frmCtl::displayClearClicked(bool on)
{
    if (on) {
        m_board.setChimei(QString());
        for (int cell = 1; cell <= 70; ++cell)
            m_board.resetDegit(cell, false);
        m_board.setTimer1Enabled(false);
        m_board.setTimeDegitValue(0, QString());
        m_board.setTimeDegitValue(1, QString());
        for (QWidget* widget : std::initializer_list<QWidget*>{m_listPanel, m_keypadPanel, m_command2[0],
                                                               m_command2[1], m_tapeGroup, m_frame6})
            widget->setEnabled(false);
        return;
    }
    for (QWidget* widget :
         std::initializer_list<QWidget*>{m_listPanel, m_keypadPanel, m_command2[0], m_command2[1], m_frame6})
        widget->setEnabled(true);
    if (m_board.timeDegitVisible())
        m_board.setTimer1Enabled(true);
    m_tapeGroup->setEnabled(m_hooks.speechAvailable && m_hooks.speechAvailable());
    DispData(m_data.CurrentStop + 1);
}

void frmCtl::scrollChanged(int index)
{
    m_label1[std::size_t(index)]->setText(QString::number(m_hscroll1[std::size_t(index)]->Value()));
    m_board.setSpeed(m_hscroll1[0]->Value());
    m_board.setScrollStartWait(m_hscroll1[1]->Value());
}

void frmCtl::showOptions()
{
    m_board.setBoardEnabled(false);
    setEnabled(false);
    if (m_hooks.showOptions)
        m_hooks.showOptions();
    m_board.setBoardEnabled(true);
    setEnabled(true);
    m_board.setChimei(QString());
    m_board.setChimei(m_data.table(m_data.CurrentStop + 1).Chimei);
}

void frmCtl::showVersion()
{
    const QDateTime now = m_ports.host ? m_ports.host->now() : QDateTime::currentDateTime();
    const QString text = versionText(ExecutableBaseName(), now.date().year());
    m_board.setBoardEnabled(false);
    m_hooks.showVersion(this, 1, Cp932::encode(text));
    m_board.setBoardEnabled(true);
}

void frmCtl::closeEvent(QCloseEvent* event)
{
    if (!m_hooks.ask(this, QStringLiteral("ヌバラを終了しますか？"), QStringLiteral("ヌバラの終了確認"))) {
        event->ignore();
        return;
    }
    m_board.setChimei(QString());
    for (const auto& hook : {m_hooks.closeAllSounds, m_hooks.releaseSpeechEngine, m_hooks.saveSettings})
        if (hook)
            hook();
    m_hooks.endProgram();
    event->accept();
}

void frmCtl::setTapeGroupEnabled(bool enabled)
{
    m_tapeGroup->setEnabled(enabled);
}

void frmCtl::setTapeGroupCaption(const QString& caption)
{
    m_tapeGroup->setTitle(caption);
}

void frmCtl::setTapeButtonsEnabled(bool enabled)
{
    for (QPushButton* button : {m_tapeBack, m_tapeNext, m_tapeStop, m_tapeSet})
        button->setEnabled(enabled);
}

void frmCtl::setPreviewPictureSize(int width, int height)
{
    m_preview->setPictureSize(width, height);
}

int frmCtl::lateNight() const
{
    return check2Value();
}

int frmCtl::companyIndex() const
{
    return m_combo1->currentIndex();
}

void frmCtl::setSteppingEnabled(bool enabled)
{
    for (QWidget* widget : {static_cast<QWidget*>(m_command2[0]), static_cast<QWidget*>(m_command2[1]),
                            static_cast<QWidget*>(m_check1)})
        widget->setEnabled(enabled);
}

void frmCtl::clearPreview()
{
    m_preview->clear();
}

void frmCtl::drawTicket(const TicketRequest& request)
{
    if (m_hooks.drawTicket)
        m_hooks.drawTicket(m_preview->picture(), request);
}

void frmCtl::repaintPreview()
{
    m_preview->update();
}

EntryFrame* frmCtl::Frame1(int index) const
{
    return index == 0 ? static_cast<EntryFrame*>(m_listPanel) : static_cast<EntryFrame*>(m_keypadPanel);
}

QListWidget* frmCtl::List2(int index) const
{
    return m_listPanel->List2(index);
}

QListWidget* frmCtl::List3(int index) const
{
    return m_listPanel->List3(index);
}

QPushButton* frmCtl::CommandButton1(int index) const
{
    return m_keypadPanel->CommandButton1(index);
}

QLabel* frmCtl::Label2(int index) const
{
    return m_keypadPanel->Label2(index);
}

QPushButton* frmCtl::Command1(int index) const
{
    return index == 0 ? m_listPanel->Command1() : m_keypadPanel->Command1();
}
