#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

class BoardDisplay;

// The stop-name strip as the board shows it.
struct StateStrip
{
    QString text;        // the name shown, or "系統選別中" in the lamp test; empty when blank
    bool prefix = false; // "次は" before it
    int speed = 5;
    int pause = 1500;
    int color = 0; // 0x00BBGGRR
    int back = 0;
    int prefixColor = 0;

    bool operator==(const StateStrip&) const = default;
};

// The timetable run.
struct StateRun
{
    QString clock;        // the run's clock, "HH:MM:SS" (hours may pass 24)
    bool running = false; // false while paused or stopped
    int speed = 1;        // 1, 10 or 60
    QString trip;         // the trip's first departure, "HH:MM"

    bool operator==(const StateRun&) const = default;
};

// What NAME/state carries: what the board shows (made from BoardDisplay) and the running route beside
// it, for programs that are not boards. Decoding takes untrusted bytes.
struct StateMessage
{
    static constexpr int version = 3;
    static constexpr int fareCount = 150;
    static constexpr int labelCount = 70;
    static constexpr int cellCount = 70;
    static constexpr int clockCount = 2;
    static constexpr qsizetype maxBytes = 64 << 10;
    // Longer names are cut to this many characters (and shorter where the payload would pass
    // maxBytes), and nameCut says so.
    static constexpr qsizetype maxNameLength = 8192;
    static constexpr qsizetype maxLabelLength = 16;
    static constexpr qsizetype maxCellLength = 15;
    using Fares = std::array<int, fareCount>;
    using Texts = std::array<QString, cellCount>; // the labels and the cells
    using Clock = std::array<QString, clockCount>;

    qint64 seq = 0; // one more for every state published
    qint64 at = 0;  // ms since the epoch of the change
    QString phase = QStringLiteral("off");
    std::optional<qint64> route; // the route's code; none before the first reset
    int section = 0;
    int stop = 0; // the row shown, from 1; 0 before the first reset
    int stops = 0;
    QString name;
    bool nameCut = false; // name or strip.text was cut to maxNameLength
    bool prefix = false;  // "次は" shows
    int ticket = 0;
    Fares fares{}; // as the board shows them: doubled from the stop shown at late night, 0 before the section
    bool lateNight = false; // the switch
    bool child = false;     // the child fare switch 小児: the fares are the child's
    bool cleared = false;
    int backlight = -1; // 0 OFF, 1 ON1, 2 ON2, -1 none chosen
    int page = 1;
    bool stopRequest = false; // "つぎ とまります" lit
    Texts labels;             // the ticket-number labels as shown; empty when hidden
    Texts cells;              // the fare cells as drawn: "" blank, "8888" in the lamp test
    Clock clock;              // the clock cells as drawn; empty when hidden
    StateStrip strip;
    QString routeName; // of the route's name file beside its fare file; empty without one
    QString headsign;

    // Longer route names and headsigns are cut to this many characters.
    static constexpr qsizetype maxRouteNameLength = 256;
    std::optional<StateRun> run; // none without a timetable, and from a console before the run's field

    bool operator==(const StateMessage&) const = default;
    // Equal apart from seq and at: the same board.
    bool showsLike(const StateMessage& other) const;

    QByteArray encode() const;
    // version gets the payload's own version when it has one, also when that version is unknown.
    static std::optional<StateMessage> decode(const QByteArray& bytes, QString* error = nullptr,
                                              int* version = nullptr);
};

// What the console knows beside its board: the running route. A field of the console's own that
// NAME/state carries is a member here and a row in the field table of statemessage.cpp.
struct StateExtras
{
    std::optional<qint64> route;
    int section = 0;
    int stop = 0;
    int stops = 0;
    QString name;
    int ticket = 0;
    bool lateNight = false;
    bool child = false;
    QString routeName;
    QString headsign;
    std::optional<StateRun> run;
};

// The one place a state is made.
StateMessage stateOf(const BoardDisplay& display, const StateExtras& extras, qint64 seq, qint64 at);
// text cut to at most max characters, never inside a surrogate pair; cut tells whether it was.
QString cutText(const QString& text, qsizetype max, bool* cut = nullptr);
