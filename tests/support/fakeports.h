/*
 * Replaces the six ports with in-memory objects, so code written against them runs without a
 * board, sound or real time. Tests set the answers in public fields and read the recorded calls
 * from others. The objects are independent of each other, except that callbacks and the board's
 * events list let a test line up calls across ports. FakePorts holds one of each and hands out
 * their addresses.
 */
#pragma once

#include "core/ports.h"

#include <QMap>
#include <QStringList>

#include <array>
#include <functional>

// One fake of each port, recording what was asked of it.
struct FakeBoard : BoardPort
{
    // Indexes 0 to 70 are valid; the methods use at(), so one outside throws std::out_of_range
    // instead of writing elsewhere.
    std::array<QVariant, 71> cells{};
    std::array<int, 71> lampTests{};
    QMap<int, bool> resets; // the last lamp-test flag of each cell reset
    int mode = 0;
    QStringList chimeiCalls;       // each text with the prefix mode in force: "1:name"
    QStringList log;               // "cell", "lamp", "chimei" in call order, squeezed
    // Not owned: the list has to live as long as the board may be called.
    QStringList* events = nullptr; // where set, each stop name also goes there as "setChimei:name"
    int speed = -1;
    int wait = -1;
    bool clockRunning = true;
    bool clockShown = false;
    QMap<int, QString> clockValues;
    bool enabled = true;
    QString caption;
    int holds = 0;
    QList<BoardPhase> phases;
    std::array<int16_t, 150> shownFares{};

    // Repeats in a row are logged once, so cell, cell, lamp, cell gives "cell", "lamp", "cell".
    // The log shows the order of the stages, not how many calls each had.
    void note(const QString& what)
    {
        if (log.isEmpty() || log.last() != what)
            log << what;
    }
    void setFareValue(int cell, const QVariant& value) override
    {
        cells.at(std::size_t(cell)) = value;
        note(QStringLiteral("cell"));
    }
    void resetFareCell(int cell, bool lampTest) override
    {
        // Only resets with the lamp test on are counted, and the count grows over the whole test,
        // while resets keeps just the latest flag.
        lampTests.at(std::size_t(cell)) += lampTest ? 1 : 0;
        cells.at(std::size_t(cell)) = lampTest ? QStringLiteral("8888") : QString();
        resets[cell] = lampTest;
        note(QStringLiteral("lamp"));
    }
    int tsugiwaMode() const override { return mode; }
    // Values outside 0 to 2 fall back to 0, so both -1 and 3 select mode 0.
    void setTsugiwaMode(int m) override { mode = (m < 0 || m > 2) ? 0 : m; }
    void setChimei(const QString& text) override
    {
        // The mode is saved with the text because it may change before the next name: in mode 2
        // the text "A" is kept as "2:A".
        chimeiCalls << QString::number(mode) + QLatin1Char(':') + text;
        note(QStringLiteral("chimei"));
        if (events)
            *events << QStringLiteral("setChimei:") + text;
    }
    void setScrollSpeed(int s) override { speed = s; }
    void setScrollStartWait(int ms) override { wait = ms; }
    void setClockRunning(bool running) override { clockRunning = running; }
    bool clockVisible() const override { return clockShown; }
    void setClockValue(int index, const QString& value) override { clockValues[index] = value; }
    void setBoardEnabled(bool on) override { enabled = on; }
    void setBoardCaption(const QString& text) override { caption = text; }
    // A balance of holds and releases: 0 means that they match, and a negative value means more
    // releases than holds.
    void holdDisplay(bool hold) override { holds += hold ? 1 : -1; }
    void setPhase(BoardPhase phase) override { phases << phase; }
    void setShownFares(const std::array<int16_t, 150>& fares) override { shownFares = fares; }

    // A cell that is empty or holds no number reads as 0, so look at cells itself to tell an empty
    // cell from a fare of 0. After a lamp test it gives 8888.
    int cellInt(int i) const { return cells.at(std::size_t(i)).toInt(); }
    // The stop names shown, without the prefix mode.
    QStringList chimeiTexts() const
    {
        QStringList texts;
        // Cuts at the first colon only, so a name with a colon in it stays whole: "1:A:B" gives
        // "A:B".
        for (const QString& call : chimeiCalls)
            texts << call.section(QLatin1Char(':'), 1);
        return texts;
    }
};

// The fields are read anew at each call, so a test can change an option between two steps.
struct FakeOptions : OptionsPort
{
    QString fares, announcements;
    QString routeSound, keySound, stepSoundFile;
    std::array<QString, 3> flagSounds{}; // the step sounds for flags 1..3
    bool always = true, sync = false;
    int flagColumn = 1;
    std::array<bool, 4> shown{};              // by InfoDigit
    std::array<int, 4> infoCells{1, 1, 1, 1}; // by InfoDigit
    bool fromZero = false;
    int dataColumn = 1;
    TicketDate date = TicketDate::EachPrint;
    QString fixed = QStringLiteral("2024/03/05");
    bool preview = false;
    QString plugin;
    int tsugiwa = -1;

