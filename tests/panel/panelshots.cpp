// Writes pictures of the control panel to the folder given as the first argument:
// panel-keypad.png, panel-lists.png and panel-preview.png; with a language as the second argument
// ("en"), console-<language>.png instead: the console in that language with its run strip, after a
// reset. Run it on a real display or Xvfb.
#include "panelrig.h"

#include "panel/keypadpanel.h"
#include "panel/ticketpreview.h"
#include "platform/uilanguage.h"
#include "sound/announcementtape.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QTest>

namespace {

// Gets the panel's own preview picture through RigPanelPort::drawTicket and paints straight into
// it. Widths follow the picture, but heights are fixed: the last line of text ends 86 pixels down.
void drawSampleTicket(QImage& picture, const TicketRequest& request)
{
    QPainter painter(&picture);
    painter.setPen(Qt::black);
    // A one-pixel outline reaches one pixel past its rectangle on the right and below, hence 3
    // there against 2. On a picture 100 wide it covers columns 2 to 97, leaving two free on either
    // side.
    painter.drawRect(picture.rect().adjusted(2, 2, -3, -3));
    QFont font(QStringLiteral("ＭＳ ゴシック"));
    font.setPixelSize(14);
    painter.setFont(font);
    painter.drawText(QRect(8, 6, picture.width() - 16, 20), Qt::AlignLeft,
                     QStringLiteral("ヌバラ交通  整理券"));
    font.setPixelSize(36);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRect(8, 26, picture.width() - 16, 40), Qt::AlignCenter,
                     QString::number(request.seiriNum));
    font.setPixelSize(11);
    font.setBold(false);
    painter.setFont(font);
    painter.drawText(QRect(8, 70, picture.width() - 16, 16), Qt::AlignLeft,
                     request.chimei + QStringLiteral("  ") + request.date);
}

bool save(QWidget& widget, const QString& path)
{
    // Runs the event loop for 200 ms so that pending repaints are done before the grab.
    QTest::qWait(200);
    return widget.grab().save(path);
}

} // namespace

// The exit code is 0 only when each picture asked for was written; a language that cannot be
// installed or a window that is not exposed in time ends the run with 1.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    useJapaneseFaces();
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath());
    const QString language = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    if (!language.isEmpty() && !UiLanguage::install(app, language))
        return 1;

    PanelRig rig(drawSampleTicket);
    // The runner holds a pointer to these options, so a change made after the rig is built still
    // counts for the reset below.
    rig.options.preview = 1;
    frmCtl& panel = *rig.panel;
    panel.shapeKeys();
    panel.companyList()->addItems({QStringLiteral("ヌバラ交通"), QStringLiteral("ヌバラ観光")});
    panel.companyList()->setCurrentIndex(0);
    panel.show();
    if (!QTest::qWaitForWindowExposed(&panel))
        return 1;

    // Route 12 is the one route the rig writes a fare file for. Section 1 follows, then a reset
    // and one step on.
    for (int key : {KeypadPanel::RouteKey, 1, 2, KeypadPanel::SectionKey, 1})
        control<QPushButton>(&panel, "CommandButton1", key)->click();
    control<QPushButton>(&panel, "Command1", 1)->click();
    control<QPushButton>(&panel, "Command2", 1)->click();
    if (!language.isEmpty()) {
        panel.setRunPanelShown(true);
        panel.setTapeGroupCaption(AnnouncementTape::captionAvailable());
        panel.setTapeGroupEnabled(true);
        panel.setTapeButtonsEnabled(true);
        return save(panel, out.filePath(QStringLiteral("console-%1.png").arg(language))) ? 0 : 1;
    }
    bool ok = save(panel, out.filePath(QStringLiteral("panel-keypad.png")));

    panel.setEntryPanel(1);
    // One row for each of List2(0) to List2(4); scrolling then brings the chosen row to the top,
    // into the picture.
    const int rows[5] = {0, 0, 0, 1, 2};
    for (int i = 0; i < 5; ++i) {
        control<QListWidget>(&panel, "List2", i)->setCurrentRow(rows[i]);
        control<QListWidget>(&panel, "List2", i)
            ->scrollToItem(control<QListWidget>(&panel, "List2", i)->currentItem(),
                           QAbstractItemView::PositionAtTop);
    }
    for (int i = 0; i < 3; ++i) {
        control<QListWidget>(&panel, "List3", i)->setCurrentRow(i == 2 ? 2 : 0);
        control<QListWidget>(&panel, "List3", i)
            ->scrollToItem(control<QListWidget>(&panel, "List3", i)->currentItem(),
                           QAbstractItemView::PositionAtTop);
    }
    // save stands before ok, so an earlier failure does not keep this picture from being written.
    ok = save(panel, out.filePath(QStringLiteral("panel-lists.png"))) && ok;

    panel.setEntryPanel(0);
    panel.setPreviewOpenValue(1);
    ok = save(panel, out.filePath(QStringLiteral("panel-preview.png"))) && ok;
    return ok ? 0 : 1;
}
