#pragma once

#include "app/programpolicy.h"

#include <QList>
#include <QString>
#include <QStringList>

// The program's exit question answered from a list, or with boxes the program's own question, and
// its ends counted instead of ending.
struct FakeProgramPolicy : BoxProgramPolicy
{
    explicit FakeProgramPolicy(bool realBoxes = false) : boxes(realBoxes) {}

    bool boxes;            // the real Yes/No box
    QStringList questions; // "caption|text"
    QList<bool> answers;   // taken in turn; No once they run out
    bool always = false;   // Yes to every question
    int ends = 0;

    bool ask(QWidget* owner, const QString& text, const QString& caption) override
    {
        questions << caption + QLatin1Char('|') + text;
        if (boxes)
            return BoxProgramPolicy::ask(owner, text, caption);
        return always || (!answers.isEmpty() && answers.takeFirst());
    }
    void endProgram() override { ++ends; }
};
