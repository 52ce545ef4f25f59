/*
 * Builds the control console and turns its clicks into signals, while setters and getters let its
 * owner show and read state. The constructor creates every control once; afterwards they are only
 * enabled, shown, moved or relabelled. The window can grow in two directions: down, for the route
 * line and run strip, through placeStrips(), and right, for the ticket preview, through
 * applyPreviewWidth(). Each direction remembers how far it pushed the window to stay on screen and
 * where it left it, so that shrinking can undo the push unless the user has moved the window
 * meanwhile.
 */
#include "frmctl.h"

#include "controls/buttonface.h"
#include "controls/checkvalue.h"
#include "controls/windowplace.h"
#include "controls/wrapbutton.h"
#include "keypadpanel.h"
#include "listentrypanel.h"
#include "reversedscrollbar.h"
#include "runpanel.h"
#include "ticketpreview.h"
#include "twips.h"

#include "platform/colorref.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QWindow>

#include <algorithm>

namespace {

// Gives object names the form of a control array element: "Command2" and 1 become "Command2(1)".
QString indexed(const char* name, int index)
{
    return QLatin1String(name) + QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
}

void setColors(QWidget* widget, int32_t background, int32_t text)
{
    // Starts from the widget's present palette, so roles not set here keep their colours.
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colorFromRef(background));
    palette.setColor(QPalette::WindowText, colorFromRef(text));
    // Disabled, captions, values, edges and check boxes turn grey as on the other controls.
    const QColor grey(128, 128, 128);
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::Light})
        palette.setColor(QPalette::Disabled, role, grey);
    palette.setColor(QPalette::Disabled, QPalette::Base, QColor(160, 160, 160));
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

void setButtonColor(QWidget* button, int32_t color)
{
    setButtonFace(button, colorFromRef(color), Qt::black);
}

// Makes the button stay down while checked. It returns the same pointer so that a new button can
// be wrapped where it is created.
QPushButton* pushLook(QPushButton* button)
{
    button->setCheckable(true);
    return button;
}

} // namespace

frmCtl::frmCtl(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmCtl"));
    setWindowTitle(tr("集中操作盤"));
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
    m_runPanel = new RunPanel(this);
    // height() is still the design height at this point, so the strip starts just below the
    // visible area. It stays hidden until setRunPanelShown() makes room for it.
    m_runPanel->setGeometry(0, height(), twipsToPx(DesignWidthTwips), RunPanel::HeightPx);
    m_runPanel->hide();
    buildRouteLine();
}

void frmCtl::buildRouteLine()
{
    m_routeLine = new QWidget(this);
    m_routeLine->setObjectName(QStringLiteral("routeLine"));
    setColors(m_routeLine, 0x000000, 0x00FFFF);
    m_routeLine->setAutoFillBackground(true);
    auto* layout = new QHBoxLayout(m_routeLine);
    layout->setContentsMargins(6, 0, 4, 0);
    m_routeName = new QLabel;
    m_routeName->setObjectName(QStringLiteral("routeName"));
    // Keeps a name that happens to contain markup from being rendered as rich text.
    m_routeName->setTextFormat(Qt::PlainText);
    setColors(m_routeName, 0x000000, 0x00FFFF);
    layout->addWidget(m_routeName, 1);
    m_child = new QCheckBox(tr("小児"));
    m_child->setObjectName(QStringLiteral("chkChild"));
    // As 深夜料金 looks.
    setColors(m_child, 0x800000, 0xC0FFFF);
    m_child->setBackgroundRole(QPalette::Window);
    m_child->setAutoFillBackground(true);
    m_child->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(m_child);
    // toggled also fires when the box is checked from code, so the line and the listeners follow
    // either way. The line is updated first, because a checked box alone is enough to keep it
    // shown.
    connect(m_child, &QCheckBox::toggled, this, [this](bool on) {
        showRouteLine();
        Q_EMIT childFareToggled(on);
    });
    // The menu lives on the stack and exec() blocks until it closes, so its actions exist only for
    // this one choice.
    connect(m_child, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu(this);
        for (int unit : {10, 5, 1}) {
            QAction* action = menu.addAction(tr("%1 円単位に切り上げ").arg(unit));
            action->setCheckable(true);
            action->setChecked(unit == m_childUnit);
            connect(action, &QAction::triggered, this, [this, unit] {
                setChildFareUnit(unit);
                Q_EMIT childFareUnitChosen(unit);
                // The fares shown again at the new unit.
                if (m_child->isChecked())
                    Q_EMIT childFareToggled(true);
            });
        }
        menu.exec(m_child->mapToGlobal(at));
    });
    setChildFareUnit(m_childUnit);
    m_routeLine->hide();
}

