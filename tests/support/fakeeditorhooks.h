#pragma once

#include "editor/editorhooks.h"

#include <QDialog>
#include <QStringList>

#include <functional>

// The editor's questions answered as the test sets them, without a modal dialog; each question is
// recorded. An empty path is the user cancelling.
struct FakeEditorHooks : EditorHooks
{
    QString openAnswer;
    QString saveAnswer;
    QString folderAnswer;
    QMessageBox::StandardButton saveChoice = QMessageBox::Cancel;
    std::optional<QString> textAnswer;
    bool confirmAnswer = false;
    // What the user does in a dialog that is run; without it the dialog is closed at once.
    std::function<void(QDialog&)> inDialog;

    // The captions of the file and folder questions, the texts of the others, in the order asked.
    QStringList openQuestions;
    QStringList saveQuestions;
    QStringList folderQuestions;
    QStringList warnings;
    QStringList saveChanges; // the unsaved-changes questions
    QStringList textQuestions;
    QStringList confirmations;
    int dialogsRun = 0;

    QString openPath(QWidget*, const QString& caption, const QString&) override
    {
        openQuestions << caption;
        return openAnswer;
    }
    QString savePath(QWidget*, const QString& caption, const QString&) override
    {
        saveQuestions << caption;
        return saveAnswer;
    }
    QString folderPath(QWidget*, const QString& caption, const QString&) override
    {
        folderQuestions << caption;
        return folderAnswer;
    }
    void warn(QWidget*, const QString& text) override { warnings << text; }
    QMessageBox::StandardButton askSave(QWidget*, const QString& text) override
    {
        saveChanges << text;
        return saveChoice;
    }
    std::optional<QString> askText(QWidget*, const QString& caption, const QString&) override
    {
        textQuestions << caption;
        return textAnswer;
    }
    bool confirm(QWidget*, const QString& text) override
    {
        confirmations << text;
        return confirmAnswer;
    }
    void runDialog(QDialog& dialog) override
    {
        ++dialogsRun;
        if (inDialog)
            inDialog(dialog);
    }
};
