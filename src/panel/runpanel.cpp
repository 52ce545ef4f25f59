/*
 * Lays out a two-row strip at fixed pixel places, turns the user's actions into signals and lets
 * the setters push the state back in. Three flags, for running allowed, locked and live, meet in
 * applyEnabled, so their setters can be called in any order. The second row is arranged by
 * placeSecondLine, and its text goes through showLine, which keeps the uncut text in m_line for
 * the next change of width or left edge.
 */
#include "runpanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace {

constexpr int kSpeeds[] = {1, 10, 60};
constexpr int kLineTop = 32;

} // namespace

RunPanel::RunPanel(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("RunPanel"));
    setFrameShape(QFrame::StyledPanel);
    setFixedHeight(HeightPx);

    m_run = new QPushButton(tr("運行"), this);
    m_run->setObjectName(QStringLiteral("cmdRun"));
    m_run->setCheckable(true);
    m_run->setToolTip(tr("時刻表のとおりに運行します（もう一度押すと一時停止）（R）"));
    m_run->setGeometry(4, 4, 40, 24);
    // Clicked, unlike toggled, stays silent when setRunning calls setChecked, so a state set by
    // the program is not sent back as a command.
    connect(m_run, &QPushButton::clicked, this, &RunPanel::runToggled);

    m_speed = new QComboBox(this);
    m_speed->setObjectName(QStringLiteral("cboRunSpeed"));
    for (int speed : kSpeeds)
        m_speed->addItem(QStringLiteral("×%1").arg(speed), speed);
    m_speed->setGeometry(48, 4, 56, 24);
    // Activated fires only for a choice by the user, so setSpeed causes no echo. The item data
    // carries the factor: index 1 emits 10.
    connect(m_speed, &QComboBox::activated, this,
            [this](int index) { Q_EMIT speedChosen(m_speed->itemData(index).toInt()); });

    m_clock = new QLabel(QStringLiteral("--:--:--"), this);
    m_clock->setObjectName(QStringLiteral("lblRunClock"));
    m_clock->setToolTip(tr("時刻表の時計"));
    m_clock->setGeometry(108, 4, 54, 24);

    m_boardClock = new QCheckBox(tr("盤に時計"), this);
    m_boardClock->setObjectName(QStringLiteral("chkRunClock"));
    m_boardClock->setGeometry(164, 4, 94, 24);
    // Toggled fires for setChecked too, so setBoardClock emits boardClockToggled whenever it
    // changes the box.
    connect(m_boardClock, &QCheckBox::toggled, this, &RunPanel::boardClockToggled);

    m_stopRequest = new QPushButton(tr("降車"), this);
    m_stopRequest->setObjectName(QStringLiteral("cmdStopRequest"));
    m_stopRequest->setToolTip(tr("降車ボタン：つぎ とまります（B）"));
    m_stopRequest->setGeometry(260, 4, 46, 24);
    connect(m_stopRequest, &QPushButton::clicked, this, &RunPanel::stopRequestClicked);

    m_chime = new QPushButton(QStringLiteral("♪..."), this);
    m_chime->setObjectName(QStringLiteral("cmdChimeSound"));
    m_chime->setToolTip(tr("降車ボタンのチャイム"));
    m_chime->setGeometry(308, 4, 40, 24);
    connect(m_chime, &QPushButton::clicked, this, &RunPanel::chimeSoundClicked);

    m_trip = new QComboBox(this);
    m_trip->setObjectName(QStringLiteral("cboRunTrip"));
    m_trip->setToolTip(tr("今日の便（始発の時刻）"));
    m_trip->setGeometry(4, 32, 64, 22);
    connect(m_trip, &QComboBox::activated, this, [this](int index) { Q_EMIT tripChosen(index); });

    m_tapeLine = new QLabel(this);
    m_tapeLine->setObjectName(QStringLiteral("lblTapeLine"));
    setTapeLine({}, {});

    m_liveMark = new QLabel(this);
    m_liveMark->setObjectName(QStringLiteral("lblLiveMark"));
    m_liveMark->setGeometry(4, 32, LiveMarkWidthPx, 22);
    m_liveMark->hide();
}