void frmCtl::setRunPanelShown(bool shown)
{
    m_runPanel->setVisible(shown);
    placeStrips();
}

// The route's line, then the run's strip, under the console's design height.
void frmCtl::placeStrips()
{
    constexpr int RouteLineHeightPx = 20;
    int y = twipsToPx(DesignHeightTwips);
    // isHidden() asks whether the line itself was hidden. isVisible() would also be false while
    // the console has not been shown yet, and the line would then get no room.
    if (!m_routeLine->isHidden()) {
        m_routeLine->setGeometry(0, y, twipsToPx(DesignWidthTwips), RouteLineHeightPx);
        y += RouteLineHeightPx;
    }
    m_runPanel->move(0, y);
    // Height, outer position and frame share are all taken before the resize, since keepOnScreen()
    // needs the old values to work out the move. The frame share is what the title bar and borders
    // add to the inner height.
    const int before = height();
    const QPoint place = outerTopLeft(*this);
    const int frameHeight = frameGeometry().height() - before;
    setFixedHeight(y + (m_runPanel->isHidden() ? 0 : RunPanel::HeightPx));
    if (isVisible() && height() != before)
        keepOnScreen(place, frameHeight, before);
}

// Grown, the console moves up as far as its screen needs, as the preview pane moves it left; shrunk,
// it goes back unless the user has moved it since.
void frmCtl::keepOnScreen(const QPoint& place, int frameHeight, int before)
{
    if (height() < before) {
        // Gives back no more than was pushed and no more than the window shrank. If showing a 20
        // pixel line pushed the console up 20, hiding it moves it down min(20, 20) = 20 and leaves
        // a shift of 0. A place other than the remembered one means the user moved it, so the
        // shift is dropped.
        const int back = std::min(m_stripShift, before - height());
        if (back > 0 && place == m_stripShiftedPlace) {
            m_stripShift -= back;
            m_stripShiftedPlace = place + QPoint(0, back);
            moveOuterTopLeft(*this, m_stripShiftedPlace);
        } else {
            m_stripShift = 0;
        }
        return;
    }
    // One pixel in from the corner tests a point inside the window. With the corner off every
    // screen, the window's own screen is used instead.
    const QScreen* at = QGuiApplication::screenAt(place + QPoint(1, 1));
    if (!at)
        at = screen();
    if (!at)
        return;
    const QRect area = at->availableGeometry();
    // QRect::bottom() is the last row inside, hence the + 1. With an area of rows 0 to 1039, a top
    // at 900, a frame share of 30 and an inner height of 170, the overhang is 1100 - 1040 = 60,
    // and the console moves up to 840.
    const int over = place.y() + frameHeight + height() - (area.bottom() + 1);
    // The upper bound stops the push at the top of the area, so a console too tall for the screen
    // keeps its title bar reachable. The inner max keeps that bound from going below 0 when the
    // window already starts above the area.
    const int shift = std::clamp(over, 0, std::max(0, place.y() - area.top()));
    // Pushes add up while the console stays where the last one left it, so the route line and run
    // strip can each contribute. After a move by the user the count starts again.
    if (place != m_stripShiftedPlace)
        m_stripShift = 0;
    m_stripShift += shift;
    m_stripShiftedPlace = place - QPoint(0, shift);
    if (shift > 0)
        moveOuterTopLeft(*this, m_stripShiftedPlace);
}

void frmCtl::showRouteLine()
{
    // The child fare box sits on this line, so the line must stay while the box is checked, even
    // without a name.
    m_routeLine->setVisible(!m_routeName->text().isEmpty() || m_child->isChecked());
    placeStrips();
}

