#pragma once

#include "panel/consoleboard.h"
#include "panel/frmctl.h"

#include "core/dataio.h"
#include "core/ports.h"
#include "core/routefile.h"

#include <QFile>
#include <QFont>
#include <QMap>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

// Fakes of everything around the control panel, recording into one shared log.
struct EventLog
{
    QStringList entries;
    void add(const QString& entry) { entries << entry; }
};

class FakeBoardPort : public BoardPort
{
  public:
    QMap<int, QVariant> fares;
    QStringList chimei;
    int mode = 0;
    void setFareValue(int cell, const QVariant& value) override { fares[cell] = value; }
    void resetFareCell(int cell, bool) override { fares[cell] = QStringLiteral("lamp"); }
    int tsugiwaMode() const override { return mode; }
    void setTsugiwaMode(int m) override { mode = m; }
    void setChimei(const QString& text) override { chimei << text; }
};

class FakeConsole : public ConsoleBoard
{
  public:
    explicit FakeConsole(EventLog& log) : m_log(log) {}
    bool timer1 = true;
    bool timeVisible = false;
    bool boardEnabled = true;
    int speed = -1;
    int wait = -1;
    QString caption;
    QMap<int, bool> degitReset;
    QMap<int, QString> timeValues;

    void setChimei(const QString& text) override { m_log.add(QStringLiteral("setChimei:") + text); }
    void resetDegit(int cell, bool lampTest) override { degitReset[cell] = lampTest; }
    void setTimer1Enabled(bool enabled) override { timer1 = enabled; }
    bool timeDegitVisible() const override { return timeVisible; }
    void setTimeDegitValue(int index, const QString& value) override { timeValues[index] = value; }
    void setSpeed(int s) override { speed = s; }
    void setScrollStartWait(int ms) override { wait = ms; }
    void setBoardEnabled(bool enabled) override { boardEnabled = enabled; }
    void setBoardCaption(const QString& text) override { caption = text; }

  private:
    EventLog& m_log;
};

class FakeOptions : public OptionsPort
{
  public:
    QString folder;
    int preview = 0;
    QString fareFolder() const override { return folder; }
    QString announcementFolder() const override { return folder; }
    QString soundFile(int n) const override { return QStringLiteral("sound%1.wav").arg(n); }
    bool stepSoundAlways() const override { return true; }
    bool stepSoundSync() const override { return false; }
    int stepSoundColumn() const override { return 0; }
    int infoCheck(int) const override { return 0; }
    int infoList(int) const override { return 0; }
    int ticketDateOption() const override { return 0; }
    QString fixedDate() const override { return {}; }
    int usePreview() const override { return preview; }
    QString pluginPath() const override { return QStringLiteral("ticket.4SP"); }
    int tsugiwaOption() const override { return 1; }
};

struct SoundCall
{
    QString path;
    QString slot;
    bool sync;
    int pause;
};

class FakeSound : public SoundPort
{
  public:
    QList<SoundCall> calls;
    void PlaySoundFile(const QString& path, const QString& slot, bool sync, int pauseMs) override
    {
        calls.append({path, slot, sync, pauseMs});
    }
};

class FakeAnnouncements : public AnnouncementPort
{
  public:
    QStringList routes;
    void LoadAnnouncements(const QString&, const QString& route) override { routes << route; }
};

class FakeHost : public HostPort
{
  public:
    QStringList messages;
    QList<int> sleeps;
    void showMessage(const QString& text) override { messages << text; }
    void yield() override {}
    void sleep(int ms) override { sleeps << ms; }
    QDateTime now() const override { return QDateTime(QDate(2031, 4, 1), QTime(9, 30, 0)); }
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

// A control panel over a real route core reading a temporary fare folder.
struct PanelRig
{
    EventLog log;
    QTemporaryDir folder;
    DataIo data;
    FakeBoardPort boardPort;
    FakeConsole console{log};
    FakeOptions options;
    FakeSound sound;
    FakeAnnouncements announcements;
    FakeHost host;
    std::unique_ptr<frmCtl> panel;

    explicit PanelRig(PanelHooks hooks = {})
    {
        QFile file(folder.filePath(QStringLiteral("12.hy3")));
        if (file.open(QIODevice::WriteOnly))
            file.write(RouteFile::write(fixtureStops()));
        file.close();
        options.folder = folder.path();
        RunnerPorts ports;
        ports.board = &boardPort;
        ports.options = &options;
        ports.sound = &sound;
        ports.announcements = &announcements;
        ports.host = &host;
        panel = std::make_unique<frmCtl>(data, ports, console, std::move(hooks));
    }
};
