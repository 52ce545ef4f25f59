/*
 * Drives the real editor window through a fixed series of steps and saves a picture after each. It
 * opens the route file, selects cells, enters a fare for the refused picture, then imports from a
 * GTFS feed. The import dialog is operated by a callback set in the fake hooks, which takes its
 * own pictures and also loads a loop route generated on the spot. Imported files go to a temporary
 * folder. The exit code is 2 for wrong arguments or a language that cannot be installed, and 1 if
 * the route does not open or a picture of the main window cannot be saved.
 */
#include "fakeeditorhooks.h"

// Writes pictures of the route editor to a folder: editorshots <folder> <route.hy3> <feed.zip> [--lang en].
// editor-table.png, editor-refused.png, editor-import.png, editor-import-flat.png, editor-imported.png
// and editor-import-loop.png (a loop route of its own making); in another language than Japanese their
// names end in "-<language>" (editor-table-en.png).
// Run it on a display.
#include "editor/editorwindow.h"
#include "editor/faretablemodel.h"
#include "editor/faretableview.h"
#include "editor/gtfsimportdialog.h"

#include "controls/japanesefaces.h"
#include "platform/uilanguage.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace {

// Runs the event loop for 400 ms before grabbing, so that pending layout and painting are done by
// then. Returns false if the file could not be written.
bool save(QWidget& widget, const QString& path)
{
    QTest::qWait(400);
    return widget.grab().save(path);
}