void frmCtl::setRouteName(const QString& routeCode, const QString& name, const QString& headsign)
{
    QStringList parts{tr("系統 %1").arg(routeCode)};
    if (!name.isEmpty())
        parts << name;
    if (!headsign.isEmpty())
        parts << tr("行先 %1").arg(headsign);
    // A route code alone does not bring the line up; it needs a name or a headsign. Code 12 with
    // name A and headsign B gives 系統 12, A and 行先 B, parted by wide spaces.
    m_routeName->setText(name.isEmpty() && headsign.isEmpty() ? QString() : parts.join(QStringLiteral("　")));
    m_routeName->setToolTip(m_routeName->text());
    showRouteLine();
}

void frmCtl::setRouteNameProblem(const QString& text)
{
    // The message takes the place of the route name in the same label, so the next setRouteName()
    // replaces it.
    m_routeName->setText(text);
    m_routeName->setToolTip(text);
    showRouteLine();
}

int frmCtl::childFareUnit() const
{
    // 0 tells the caller that child fares are off; otherwise this is the rounding unit in yen.
    return m_child->isChecked() ? m_childUnit : 0;
}

bool frmCtl::childFareOn() const
{
    return m_child->isChecked();
}

void frmCtl::setChildFareUnit(int unit)
{
    // Only 1, 5 and 10 are units, so a stored value such as 7 or 0 falls back to 10.
    m_childUnit = unit == 1 || unit == 5 ? unit : 10;
    m_child->setToolTip(
        tr("小児運賃: 半額を %1 円単位に切り上げ（C キー。右クリックで単位を選ぶ）").arg(m_childUnit));
}

QString frmCtl::routeNameText() const
{
    return m_routeLine->isHidden() ? QString() : m_routeName->text();
}

frmCtl::~frmCtl() = default;

void frmCtl::buildEntryPanels()
{
    m_listPanel = new ListEntryPanel(this);
    m_keypadPanel = new KeypadPanel(this);
    m_listPanel->setObjectName(QStringLiteral("Frame1(0)"));
    m_keypadPanel->setObjectName(QStringLiteral("Frame1(1)"));
    // Both panels get the same rectangle, so only one can be used at a time. The casts give the
    // list one element type.
    for (EntryFrame* frame : {static_cast<EntryFrame*>(m_listPanel), static_cast<EntryFrame*>(m_keypadPanel)})
        placeTwips(frame, 30, -60, 1995, 2625);

    connect(m_listPanel, &ListEntryPanel::routeListClicked, this,
            [this] { Q_EMIT soundRequested(ConsoleSound::Key); });
    connect(m_listPanel, &ListEntryPanel::sectionListClicked, this,
            [this] { Q_EMIT soundRequested(ConsoleSound::Route); });
    connect(m_listPanel, &ListEntryPanel::resetClicked, this,
            [this] { Q_EMIT resetClicked(m_listPanel->routeCodeText(), m_listPanel->sectionText()); });
    // The number passed is the panel to send back, so a double-click on the list panel brings the
    // keypad forward, and the other way round below.
    connect(m_listPanel, &EntryFrame::backgroundDoubleClicked, this, [this] { setEntryPanel(0); });

    connect(m_keypadPanel, &KeypadPanel::keyPressed, this,
            [this] { Q_EMIT soundRequested(ConsoleSound::Key); });
    connect(m_keypadPanel, &KeypadPanel::resetClicked, this,
            [this] { Q_EMIT resetClicked(m_keypadPanel->routeCodeText(), m_keypadPanel->sectionText()); });
    connect(m_keypadPanel, &EntryFrame::backgroundDoubleClicked, this, [this] { setEntryPanel(1); });
    setEntryPanel(m_entryPanel);
}

void frmCtl::buildStepping()
{
    // Index 0 is back and 1 is forward here, in the click handler and in stepEnabled(); the three
    // must agree.
    const QString captions[2] = {tr("データ戻し"), tr("データ送り")};
    const int lefts[2] = {2070, 2730};
    const int widths[2] = {645, 690};
    for (int i = 0; i < 2; ++i) {
        auto* button = new WrapButton(captions[i], this);
        button->setObjectName(indexed("Command2", i));
        setButtonColor(button, 0x00FFFF);
        placeTwips(button, lefts[i], 495, widths[i], 750);
        button->setEnabled(false);
        connect(button, &QPushButton::clicked, this,
                [this, i] { Q_EMIT stepClicked(i == 0 ? StepDirection::Back : StepDirection::Forward); });
        m_stepButtons[std::size_t(i)] = button;
    }

    m_displayClear = pushLook(new QPushButton(tr("表示消去"), this));
    m_displayClear->setObjectName(QStringLiteral("Check1"));
    placeTwips(m_displayClear, 2130, 75, 1275, 375);
    m_displayClear->setEnabled(false);
    // clicked, unlike toggled, does not fire for setChecked(), so the locking in
    // displayClearClicked() runs only for a real click or click().
    connect(m_displayClear, &QPushButton::clicked, this, &frmCtl::displayClearClicked);
}