void RunPanel::setRunning(bool running)
{
    m_run->setChecked(running);
}

void RunPanel::setRunEnabled(bool enabled)
{
    m_runEnabled = enabled;
    applyEnabled();
}

void RunPanel::setLocked(bool locked)
{
    m_locked = locked;
    applyEnabled();
}

void RunPanel::applyEnabled()
{
    // A live mark blocks the run but not the stop request, which only the lock disables.
    const bool run = m_runEnabled && !m_locked && !m_live;
    m_run->setEnabled(run);
    m_speed->setEnabled(run);
    m_trip->setEnabled(run && m_trip->count() > 1);
    m_stopRequest->setEnabled(!m_locked);
}

void RunPanel::setTrips(const QStringList& departures, int chosen)
{
    m_trip->clear();
    m_trip->addItems(departures);
    m_trip->setCurrentIndex(chosen);
    // The second row and the enabling both depend on the number of trips, so they are redone once
    // the list is filled.
    placeSecondLine();
    applyEnabled();
}

void RunPanel::placeSecondLine()
{
    m_trip->setVisible(!m_live && m_trip->count() > 0);
    m_lineLeft = m_live ? LiveMarkWidthPx + 8 : m_trip->isVisible() ? 72 : 4;
    showLine(m_line);
}

void RunPanel::setSpeed(int speed)
{
    // A speed not in the list, say 30, gives -1 from findData and falls back to index 0, ×1.
    const int index = m_speed->findData(speed);
    m_speed->setCurrentIndex(index < 0 ? 0 : index);
}

void RunPanel::setClockText(const QString& text)
{
    m_clock->setText(text);
}

void RunPanel::setBoardClock(bool on)
{
    m_boardClock->setChecked(on);
}

void RunPanel::setTapeLine(const QString& spoken, const QString& next)
{
    const QString none = tr("－");
    // Both texts go into one arg call, so a %2 inside the spoken text is not taken for a
    // placeholder.
    const QString text =
        tr("放送 %1 ▶ 次 %2").arg(spoken.isEmpty() ? none : spoken, next.isEmpty() ? none : next);
    showLine(text);
}

void RunPanel::setStatus(const QString& text)
{
    showLine(text);
}

void RunPanel::showLine(const QString& text)
{
    m_line = text;
    // The label is sized first because the elision reads its width: a strip 400 wide with the line
    // at 72 leaves 400 - 4 - 72 = 324. The max keeps a very narrow strip from giving a negative
    // width.
    m_tapeLine->setGeometry(m_lineLeft, kLineTop, std::max(0, width() - 4 - m_lineLeft), 22);
    m_tapeLine->setToolTip(text);
    m_tapeLine->setText(m_tapeLine->fontMetrics().elidedText(text, Qt::ElideRight, m_tapeLine->width()));
}

void RunPanel::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    // Elides again from the full text, so a widened strip shows words that were cut before.
    showLine(m_line);
}

void RunPanel::setLiveMark(const QString& mark)
{
    m_live = !mark.isEmpty();
    m_liveMark->setVisible(m_live);
    // Holds the uncut mark, which liveMark reads back; the label's own text has a bullet in front
    // and may be elided.
    m_liveMark->setToolTip(mark);
    // Green while the bus is followed, orange while it is not.
    const bool online = mark == QLatin1String("live");
    m_liveMark->setStyleSheet(online ? QStringLiteral("color: #0a7d28; font-weight: bold;")
                                     : QStringLiteral("color: #b34700; font-weight: bold;"));
    m_liveMark->setText(
        m_liveMark->fontMetrics().elidedText(QStringLiteral("● ") + mark, Qt::ElideRight, LiveMarkWidthPx));
    placeSecondLine();
    applyEnabled();
}

QString RunPanel::liveMark() const
{
    return m_live ? m_liveMark->toolTip() : QString();
}

QAbstractButton* RunPanel::runButton() const
{
    return m_run;
}

QAbstractButton* RunPanel::stopRequestButton() const
{
    return m_stopRequest;
}
