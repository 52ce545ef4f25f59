#pragma once

#include "liveoptions.h"

#include "protocol/mirroraddress.h"

#include <QCoreApplication>
#include <QStringList>

#include <optional>

// The options of the command line: how the board is shown and whether it publishes, mirrors, or serves
// a web page of a published board.
struct StartOptions
{
    Q_DECLARE_TR_FUNCTIONS(StartOptions)

  public:
    static constexpr int defaultListenPort = 8482;

    std::optional<int> zoom;
    std::optional<int> fullScreenOn; // a screen number; -1 for the board's own screen
    std::optional<MirrorAddress> mirror;
    std::optional<MirrorAddress> publish;
    std::optional<QString> runRoute; // reset at section 1 and run by its timetable
    int runSpeed = 0;                // 1, 10 or 60; 0 keeps the chosen speed
    QString runTrip;                 // "HH:MM": the trip leaving then; empty: the next one today
    QString help;                    // asked for with --help: the text to print instead of starting

    // Whether the raw arguments ask for the help, which needs no display.
    static bool asksForHelp(int argc, char** argv);
    std::optional<MirrorAddress> webMirror;
    QString listenHost = QStringLiteral("127.0.0.1");
    int listenPort = defaultListenPort;
    QString language; // --lang: one of UiLanguage::available(); empty when not given
    LiveOptions live; // --follow and --gtfs-rt

    // arguments include the program name; a bad option gives nothing and a message.
    static std::optional<StartOptions> parse(const QStringList& arguments, QString* error);
};