void frmCtl::buildBacklight()
{
    m_backlightGroup = new QGroupBox(tr("バックライト"), this);
    m_backlightGroup->setObjectName(QStringLiteral("Frame2"));
    placeTwips(m_backlightGroup, 3465, 60, 1695, 720);
    m_backlight = new QButtonGroup(this);
    const QString captions[3] = {QStringLiteral("OFF"), QStringLiteral("ON1"), QStringLiteral("ON2")};
    for (int i = 0; i < 3; ++i) {
        QPushButton* option = pushLook(new QPushButton(captions[i], m_backlightGroup));
        option->setObjectName(indexed("Option4", i));
        placeTwips(option, 75 + 525 * i, 255, 495, 390);
        // The button's id is its index and is cast straight to Backlight, so the order of the
        // captions must match the enum's values. The group is exclusive by default, so checking
        // one button releases the others.
        m_backlight->addButton(option, i);
        m_backlightButtons[std::size_t(i)] = option;
    }
    m_backlightButtons[0]->setChecked(true);
    connect(m_backlight, &QButtonGroup::idClicked, this,
            [this](int id) { Q_EMIT backlightClicked(Backlight(id)); });
}

void frmCtl::buildScrollSettings()
{
    m_scrollFrame = new QFrame(this);
    m_scrollFrame->setObjectName(QStringLiteral("Frame6"));
    m_scrollFrame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    placeTwips(m_scrollFrame, 3450, 780, 1725, 1410);

    struct Bar
    {
        const char* caption;
        int captionLeft, captionTop, barLeft, barTop, barWidth, left, right, value;
    };
    // The left end of each bar holds the larger number: speed runs from 2000 down to 1, and the
    // wait from 3000 down to 0.
    const Bar bars[2] = {
        {QT_TR_NOOP("ｽｸﾛｰﾙ速度"), 120, 150, 120, 405, 1440, 2000, 1, 1},
        {QT_TR_NOOP("ｽｸﾛｰﾙ間隔"), 135, 630, 135, 900, 1410, 3000, 0, 0},
    };
    for (int i = 0; i < 2; ++i) {
        const Bar& bar = bars[i];
        auto* caption = new QLabel(tr(bar.caption), m_scrollFrame);
        placeTwips(caption, bar.captionLeft, bar.captionTop, 960, 240);

        auto* box = new QLabel(QString::number(bar.value), m_scrollFrame);
        box->setObjectName(indexed("Label1", i));
        setColors(box, 0x000000, 0x80C0FF);
        box->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Lines the value box up with the right end of its bar: for the first, 120 + 1440 - 555 =
        // 1005, and 1005 + 555 = 1560 is where the bar ends.
        placeTwips(box, bar.barLeft + bar.barWidth - 555, bar.captionTop - 15, 555, 255);
        m_scrollValues[std::size_t(i)] = box;

        auto* scroll = new ReversedScrollBar(bar.left, bar.right, m_scrollFrame);
        scroll->setObjectName(indexed("HScroll1", i));
        scroll->setValue(bar.value);
        placeTwips(scroll, bar.barLeft, bar.barTop, bar.barWidth, 180);
        // Connected after the starting value is set, because scrollChanged() reads both bars and
        // the second does not exist yet during the first round.
        connect(scroll, &ReversedScrollBar::valueChanged, this, [this, i] { scrollChanged(i); });
        m_scrollBars[std::size_t(i)] = scroll;
    }

    m_lateNight = new QCheckBox(tr("深夜料金"), m_scrollFrame);
    m_lateNight->setObjectName(QStringLiteral("Check2"));
    connect(m_lateNight, &QCheckBox::stateChanged, this, &frmCtl::lateNightToggled);
    setColors(m_lateNight, 0x800000, 0xC0FFFF);
    m_lateNight->setBackgroundRole(QPalette::Window);
    placeTwips(m_lateNight, 105, 1125, 1515, 270);
}

