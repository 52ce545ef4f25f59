// Writes pictures of the route editor to a folder: editorshots <folder> <route.hy3> <feed.zip>.
// editor-table.png, editor-refused.png, editor-import.png, editor-import-flat.png and editor-imported.png.
// Run it on a display.
#include "editor/editorwindow.h"
#include "editor/faretablemodel.h"
#include "editor/faretableview.h"
#include "editor/gtfsimportdialog.h"

#include "controls/japanesefaces.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace {

bool save(QWidget& widget, const QString& path)
{
    QTest::qWait(400);
    return widget.grab().save(path);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    installJapaneseFaceSubstitutes();
    if (argc < 4) {
        qWarning("usage: editorshots FOLDER ROUTE.hy3 FEED.zip");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    const QString route = QString::fromLocal8Bit(argv[2]);
    const QString feed = QString::fromLocal8Bit(argv[3]);
    QTemporaryDir folder;

    EditorHooks hooks;
    hooks.confirm = [](QWidget*, const QString&) { return true; };
    hooks.runDialog = [&](QDialog& dialog) {
        auto& import = static_cast<GtfsImportDialog&>(dialog);
        const QDir place(folder.path());
        place.mkdir(QStringLiteral("運賃データ"));
        place.mkdir(QStringLiteral("放送用データ"));
        import.setFolders(place.filePath(QStringLiteral("運賃データ")),
                          place.filePath(QStringLiteral("放送用データ")));
        import.openFeed(feed);
        import.show();
        import.selectRoute(QStringLiteral("25000-1"));
        save(import, out.filePath(QStringLiteral("editor-import-flat.png")));
        import.selectRoute(QStringLiteral("21000-0"));
        save(import, out.filePath(QStringLiteral("editor-import.png")));
        import.save();
    };
    EditorWindow window(hooks);
    window.resize(1000, 640);
    window.show();
    if (!window.openFile(route))
        return 1;
    FareTableModel* model = window.model();
    FareTableView* table = window.table();
    table->setCurrentIndex(model->index(4, FareTableModel::FirstFareColumn + 1));
    table->selectionModel()->select(QItemSelection(model->index(4, FareTableModel::FirstFareColumn + 1),
                                                   model->index(6, FareTableModel::FirstFareColumn + 3)),
                                    QItemSelectionModel::ClearAndSelect);
    bool ok = save(window, out.filePath(QStringLiteral("editor-table.png")));

    table->setCurrentIndex(model->index(2, FareTableModel::FirstFareColumn + 2));
    model->setData(model->index(2, FareTableModel::FirstFareColumn + 2), QStringLiteral("40000"));
    ok = save(window, out.filePath(QStringLiteral("editor-refused.png"))) && ok;

    window.importGtfs();
    table->setCurrentIndex(model->index(8, FareTableModel::FirstFareColumn));
    ok = save(window, out.filePath(QStringLiteral("editor-imported.png"))) && ok;
    return ok ? 0 : 1;
}
