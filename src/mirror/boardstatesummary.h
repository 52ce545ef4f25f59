#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>

// What NAME/state carries: the running route and what the board shows, in the route's own terms and
// without the board's pixels, for programs that are not boards. Decoding takes untrusted bytes.
struct BoardStateSummary
{
    static constexpr int version = 2;
    static constexpr int fareCount = 150;
    static constexpr int labelCount = 70;
    static constexpr qsizetype maxBytes = 64 << 10;

    std::optional<qint64> route; // the route's code; none before the first reset
    int section = 0;
    int stop = 0; // the row shown, from 1; 0 before the first reset
    int stops = 0;
    QString name;
    bool prefix = false; // "次は" shows
    int ticket = 0;
    std::array<int, fareCount> fares{}; // as the board would show them: late night doubled, -1 kept
    bool lateNight = false;
    bool cleared = false;
    int backlight = -1; // 0 OFF, 1 ON1, 2 ON2, -1 none chosen
    int page = 1;
    bool stopRequest = false;               // "つぎ とまります" lit
    std::array<QString, labelCount> labels; // the ticket-number labels as shown; empty when hidden
    // The timetable run; none without a timetable.
    struct Run
    {
        QString clock;        // the run's clock, "HH:MM:SS" (hours may pass 24)
        bool running = false; // false while paused or stopped
        int speed = 1;        // 1, 10 or 60
        QString trip;         // the trip's first departure, "HH:MM"
        bool operator==(const Run&) const = default;
    };
    std::optional<Run> run;

    bool operator==(const BoardStateSummary&) const = default;

    QByteArray encode() const;
    // version gets the payload's own version when it has one, also when that version is unknown.
    static std::optional<BoardStateSummary> decode(const QByteArray& bytes, QString* error = nullptr,
                                                   int* version = nullptr);
};