void frmCtl::buildTapeGroup()
{
    m_tapeGroup = new QGroupBox(tr("音合使用不可"), this);
    m_tapeGroup->setObjectName(QStringLiteral("grpM_Tape"));
    placeTwips(m_tapeGroup, 2085, 1260, 1290, 1275);
    m_tapeGroup->setEnabled(false);

    struct Button
    {
        const char* name;
        const char* caption;
        int left, top, height;
        void (frmCtl::*signal)();
    };
    // The order is relied on elsewhere: tapeNextEnabled() reads index 1.
    const Button buttons[4] = {
        {"cmdTapeBack", QT_TR_NOOP("戻し"), 75, 270, 465, &frmCtl::tapeBackClicked},
        {"cmdTapeNext", QT_TR_NOOP("送り"), 660, 270, 465, &frmCtl::tapeNextClicked},
        {"cmdTapeStop", "■", 75, 795, 405, &frmCtl::tapeStopClicked},
        {"cmdTapeSet", QT_TR_NOOP("調整"), 660, 795, 405, &frmCtl::tapeSetClicked},
    };
    for (std::size_t i = 0; i < 4; ++i) {
        const Button& layout = buttons[i];
        auto* button = new QPushButton(tr(layout.caption), m_tapeGroup);
        button->setObjectName(QLatin1String(layout.name));
        placeTwips(button, layout.left, layout.top, 555, layout.height);
        // The group and the button are switched separately, and a button works only when both are
        // enabled. One enabled inside a disabled group comes alive when the group does.
        button->setEnabled(false);
        connect(button, &QPushButton::clicked, this, layout.signal);
        m_tapeButtons[i] = button;
    }
}

void frmCtl::buildButtons()
{
    m_optionsButton = new QPushButton(tr("設定..."), this);
    m_optionsButton->setObjectName(QStringLiteral("Command4"));
    placeTwips(m_optionsButton, 3450, 2250, 840, 300);
    connect(m_optionsButton, &QPushButton::clicked, this, &frmCtl::optionsClicked);

    m_versionButton = new QPushButton(tr("ﾊﾞｰｼﾞｮﾝ"), this);
    m_versionButton->setObjectName(QStringLiteral("Command8"));
    placeTwips(m_versionButton, 4290, 2250, 870, 300);
    connect(m_versionButton, &QPushButton::clicked, this, &frmCtl::versionClicked);
}

void frmCtl::buildPreviewPane()
{
    m_previewToggle = pushLook(new QPushButton(QStringLiteral(">>"), this));
    m_previewToggle->setObjectName(QStringLiteral("Check4"));
    m_previewToggle->setToolTip(tr("整理券プレビューを開きます"));
    placeTwips(m_previewToggle, 4935, 45, 330, 300);
    connect(m_previewToggle, &QPushButton::clicked, this, &frmCtl::previewToggled);

    m_previewCaption = new QLabel(tr("整理券プレビュー"), this);
    m_previewCaption->setObjectName(QStringLiteral("Label4"));
    placeTwips(m_previewCaption, 5370, 135, 2400, 240);

    m_preview = new TicketPreview(this);
    m_preview->setObjectName(QStringLiteral("picSeirikenPrev"));
    placeTwips(m_preview, 5415, 390, 3300, 1395);
    m_preview->setPictureSize(m_preview->width(), m_preview->height());

    m_companyList = new QComboBox(this);
    m_companyList->setObjectName(QStringLiteral("Combo1"));
    m_companyList->setEditable(false);
    placeTwips(m_companyList, 5430, 2160, 3000, 300);
    // Outside the closed console: no focus for it there.
    m_companyList->setFocusPolicy(Qt::NoFocus);
}

void frmCtl::shapeKeys()
{
    m_keypadPanel->shapeKeys();
}

void frmCtl::setEntryPanel(int index)
{
    if (index != 0 && index != 1)
        return;
    m_entryPanel = index;
    EntryFrame* frames[2] = {m_listPanel, m_keypadPanel};
    // index goes under the other panel, 1 - index. setEntryPanel(0) thus puts the list panel
    // behind and leaves the keypad in front.
    frames[index]->stackUnder(frames[1 - index]);
    // The panel behind is covered whole; hidden, it takes neither the focus nor a key.
    frames[1 - index]->show();
    frames[index]->hide();
}

