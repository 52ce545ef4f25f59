#pragma once

#include <QMessageBox>
#include <QString>

#include <optional>

class QDialog;
class QWidget;

// The questions the editor asks its user. QtEditorHooks asks them with Qt's dialogs; tests answer them
// without a modal dialog.
class EditorHooks
{
  public:
    virtual ~EditorHooks() = default;
    // A file to open or to save to; empty when the user cancels.
    virtual QString openPath(QWidget* owner, const QString& caption, const QString& filter) = 0;
    virtual QString savePath(QWidget* owner, const QString& caption, const QString& filter) = 0;
    // A folder, starting at start; empty when the user cancels.
    virtual QString folderPath(QWidget* owner, const QString& caption, const QString& start) = 0;
    virtual void warn(QWidget* owner, const QString& text) = 0;
    // Save, Discard or Cancel for unsaved changes.
    virtual QMessageBox::StandardButton askSave(QWidget* owner, const QString& text) = 0;
    // A line of text; none when the user cancels.
    virtual std::optional<QString> askText(QWidget* owner, const QString& caption, const QString& label) = 0;
    // Yes (true) or No.
    virtual bool confirm(QWidget* owner, const QString& text) = 0;
    // Runs a dialog to its end.
    virtual void runDialog(QDialog& dialog) = 0;
};
