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
    // As the board would show them: late night doubled, halved for a child, -1 kept.
    std::array<int, fareCount> fares{};
    bool lateNight = false;
    bool child = false; // the child fare switch 小児
    bool cleared = false;
    int backlight = -1; // 0 OFF, 1 ON1, 2 ON2, -1 none chosen
    int page = 1;
    bool stopRequest = false;               // "つぎ とまります" lit
    std::array<QString, labelCount> labels; // the ticket-number labels as shown; empty when hidden
    QString routeName;                      // of the route's name file; empty without one
    QString headsign;

    bool operator==(const BoardStateSummary&) const = default;

    QByteArray encode() const;
    // version gets the payload's own version when it has one, also when that version is unknown.
    static std::optional<BoardStateSummary> decode(const QByteArray& bytes, QString* error = nullptr,
                                                   int* version = nullptr);
};