int frmCtl::lateNightValue() const
{
    return checkValue(m_lateNight);
}

void frmCtl::setLateNightValue(int value)
{
    setCheckValue(m_lateNight, value);
}

int frmCtl::previewOpenValue() const
{
    // The greyed state is kept beside the toggle, which can only be up or down: 0 is closed, 1
    // open and 2 greyed.
    if (m_previewGreyed)
        return 2;
    return m_previewToggle->isChecked() ? 1 : 0;
}

void frmCtl::setPreviewOpenValue(int value)
{
    if ((value == 1) != m_previewToggle->isChecked()) {
        m_previewToggle->setChecked(value == 1);
        // setChecked() emits no clicked, so the pane has to be resized by hand here.
        previewToggled();
    }
    // Set last, since previewToggled() clears the flag. A value of 2 closes an open pane and then
    // marks it greyed.
    m_previewGreyed = value == 2;
}

void frmCtl::setScrollSettings(int speed, int startWait)
{
    m_scrollBars[0]->setValue(speed);
    m_scrollBars[1]->setValue(startWait);
}

void frmCtl::previewToggled()
{
    m_previewGreyed = false;
    const bool open = m_previewToggle->isChecked();
    applyPreviewWidth(open);
    m_previewToggle->setText(open ? QStringLiteral("<<") : QStringLiteral(">>"));
    m_previewToggle->setToolTip(open ? tr("整理券プレビューを隠します") : tr("整理券プレビューを開きます"));
}

void frmCtl::applyPreviewWidth(bool open)
{
    // Open, the window frame's share comes off the inner width; closed, the design width is the
    // inner one, so that the console closes at the width it started with.
    const QWindow* handle = windowHandle();
    const QMargins frame = handle ? handle->frameMargins() : QMargins();
    // Read before the width changes, so that it is the place the user last saw.
    const QPoint place = outerTopLeft(*this);
    setFixedWidth(open ? twipsToPx(OpenWidthTwips) - frame.left() - frame.right()
                       : twipsToPx(DesignWidthTwips));
    if (m_runPanel)
        m_runPanel->setFixedWidth(width());
    // A NoFocus policy does not take away focus the list already has, so focus is passed on before
    // the list ends up outside the closed window.
    if (!open && m_companyList->hasFocus())
        focusNextChild();
    m_companyList->setFocusPolicy(open ? Qt::StrongFocus : Qt::NoFocus);
    // A console not yet shown gets only its width; placing it and recording a shift are left to
    // placeOuter().
    if (!isVisible())
        return;
    // Moved after the resize: a resize sent later would put the window back where Qt last saw it.
    if (open) {
        placeOuter(place);
    } else {
        // Back where it was, unless the user has moved it since.
        if (m_paneShift > 0 && place == m_shiftedPlace)
            moveOuterTopLeft(*this, place + QPoint(m_paneShift, 0));
        // Cleared even when the window was not moved back, so an old shift cannot be applied at a
        // later closing.
        m_paneShift = 0;
    }
}

int frmCtl::paneShift(const QPoint& place) const
{
    if (!m_previewToggle->isChecked())
        return 0;
    const QScreen* at = QGuiApplication::screenAt(place + QPoint(1, 1));
    if (!at)
        at = screen();
    if (!at)
        return 0;
    const QRect area = at->availableGeometry();
    // The open width counts the window frame, so it is added to the outer left edge directly. If
    // it were 580 pixels, a console at 1500 on a screen 1920 wide would reach 2080, giving a shift
    // of 160 and a new left edge of 1340.
    const int over = place.x() + twipsToPx(OpenWidthTwips) - (area.right() + 1);
    // Never pushes the console past the left edge of the area, even if the pane then still runs
    // over on the right.
    return std::clamp(over, 0, std::max(0, place.x() - area.left()));
}

