/*
 * Puts the editor's questions through Qt's ready-made modal dialogs, which block until the user
 * has chosen, so callers go on with the answer in hand. A cancelled file or folder dialog gives a
 * null string, which isEmpty() detects.
 */
#include "qteditorhooks.h"

#include "editorcaption.h"

#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>

QString QtEditorHooks::openPath(QWidget* owner, const QString& caption, const QString& filter)
{
    return QFileDialog::getOpenFileName(owner, caption, {}, filter);
}

QString QtEditorHooks::savePath(QWidget* owner, const QString& caption, const QString& filter)
{
    return QFileDialog::getSaveFileName(owner, caption, {}, filter);
}

QString QtEditorHooks::folderPath(QWidget* owner, const QString& caption, const QString& start)
{
    return QFileDialog::getExistingDirectory(owner, caption, start);
}

void QtEditorHooks::warn(QWidget* owner, const QString& text)
{
    QMessageBox::warning(owner, editorCaption(), text);
}

QMessageBox::StandardButton QtEditorHooks::askSave(QWidget* owner, const QString& text)
{
    return QMessageBox::question(owner, editorCaption(), text,
                                 QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                                 QMessageBox::Save);
}

std::optional<QString> QtEditorHooks::askText(QWidget* owner, const QString& caption, const QString& label)
{
    // getText returns an empty string both for a cancel and for an accepted empty field; only ok
    // tells them apart.
    bool ok = false;
    const QString text = QInputDialog::getText(owner, caption, label, QLineEdit::Normal, {}, &ok);
    if (!ok)
        return std::nullopt;
    return text;
}

bool QtEditorHooks::confirm(QWidget* owner, const QString& text)
{
    // No is the default button, so Enter alone declines, and any result but Yes counts as no.
    return QMessageBox::question(owner, editorCaption(), text, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

void QtEditorHooks::runDialog(QDialog& dialog)
{
    dialog.exec();
}
