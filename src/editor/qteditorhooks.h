/*
 * Declares a stateless set of overrides: a call shows one dialog, blocks until it closes and
 * returns the user's choice, if there is one to return.
 */
#pragma once

#include "editorhooks.h"

// The editor's questions as Qt's modal dialogs, captioned with the editor's name.
class QtEditorHooks final : public EditorHooks
{
  public:
    QString openPath(QWidget* owner, const QString& caption, const QString& filter) override;
    QString savePath(QWidget* owner, const QString& caption, const QString& filter) override;
    QString folderPath(QWidget* owner, const QString& caption, const QString& start) override;
    void warn(QWidget* owner, const QString& text) override;
    QMessageBox::StandardButton askSave(QWidget* owner, const QString& text) override;
    // std::nullopt when cancelled; an accepted empty field is an empty string.
    std::optional<QString> askText(QWidget* owner, const QString& caption, const QString& label) override;
    bool confirm(QWidget* owner, const QString& text) override;
    void runDialog(QDialog& dialog) override;
};