void frmCtl::keepRightEdgeOnClose()
{
    // Saved open at the screen's right edge, where opening the pane pushes the console: closing it
    // gives back the place at that edge, as it does after opening it in this run.
    if (!m_previewToggle->isChecked() || m_paneShift > 0)
        return;
    // m_shiftedPlace must already hold the console's place, so placeOuter() has to run before
    // this.
    const QScreen* at = QGuiApplication::screenAt(m_shiftedPlace + QPoint(1, 1));
    const QWindow* handle = windowHandle();
    if (!at || !handle)
        return;
    const QMargins frame = handle->frameMargins();
    const int open = twipsToPx(OpenWidthTwips);
    // The design width is an inner width, so the frame is added to compare it with the open width,
    // which is an outer one.
    const int closed = twipsToPx(DesignWidthTwips) + frame.left() + frame.right();
    // Only a console that ends exactly at the right edge counts as pushed. With 580 open and 356
    // closed, the shift becomes 224, which closing then adds to the left edge.
    if (m_shiftedPlace.x() + open == at->availableGeometry().right() + 1 && open > closed)
        m_paneShift = open - closed;
}

void frmCtl::placeOuter(const QPoint& place)
{
    m_paneShift = paneShift(place);
    // Remembered so that closing the pane can tell whether the window still stands where it was
    // put.
    m_shiftedPlace = place - QPoint(m_paneShift, 0);
    moveOuterTopLeft(*this, m_shiftedPlace);
}

void frmCtl::displayClearClicked(bool on)
{
    const std::initializer_list<QWidget*> locked{m_listPanel, m_keypadPanel, m_stepButtons[0],
                                                 m_stepButtons[1], m_scrollFrame};
    if (on) {
        // When display clear goes on, listeners run before the controls are locked, so the lock
        // holds whatever they enabled. On release the order is reversed, and a listener has the
        // last word on what stays enabled.
        Q_EMIT displayClearToggled(true);
        for (QWidget* widget : locked)
            widget->setEnabled(false);
        m_tapeGroup->setEnabled(false);
        m_runPanel->setLocked(true);
        return;
    }
    // The tape group is not in this list, so release leaves it disabled until
    // setTapeGroupEnabled() is called.
    for (QWidget* widget : locked)
        widget->setEnabled(true);
    m_runPanel->setLocked(false);
    Q_EMIT displayClearToggled(false);
}

void frmCtl::scrollChanged(int index)
{
    m_scrollValues[std::size_t(index)]->setText(QString::number(m_scrollBars[std::size_t(index)]->Value()));
    // Both values are sent whichever bar moved, so a listener needs no memory of the other one.
    Q_EMIT scrollSettingsChanged(m_scrollBars[0]->Value(), m_scrollBars[1]->Value());
}

void frmCtl::closeEvent(QCloseEvent* event)
{
    // Without a guard the window just closes; with one, a false answer keeps it open.
    if (m_closeGuard && !m_closeGuard())
        event->ignore();
    else
        event->accept();
}

void frmCtl::showRouteEntry(const QString& routeCode, const QString& section)
{
    m_keypadPanel->setEntry(routeCode, section);
}

bool frmCtl::displayClearOn() const
{
    return m_displayClear->isChecked();
}

std::optional<Backlight> frmCtl::backlightState() const
{
    const int id = m_backlight->checkedId();
    // The group reports -1 when no button is checked, which must not be cast to a Backlight.
    if (id < 0)
        return std::nullopt;
    return Backlight(id);
}

void frmCtl::setSteppingEnabled(bool enabled)
{
    // A reset that ends while display clear is on leaves the step buttons to its release.
    const bool cleared = m_displayClear->isChecked();
    for (QPushButton* button : m_stepButtons)
        button->setEnabled(enabled && !cleared);
    // Not held back by cleared, unlike the step buttons: the user must be able to release display
    // clear while it is on.
    m_displayClear->setEnabled(enabled);
}

bool frmCtl::stepEnabled(StepDirection direction) const
{
    return m_stepButtons[direction == StepDirection::Back ? 0 : 1]->isEnabled();
}

bool frmCtl::tapeNextEnabled() const
{
    return m_tapeButtons[1]->isEnabled();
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
    for (QPushButton* button : m_tapeButtons)
        button->setEnabled(enabled);
}

QImage& frmCtl::previewPicture()
{
    // A reference to the preview's own image. Drawing into it schedules no repaint, so call
    // repaintPreview() afterwards.
    return m_preview->picture();
}

void frmCtl::clearPreview()
{
    m_preview->clear();
}

void frmCtl::repaintPreview()
{
    m_preview->update();
}

void frmCtl::setPreviewPictureSize(int width, int height)
{
    m_preview->setPictureSize(width, height);
}

int frmCtl::companyIndex() const
{
    // -1 when the list is empty or nothing is chosen.
    return m_companyList->currentIndex();
}
