/*
 * Replaces Qt's message handler while QApplication is being constructed, and later warns when no
 * Japanese font is found. guardDisplay() has to come before that construction and displayOpened()
 * after it; they share the previous handler and the held lines through file-level variables.
 */
#include "desktopstart.h"

#include "controls/japanesefaces.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>
#include <cstdlib>

namespace {

QtMessageHandler g_next = nullptr;
QStringList g_held;

void holdWhileStarting(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // Qt aborts the process once a handler returns from a fatal message, so the exit has to happen
    // in here. _Exit runs no destructors or exit handlers.
    if (type == QtFatalMsg) {
        std::fputs("ヌバラ: 画面に接続できません（DISPLAY を確かめてください）。"
                   " / Nubara: cannot open a display (check DISPLAY).\n",
                   stderr);
        std::_Exit(1);
    }
    g_held.append(qFormatLogMessage(type, context, message));
}

} // namespace

void DesktopStart::guardDisplay()
{
    g_next = qInstallMessageHandler(holdWhileStarting);
}

void DesktopStart::displayOpened()
{
    qInstallMessageHandler(g_next);
    for (const QString& line : std::as_const(g_held))
        std::fprintf(stderr, "%s\n", qPrintable(line));
    g_held.clear();
}

void DesktopStart::reportMissingFonts()
{
    const QStringList packages = missingJapaneseFacePackages();
    if (packages.isEmpty())
        return;
    const QString list = packages.join(QLatin1Char(' '));
    // Both languages at the source: without the fonts the Japanese line is unreadable.
    const QString text = QCoreApplication::translate(
                             "DesktopStart", "No Japanese font found. Install it with: apt-get install %1\n"
                                             "日本語フォントがありません。%1 を入れてください。")
                             .arg(list);
    std::fprintf(stderr, "%s\n", qPrintable(text));
    auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Nubara"), text, QMessageBox::Ok);
    // open() returns at once, so the box outlives this function and has to delete itself when
    // closed.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}
