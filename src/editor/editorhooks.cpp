/*
 * Fills each empty hook with a standard Qt dialog and leaves the hooks already set as they are.
 * The editor can then call the result without testing for empty functions, and a caller may
 * replace just some of the questions.
 */
#include "editorhooks.h"

#include "editorcaption.h"

#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>

EditorHooks EditorHooks::completed(EditorHooks hooks)
{
    if (!hooks.openPath)
        hooks.openPath = [](QWidget* owner, const QString& caption, const QString& filter) {
            return QFileDialog::getOpenFileName(owner, caption, {}, filter);
        };
    if (!hooks.savePath)
        hooks.savePath = [](QWidget* owner, const QString& caption, const QString& filter) {
            return QFileDialog::getSaveFileName(owner, caption, {}, filter);
        };
    if (!hooks.warn)
        hooks.warn = [](QWidget* owner, const QString& text) {
            QMessageBox::warning(owner, editorCaption(), text);
        };
    // Save is the default button, so pressing Enter keeps the changes.
    if (!hooks.askSave)
        hooks.askSave = [](QWidget* owner, const QString& text) {
            return QMessageBox::question(owner, editorCaption(), text,
                                         QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                                         QMessageBox::Save);
        };
    if (!hooks.askText)
        hooks.askText = [](QWidget* owner, const QString& caption,
                           const QString& label) -> std::optional<QString> {
            // The flag tells a cancelled dialog from an empty text that was confirmed; the text
            // alone is empty in both cases.
            bool ok = false;
            const QString text = QInputDialog::getText(owner, caption, label, QLineEdit::Normal, {}, &ok);
            if (!ok)
                return std::nullopt;
            return text;
        };
    // No is the default button, so a hasty Enter does not confirm.
    if (!hooks.confirm)
        hooks.confirm = [](QWidget* owner, const QString& text) {
            return QMessageBox::question(owner, editorCaption(), text, QMessageBox::Yes | QMessageBox::No,
                                         QMessageBox::No) == QMessageBox::Yes;
        };
    // The dialog's result code is dropped; callers learn the outcome from the dialog itself.
    if (!hooks.runDialog)
        hooks.runDialog = [](QDialog& dialog) { dialog.exec(); };
    return hooks;
}
