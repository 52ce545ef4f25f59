#pragma once

#include "fakeconsoleservices.h"
#include "fakeports.h"
#include "findcontrol.h"

#include "app/consolecontroller.h"
#include "app/paneladapter.h"
#include "panel/frmctl.h"

#include "core/dataio.h"
#include "core/ports.h"
#include "core/routefile.h"
#include "core/routerunner.h"

#include <QFile>
#include <QFont>
#include <QMap>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

// Everything the console's clicks reach, recording into one shared log.
struct EventLog
{
    QStringList entries;
    void add(const QString& entry) { entries << entry; }
};

// The console's port to the route core, with the ticket drawing replaceable.
class RigPanelPort : public PanelAdapter
{
  public:
    using PanelAdapter::PanelAdapter;
    std::function<void(QImage& picture, const TicketRequest& request)> drawer;
    frmCtl* panel = nullptr;
    void drawTicket(const TicketRequest& request) override
    {
        if (drawer)
            drawer(panel->previewPicture(), request);
    }
};

// Route 12 of three stops; the fare of ticket number i at stop s is 100 * s + i, except
// ticket number 3 at stop 2, which has no fare (-1).
inline std::vector<StopRecord> fixtureStops()
{
    const QString names[3] = {QStringLiteral("市役所前"), QStringLiteral("駅前"), QStringLiteral("終点")};
    std::vector<StopRecord> stops(3);
    for (int s = 0; s < 3; ++s) {
        stops[std::size_t(s)].Chimei = names[s];
        stops[std::size_t(s)].SeiriNum = int16_t(s + 1);
        for (int i = 1; i <= StopRecord::FareCount; ++i)
            stops[std::size_t(s)].Fare(i) = int16_t(100 * (s + 1) + i);
    }
    stops[1].Fare(3) = -1;
    return stops;
}

inline void useJapaneseFaces()
{
    QFont::insertSubstitution(QStringLiteral("ＭＳ ゴシック"), QStringLiteral("IPAGothic"));
    QFont::insertSubstitution(QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"));
}

// A console over a real route core reading a temporary fare folder, wired as the program wires it.
struct PanelRig
{
    EventLog log;
    QTemporaryDir folder;
    DataIo data;
    FakeBoard board;
    FakeOptions options;
    FakeSound sound;
    FakeAnnouncements announcements;
    FakeHost host;
    FakeConsoleServices services;
    QStringList searchedFolders; // as the console's adapter hears them
    std::unique_ptr<frmCtl> panel;
    std::unique_ptr<RigPanelPort> panelPort;
    std::unique_ptr<RouteRunner> runner;
    std::unique_ptr<ConsoleController> controller;

    // announcementPort: the announcements a reset loads; the fake when none.
    explicit PanelRig(std::function<void(QImage&, const TicketRequest&)> drawer = {},
                      AnnouncementPort* announcementPort = nullptr)
    {
        QFile file(folder.filePath(QStringLiteral("12.hy3")));
        if (file.open(QIODevice::WriteOnly))
            file.write(RouteFile::write(fixtureStops()));
        file.close();
        options.fares = options.announcements = folder.path();
        options.routeSound = QStringLiteral("sound0.wav");
        options.keySound = QStringLiteral("sound1.wav");
        options.stepSoundFile = QStringLiteral("sound7.wav");
        options.flagSounds = {QStringLiteral("sound8.wav"), QStringLiteral("sound9.wav"),
                              QStringLiteral("sound10.wav")};
        options.plugin = QStringLiteral("ticket.4SP");
        options.tsugiwa = 1;
        host.clock = QDateTime(QDate(2031, 4, 1), QTime(9, 30, 0));
        board.events = &log.entries;

        panel = std::make_unique<frmCtl>();
        panelPort =
            std::make_unique<RigPanelPort>(*panel, [this](const QString& f) { searchedFolders << f; });
        panelPort->panel = panel.get();
        panelPort->drawer = std::move(drawer);
        runner = std::make_unique<RouteRunner>(
            data, RunnerPorts{&board, &options, panelPort.get(), &sound,
                              announcementPort ? announcementPort : &announcements, &host});
        controller = std::make_unique<ConsoleController>(
            ConsoleController::Parts{*panel, *runner, data, board, sound, options, host}, services);
    }
};