    QString fareFolder() const override { return fares; }
    QString announcementFolder() const override { return announcements; }
    QString consoleSound(ConsoleSound sound) const override
    {
        // Every sound other than Route gets keySound.
        return sound == ConsoleSound::Route ? routeSound : keySound;
    }
    bool stepSoundAlways() const override { return always; }
    QString stepSound() const override { return stepSoundFile; }
    QString stepSoundForFlag(int flag) const override
    {
        // Flags count from 1 and the array from 0: flag 3 reads element 2, while 0 or 4 gives an
        // empty name.
        return flag >= 1 && flag <= 3 ? flagSounds.at(std::size_t(flag - 1)) : QString();
    }
    int stepFlagColumn() const override { return flagColumn; }
    bool stepSoundSync() const override { return sync; }
    bool infoDigitShown(InfoDigit digit) const override { return shown.at(std::size_t(digit)); }
    int infoDigitCell(InfoDigit digit) const override { return infoCells.at(std::size_t(digit)); }
    bool positionFromZero() const override { return fromZero; }
    int infoDataColumn() const override { return dataColumn; }
    TicketDate ticketDate() const override { return date; }
    QString fixedDate() const override { return fixed; }
    bool usePreview() const override { return preview; }
    QString pluginPath() const override { return plugin; }
    int tsugiwaOption() const override { return tsugiwa; }
};

// The first fields are answers for the caller, the rest record what it did. Clears and repaints
// are only counted; each ticket request is kept in full, in order.
struct FakePanel : PanelPort
{
    bool night = false;
    int childUnit = 0;
    int company = -1;
    bool steppingEnabled = false;
    QString searched;
    int clears = 0, repaints = 0;
    QList<TicketRequest> tickets;
    bool lateNight() const override { return night; }
    int childFareUnit() const override { return childUnit; }
    int companyIndex() const override { return company; }
    void setSteppingEnabled(bool enabled) override { steppingEnabled = enabled; }
    void setSearchedFolder(const QString& folder) override { searched = folder; }
    void clearPreview() override { ++clears; }
    void drawTicket(const TicketRequest& request) override { tickets << request; }
    void repaintPreview() override { ++repaints; }
};

struct SoundCall
{
    QString path;
    SoundSlot slot;
    bool sync;
    int pause;
};

struct FakeSound : SoundPort
{
    QStringList plays; // "slot|path|sync"
    QList<SoundCall> calls;
    std::function<void()> onPlay; // runs after each call is recorded
    // Returns at once even when sync is set. The pause is left out of the plays text, so a test
    // that cares about it reads calls.
    void PlaySoundFile(const QString& path, SoundSlot slot, bool sync, int pauseMs) override
    {
        plays << soundSlotName(slot) + QLatin1Char('|') + path + QLatin1Char('|') +
                     (sync ? QStringLiteral("sync") : QStringLiteral("async"));
        calls.append({path, slot, sync, pauseMs});
        if (onPlay)
            onPlay();
    }
};

struct FakeAnnouncements : AnnouncementPort
{
    QStringList loads;  // "folder|route"
    QStringList routes; // the route alone
    void LoadAnnouncements(const QString& folder, const QString& route) override
    {
        loads << folder + QLatin1Char('|') + route;
        routes << route;
    }
};

struct FakeHost : HostPort
{
    QStringList messages;
    QList<int> sleeps;
    int yields = 0;
    std::function<void()> onYield;
    QDateTime clock = QDateTime(QDate(2007, 4, 1), QTime(9, 5, 7));
    void showMessage(const QString& text) override { messages << text; }
    void yield() override
    {
        ++yields;
        if (onYield) {
            // The callback is moved out and the member cleared before it runs. It therefore runs
            // once, a yield made inside it does not enter it again, and it may set a new onYield
            // for the next yield.
            auto once = std::move(onYield);
            onYield = nullptr;
            once();
        }
    }
    void sleep(int ms) override { sleeps << ms; }
    // Time stands still, whatever sleep is asked for, until the test assigns clock.
    QDateTime now() const override { return clock; }
};

struct FakePorts
{
    FakeBoard board;
    FakeOptions options;
    FakePanel panel;
    FakeSound sound;
    FakeAnnouncements announcements;
    FakeHost host;
    // The pointers refer to this object's own members, so it must outlive whatever uses them, and
    // a copy needs its own ports() call.
    RunnerPorts ports() { return {&board, &options, &panel, &sound, &announcements, &host}; }
};