// A loop route of 74 stops that passes stop 23 again as stop 52, a fare zone per stop, the fare by the
// stops ridden: the zone pairs of stop 23 have two prices.
bool writeLoopFeed(const QString& folder)
{
    constexpr int Stops = 74;
    // Maps the k-th call of the trip to its stop: 74 calls, but only 73 different stops.
    const auto stopOf = [](int k) { return k == 52 ? 23 : k; };
    QByteArray stops = "stop_id,stop_name,zone_id\n";
    QByteArray times = "trip_id,arrival_time,departure_time,stop_id,stop_sequence\n";
    for (int k = 1; k <= Stops; ++k) {
        // Call 52 adds no stop of its own, or S52 would be listed without being served. Its time
        // is still written below, with stop S23 and sequence 52.
        if (k != 52)
            stops += QStringLiteral("S%1,%2,Z%1\n")
                         .arg(k)
                         .arg(k == 23 ? QStringLiteral("市役所前") : QStringLiteral("循環%1丁目").arg(k))
                         .toUtf8();
        // Calls are two minutes apart, from 06:02 at the first to 08:28 at the last.
        const int minutes = 6 * 60 + 2 * k;
        times += QStringLiteral("L,%1:%2:00,%1:%2:00,S%3,%4\n")
                     .arg(minutes / 60, 2, 10, QLatin1Char('0'))
                     .arg(minutes % 60, 2, 10, QLatin1Char('0'))
                     .arg(stopOf(k))
                     .arg(k)
                     .toUtf8();
    }
    // A set for each pair of zones, because two rides can share a pair. From stop 1, stop 23 is 22
    // stops away and costs 170 + 10 * 7 = 240; as call 52 it is 51 away and costs 340.
    QMap<std::pair<int, int>, QSet<int>> prices;
    for (int i = 1; i <= Stops; ++i)
        for (int j = i + 1; j <= Stops; ++j)
            prices[std::pair(stopOf(i), stopOf(j))].insert(170 + 10 * ((j - i) / 3));
    QByteArray attributes = "fare_id,price\n";
    // Covers each price the rides can give: the longest is 73 stops, 73 / 3 = 24, so the last is
    // 410. The rules below name their fares by these ids.
    for (int price = 170; price <= 170 + 10 * (Stops / 3); price += 10)
        attributes += QStringLiteral("F%1,%1\n").arg(price).toUtf8();
    QByteArray rules = "fare_id,origin_id,destination_id\n";
    for (auto it = prices.begin(); it != prices.end(); ++it)
        for (int price : it.value())
            rules +=
                QStringLiteral("F%1,Z%2,Z%3\n").arg(price).arg(it.key().first).arg(it.key().second).toUtf8();
    const QList<std::pair<const char*, QByteArray>> files{
        {"stops.txt", stops},
        {"routes.txt",
         QStringLiteral("route_id,route_short_name,route_long_name\nLOOP,循23,市役所循環\n").toUtf8()},
        {"trips.txt", "route_id,trip_id\nLOOP,L\n"},
        {"stop_times.txt", times},
        {"fare_attributes.txt", attributes},
        {"fare_rules.txt", rules}};
    for (const auto& [name, bytes] : files) {
        QFile file(QDir(folder).filePath(QString::fromLatin1(name)));
        // A short write counts as a failure too, so a truncated feed is never opened.
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    installJapaneseFaceSubstitutes();
    const QString language = UiLanguage::chosen(argc, argv);
    const bool japanese = language == QString::fromUtf16(UiLanguage::japanese);
    QStringList args = app.arguments().mid(1);
    // Takes the language option out, leaving the three paths in their order. The index stays put
    // after a removal, since the next argument has moved into its place. A --lang at the very end
    // has no value, so only one element is removed.
    for (qsizetype i = 0; i < args.size();) {
        if (args[i] == QLatin1String("--lang"))
            args.remove(i, std::min<qsizetype>(2, args.size() - i));
        else if (args[i].startsWith(QLatin1String("--lang=")))
            args.remove(i);
        else
            ++i;
    }
    if (args.size() < 3 || !UiLanguage::install(app, language)) {
        qWarning("usage: editorshots FOLDER ROUTE.hy3 FEED.zip [--lang LANGUAGE]");
        return 2;
    }
    const QDir folderOut(args[0]);
    const QString route = args[1];
    const QString feed = args[2];
    const QString suffix =
        japanese ? QStringLiteral(".png") : QLatin1Char('-') + language + QStringLiteral(".png");
    const auto picture = [&](const char* name) {
        return folderOut.filePath(QString::fromLatin1(name) + suffix);
    };
    const QString fareFolder = japanese ? QStringLiteral("運賃データ") : QStringLiteral("fares");
    const QString announcementFolder =
        japanese ? QStringLiteral("放送用データ") : QStringLiteral("announcements");
    // Declared before the window, so the folder and the files imported into it last until the
    // window is gone.
    QTemporaryDir folder;

    FakeEditorHooks hooks;
    hooks.confirmAnswer = true;
    // Works the dialog in place of a user and has to be set before importGtfs is called. It
    // captures by reference, so everything it uses must still be alive then.
    hooks.inDialog = [&](QDialog& dialog) {
        // The cast is unchecked: the hook relies on being given the import dialog and no other.
        auto& import = static_cast<GtfsImportDialog&>(dialog);
        const QDir place(folder.path());
        place.mkdir(fareFolder);
        place.mkdir(announcementFolder);
        import.setFolders(place.filePath(fareFolder), place.filePath(announcementFolder));
        import.openFeed(feed);
        import.show();
        import.selectRoute(QStringLiteral("25000-1"));
        save(import, picture("editor-import-flat"));
        import.selectRoute(QStringLiteral("21000-0"));
        save(import, picture("editor-import"));
        import.save();

        // The loop feed lives only inside this block, after the import has been saved. The dialog
        // then goes back to the given feed and route, so it does not end on the loop.
        QTemporaryDir loop;
        if (writeLoopFeed(loop.path()) && import.openFeed(loop.path())) {
            QTest::qWait(300);
            auto* preview = import.findChild<FareTableView*>(QStringLiteral("preview"));
            // The second scroll starts from where the first left the view, so their order affects
            // which part of the table is pictured.
            preview->scrollTo(preview->model()->index(60, FareTableModel::FirstFareColumn + 30));
            preview->scrollTo(preview->model()->index(52, FareTableModel::FirstFareColumn + 16));
            save(import, picture("editor-import-loop"));
        }
        import.openFeed(feed);
        import.selectRoute(QStringLiteral("21000-0"));
    };
    EditorWindow window(hooks);
    window.resize(1000, 640);
    window.show();
    if (!window.openFile(route))
        return 1;
    FareTableModel* model = window.model();
    FareTableView* table = window.table();
    table->setCurrentIndex(model->index(4, FareTableModel::FirstFareColumn + 1));
    // Selects a block of three by three cells. It comes after setCurrentIndex, which changes the
    // selection itself and would otherwise undo the block.
    table->selectionModel()->select(QItemSelection(model->index(4, FareTableModel::FirstFareColumn + 1),
                                                   model->index(6, FareTableModel::FirstFareColumn + 3)),
                                    QItemSelectionModel::ClearAndSelect);
    bool ok = save(window, picture("editor-table"));

    table->setCurrentIndex(model->index(2, FareTableModel::FirstFareColumn + 2));
    model->setData(model->index(2, FareTableModel::FirstFareColumn + 2), QStringLiteral("40000"));
    // The save stands before the && so that this picture is taken even when an earlier one failed;
    // ok still remembers the failure.
    ok = save(window, picture("editor-refused")) && ok;

    // The dialog pictures are made in here through the hook; the next picture shows the window
    // after the import.
    window.importGtfs();
    table->setCurrentIndex(model->index(8, FareTableModel::FirstFareColumn));
    ok = save(window, picture("editor-imported")) && ok;
    return ok ? 0 : 1;
}
