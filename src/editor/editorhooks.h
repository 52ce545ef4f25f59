#pragma once

#include <QMessageBox>
#include <QString>

#include <functional>
#include <optional>

class QDialog;
class QWidget;

// The questions the editor asks its user; tests answer them without modal dialogs.
struct EditorHooks
{
    // A file to open or to save to; empty when the user cancels.
    using PathQuestion =
        std::function<QString(QWidget* owner, const QString& caption, const QString& filter)>;
    PathQuestion openPath;
    PathQuestion savePath;
    std::function<void(QWidget* owner, const QString& text)> warn;
    // Save, Discard or Cancel for unsaved changes.
    std::function<QMessageBox::StandardButton(QWidget* owner, const QString& text)> askSave;
    std::function<std::optional<QString>(QWidget* owner, const QString& caption, const QString& label)>
        askText;
    std::function<bool(QWidget* owner, const QString& text)> confirm;
    // Runs a dialog to its end.
    std::function<void(QDialog& dialog)> runDialog;

    // The interactive answers for every hook left empty.
    static EditorHooks completed(EditorHooks hooks);
};
