/*
 * Lets a test run code that needs ConsoleServices without windows, sounds or a real program end.
 * Calls that act go through note, which appends to one list, so the order across different
 * services can be checked. Answers come from fields the test fills in beforehand or from within
 * onCall.
 */
#pragma once

#include "app/consolecontroller.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

#include <functional>

// The console's services, recording each call by name: "options", "version", "ask:text|caption",
// "closeAllSounds", "releaseSpeechEngine", "saveSettings", "end", "backlight:state", "tapeNext",
// "tapeBack", "tapeStop", "tapeSet".
struct FakeConsoleServices : ConsoleServices
{
    QStringList calls;
    std::function<void(const QString& call)> onCall; // runs after each call is recorded
    bool speech = false;
    QList<bool> answers; // ask's answers in turn; No once they are used up
    QWidget* versionOwner = nullptr;
    int versionMode = 0;
    QByteArray versionText;

    void note(const QString& call)
    {
        calls << call;
        if (onCall)
            onCall(call);
    }
    // A plain query that leaves no entry in calls.
    bool speechAvailable() const override { return speech; }
    void showOptions() override { note(QStringLiteral("options")); }
    void showVersion(QWidget* owner, int mode, const QByteArray& textCp932) override
    {
        // Stored before note, so that onCall already sees the arguments of this call.
        versionOwner = owner;
        versionMode = mode;
        versionText = textCp932;
        note(QStringLiteral("version"));
    }
    bool ask(QWidget*, const QString& text, const QString& caption) override
    {
        // Recorded before the answer is taken, so onCall can still add one for this very question.
        // With answers {true, false}, three questions get Yes, No, No.
        note(QStringLiteral("ask:") + text + QLatin1Char('|') + caption);
        return !answers.isEmpty() && answers.takeFirst();
    }
    void closeAllSounds() override { note(QStringLiteral("closeAllSounds")); }
    void releaseSpeechEngine() override { note(QStringLiteral("releaseSpeechEngine")); }
    void saveSettings() override { note(QStringLiteral("saveSettings")); }
    void endProgram() override { note(QStringLiteral("end")); }
    void applyBacklight(Backlight state) override
    {
        // The state is written as its enumerator's number, so a test compares against that number
        // and not a name.
        note(QStringLiteral("backlight:") + QString::number(int(state)));
    }
    void tapeNext() override { note(QStringLiteral("tapeNext")); }
    void tapeBack() override { note(QStringLiteral("tapeBack")); }
    void tapeStop() override { note(QStringLiteral("tapeStop")); }
    void tapeSet() override { note(QStringLiteral("tapeSet")); }
};
