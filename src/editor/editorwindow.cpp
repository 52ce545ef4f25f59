/*
 * Edits one route's fare table, with a preview of the current stop, a fare lookup bar and commands
 * for files, CSV and GTFS-JP import. The model holds the stops and the undo stack; its signals and
 * the table's current row drive the preview, the stop count and the caption. Whether there are
 * unsaved changes is read from the undo stack's clean state alone, so loading and saving must set
 * it. Commands that replace the document ask maySetAside() first, then load through setDocument().
 * Errors come back as text, where an empty string means success, and go to the user through
 * succeeded().
 */
#include "editorwindow.h"

#include "editorcaption.h"
#include "editorsettings.h"
#include "farelookupbar.h"
#include "faretablemodel.h"
#include "faretableview.h"
#include "gtfsimportdialog.h"
#include "routefiles.h"
#include "stoppreview.h"

#include "gtfs/faresourcefile.h"

#include "help/helpopener.h"
#include "platform/uilanguage.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QScrollArea>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QString routeFilter()
{
    return EditorWindow::tr("運賃ファイル (*.hy3);;すべてのファイル (*)");
}

QString csvFilter()
{
    return EditorWindow::tr("CSV ファイル (*.csv);;すべてのファイル (*)");
}

} // namespace

EditorWindow::EditorWindow(EditorHooks hooks, QWidget* parent)
    : QMainWindow(parent), m_hooks(EditorHooks::completed(std::move(hooks))),
      m_model(new FareTableModel(this)), m_table(new FareTableView), m_preview(new StopPreview),
      m_fareLookup(new FareLookupBar(*m_model)), m_stopCount(new QLabel)
{
    setObjectName(QStringLiteral("EditorWindow"));
    QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
    font.setPointSizeF(9);
    setFont(font);

    m_table->setObjectName(QStringLiteral("fareTable"));
    // Must come before the connections to selectionModel() below, as setModel() gives the view a
    // new selection model.
    m_table->setModel(m_model);

    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* previewArea = new QScrollArea;
    previewArea->setWidget(m_preview);
    previewArea->setFixedHeight(m_preview->height() + 4);
    previewArea->setFrameShape(QFrame::NoFrame);
    previewArea->setStyleSheet(QStringLiteral("QScrollArea { background: #000000; }"));
    layout->addWidget(previewArea);
    layout->addWidget(m_table, 1);
    layout->addWidget(m_fareLookup);
    setCentralWidget(central);

    m_stopCount->setObjectName(QStringLiteral("stopCount"));
    statusBar()->addPermanentWidget(m_stopCount);

    // Needs the model's undo stack, from which the undo and redo actions are made.
    buildMenus();

    connect(m_model->undoStack(), &QUndoStack::cleanChanged, this, &EditorWindow::updateCaption);
    connect(m_model, &FareTableModel::editRefused, this,
            [this](const QModelIndex& index, const QString& message) {
                statusBar()->showMessage(message, 8000);
                // After the editor has closed and the cursor has moved on: back to the refused cell.
                const QPersistentModelIndex cell(index);
                // The delay of zero runs this at a later turn of the event loop. Rows may come or
                // go until then, so the cell is kept as a persistent index, which follows its row
                // and turns invalid if the row is removed.
                QTimer::singleShot(0, this, [this, cell, message] {
                    if (cell.isValid())
                        m_table->setCurrentIndex(cell);
                    m_table->showCellMessage(cell, message);
                });
            });
    connect(m_table->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &EditorWindow::updatePreview);
    connect(m_model, &QAbstractItemModel::dataChanged, this, &EditorWindow::updatePreview);
    // Only signals that can change the number of rows also refresh the stop count; a move or an
    // edit needs just the preview.
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(m_model, signal, this, [this] {
            updatePreview();
            updateStatus();
        });
    connect(m_model, &QAbstractItemModel::rowsMoved, this, &EditorWindow::updatePreview);
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        updatePreview();
        updateStatus();
    });

    // Starts with an empty, unnamed route. It runs after the connections and menus are in place
    // and fills in the caption, the preview and the stop count for the first time.
    setDocument({}, {});
    resize(980, 680);
}

EditorWindow::~EditorWindow()
{
    // The children die after this window is no longer an EditorWindow; their last signals must not reach it.
    m_model->undoStack()->disconnect(this);
    m_model->disconnect(this);
    m_table->selectionModel()->disconnect(this);
}

// Adds an entry that runs a slot without arguments. The object name is what action() finds it by,
// and an empty key sequence leaves the entry without a shortcut.
QAction* EditorWindow::addMenuAction(QMenu* menu, const QString& name, const QString& text,
                                     const QKeySequence& keys, void (EditorWindow::*slot)())
{
    auto* action = menu->addAction(text);
    action->setObjectName(name);
    action->setShortcut(keys);
    connect(action, &QAction::triggered, this, slot);
    return action;
}

void EditorWindow::buildMenus()
{
    QMenu* file = menuBar()->addMenu(tr("ファイル(&F)"));
    addMenuAction(file, QStringLiteral("newRoute"), tr("新規(&N)"), QKeySequence::New,
                  &EditorWindow::newRoute);
    addMenuAction(file, QStringLiteral("open"), tr("開く(&O)..."), QKeySequence::Open,
                  &EditorWindow::openWithDialog);
    addMenuAction(file, QStringLiteral("save"), tr("保存(&S)"), QKeySequence::Save, &EditorWindow::save);
    addMenuAction(file, QStringLiteral("saveAs"), tr("名前を付けて保存(&A)..."), QKeySequence::SaveAs,
                  &EditorWindow::saveAs);
    file->addSeparator();
    addMenuAction(file, QStringLiteral("importCsv"), tr("CSV から読み込む(&I)..."), {},
                  &EditorWindow::importCsvWithDialog);
    addMenuAction(file, QStringLiteral("exportCsv"), tr("CSV に書き出す(&E)..."), {},
                  &EditorWindow::exportCsvWithDialog);
    file->addSeparator();
    addMenuAction(file, QStringLiteral("importGtfs"), tr("GTFS-JP から取り込む(&G)..."), {},
                  &EditorWindow::importGtfs);
    file->addSeparator();
    QAction* quit = file->addAction(tr("終了(&X)"));
    quit->setObjectName(QStringLiteral("quit"));
    quit->setShortcut(QKeySequence::Quit);
    // Quitting goes through close() and so through closeEvent(), which asks about unsaved changes.
    connect(quit, &QAction::triggered, this, &QWidget::close);

    QMenu* edit = menuBar()->addMenu(tr("編集(&E)"));
    QAction* undo = m_model->undoStack()->createUndoAction(this, tr("元に戻す"));
    undo->setObjectName(QStringLiteral("undo"));
    undo->setShortcut(QKeySequence::Undo);
    QAction* redo = m_model->undoStack()->createRedoAction(this, tr("やり直し"));
    redo->setObjectName(QStringLiteral("redo"));
    redo->setShortcut(QKeySequence::Redo);
    edit->addAction(undo);
    edit->addAction(redo);
    edit->addSeparator();
    addMenuAction(edit, QStringLiteral("copyCells"), tr("コピー(&C)"), QKeySequence::Copy,
                  &EditorWindow::copyCells);
    addMenuAction(edit, QStringLiteral("pasteCells"), tr("貼り付け(&V)"), QKeySequence::Paste,
                  &EditorWindow::pasteCells);
    edit->addSeparator();
    addMenuAction(edit, QStringLiteral("insertStop"), tr("停留所を挿入(&I)"),
                  QKeySequence(Qt::CTRL | Qt::Key_Insert), &EditorWindow::insertStop);
    addMenuAction(edit, QStringLiteral("appendStop"), tr("停留所を末尾に追加(&P)"),
                  QKeySequence(Qt::CTRL | Qt::Key_Return), &EditorWindow::appendStop);
    addMenuAction(edit, QStringLiteral("removeStops"), tr("停留所を削除(&D)"),
                  QKeySequence(Qt::CTRL | Qt::Key_Delete), &EditorWindow::removeStops);
    QAction* up = edit->addAction(tr("停留所を上へ(&U)"));
    up->setObjectName(QStringLiteral("moveUp"));
    up->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Up));
    // moveStops() takes a direction, which addMenuAction() cannot pass on, so both move entries
    // are connected through lambdas.
    connect(up, &QAction::triggered, this, [this] { moveStops(-1); });
    QAction* down = edit->addAction(tr("停留所を下へ(&W)"));
    down->setObjectName(QStringLiteral("moveDown"));
    down->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Down));
    connect(down, &QAction::triggered, this, [this] { moveStops(1); });
    edit->addSeparator();
    addMenuAction(edit, QStringLiteral("fillSelection"), tr("選択範囲を埋める(&F)..."),
                  QKeySequence(Qt::CTRL | Qt::Key_D), &EditorWindow::fillSelection);

    QMenu* view = menuBar()->addMenu(tr("表示(&V)"));
    QAction* allFares = view->addAction(tr("整理券番号 71～150 も表示(&A)"));
    allFares->setObjectName(QStringLiteral("showAllFares"));
    allFares->setCheckable(true);
    connect(allFares, &QAction::toggled, this, [this](bool all) {
        m_model->setShownFares(all ? StopRecord::FareCount : FareTableModel::DefaultShownFares);
    });

    QMenu* helpMenu = menuBar()->addMenu(tr("ヘルプ(&H)"));
    auto* help = new HelpOpener(UiLanguage::current(), this);
    QAction* showHelp = helpMenu->addAction(tr("ヌバラのヘルプ(&H)"));
    showHelp->setObjectName(QStringLiteral("help"));
    showHelp->setShortcut(QKeySequence::HelpContents);
    connect(showHelp, &QAction::triggered, help, &HelpOpener::open);

    QToolBar* tools = addToolBar(tr("ツール"));
    tools->setObjectName(QStringLiteral("tools"));
    tools->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The toolbar reuses the menu's actions, looked up by object name, so the menus must be built
    // first and a renamed action must be renamed here too.
    for (const char* name : {"open", "save", "importGtfs"})
        tools->addAction(action(QString::fromLatin1(name)));
    tools->addSeparator();
    // Short captions here; the menu's own say what would be undone.
    QUndoStack* stack = m_model->undoStack();
    QAction* undoButton = tools->addAction(tr("元に戻す"), stack, &QUndoStack::undo);
    // canUndoChanged comes only when the state changes, so the button needs its first state set by
    // hand; the same holds for redo.
    undoButton->setEnabled(false);
    connect(stack, &QUndoStack::canUndoChanged, undoButton, &QAction::setEnabled);
    QAction* redoButton = tools->addAction(tr("やり直し"), stack, &QUndoStack::redo);
    redoButton->setEnabled(false);
    connect(stack, &QUndoStack::canRedoChanged, redoButton, &QAction::setEnabled);
    tools->addSeparator();
    for (const char* name : {"insertStop", "removeStops", "moveUp", "moveDown", "fillSelection"})
        tools->addAction(action(QString::fromLatin1(name)));
}

QAction* EditorWindow::action(const QString& objectName) const
{
    // Searches all descendants of the window, not just direct children; null when no action has
    // the name.
    return findChild<QAction*>(objectName);
}

// Replaces the whole document. An empty path means a route without a file, which the caption shows
// as untitled and for which save() asks for a name.
void EditorWindow::setDocument(std::vector<StopRecord> stops, const QString& path,
                               std::vector<StopTimes> times)
{
    m_model->setStops(std::move(stops), std::move(times));
    // The rules of the former route must not answer for the new one. openFile() sets those of the
    // new route after this call, or they would be lost here.
    m_fareLookup->setFareSources({});
    m_path = path;
    // What was just loaded counts as saved; importCsv() takes this back afterwards.
    m_model->undoStack()->setClean();
    if (m_model->rowCount() > 0)
        m_table->setCurrentIndex(m_model->index(0, FareTableModel::FirstFareColumn));
    // Called directly because cleanChanged does not come when the stack was clean already, while
    // the path may still have changed.
    updateCaption();
    updatePreview();
    updateStatus();
}

void EditorWindow::updateCaption()
{
    const QString name = m_path.isEmpty() ? tr("無題") : QFileInfo(m_path).fileName();
    // Qt shows its modified mark in place of [*], so the title must hold it before
    // setWindowModified() is called.
    setWindowTitle(editorCaption() + QStringLiteral(" - ") + name + QStringLiteral("[*]"));
    setWindowModified(!m_model->undoStack()->isClean());
}

void EditorWindow::updatePreview()
{
    // The row is -1 when there is no current cell, as in an empty route; the preview is then
    // cleared instead of reading outside the stops.
    const int row = m_table->currentIndex().row();
    if (row >= 0 && row < m_model->rowCount())
        m_preview->showStop(m_model->stops()[std::size_t(row)]);
    else
        m_preview->clear();
}

void EditorWindow::updateStatus()
{
    m_stopCount->setText(tr("停留所 %1 / %2").arg(m_model->rowCount()).arg(FareTableModel::MaxStops));
}

// True when the document may be replaced or the window closed: nothing is unsaved, the user
// discards the changes, or saving them succeeded.
bool EditorWindow::maySetAside()
{
    if (m_model->undoStack()->isClean())
        return true;
    switch (m_hooks.askSave(this, tr("変更を保存しますか？"))) {
    case QMessageBox::Save:
        // A route without a file needs a name first. Cancelling that choice, or a failed save,
        // gives false, so the changes stay in the window.
        if (m_path.isEmpty())
            return onChosenFile(m_hooks.savePath, tr("名前を付けて保存"), routeFilter(),
                                &EditorWindow::saveFile);
        return saveFile(m_path);
    case QMessageBox::Discard:
        return true;
    // Cancel and any other answer than Save or Discard keep the document.
    default:
        return false;
    }
}

bool EditorWindow::onChosenFile(const EditorHooks::PathQuestion& choose, const QString& caption,
                                const QString& filter, bool (EditorWindow::*command)(const QString&))
{
    const QString path = choose(this, caption, filter);
    // An empty path is a cancelled choice: the command does not run and no message is shown.
    return !path.isEmpty() && (this->*command)(path);
}

bool EditorWindow::succeeded(const QString& error)
{
    // An empty text stands for success, so callers can pass a result straight in.
    if (error.isEmpty())
        return true;
    m_hooks.warn(this, error);
    return false;
}

void EditorWindow::showDone(const QString& text, const QString& path)
{
    // The text must contain %1, which becomes the file name without its folder. The message goes
    // away after 5 seconds.
    statusBar()->showMessage(text.arg(QFileInfo(path).fileName()), 5000);
}

bool EditorWindow::openFile(const QString& path)
{
    RouteFiles::Opened opened = RouteFiles::openRoute(path);
    // A failure returns before setDocument(), so the current document stays as it was.
    if (!succeeded(opened.error))
        return false;
    // A warning is shown but does not stop the opening, so the result is not used.
    succeeded(opened.warning);
    setDocument(std::move(opened.document.stops), path, std::move(opened.document.times));
    // An imported route keeps its fares' rules beside it.
    QString error;
    const QString sourcesPath = Gtfs::FareSourceFile::pathBeside(path);
    if (QFileInfo::exists(sourcesPath)) {
        const QByteArray bytes = RouteFiles::readBytes(sourcesPath, Gtfs::FareSourceFile::MaxBytes, &error);
        const auto sources = error.isEmpty() ? Gtfs::FareSourceFile::parse(bytes, &error) : std::nullopt;
        // The route itself is already open, so unreadable fare rules give only a status line and
        // the result is still true. The lookup bar then stays with the empty rules from
        // setDocument().
        if (!sources) {
            // Both values go into one arg() call, so a "%2" inside the file name is not taken for
            // the place of the error.
            statusBar()->showMessage(
                tr("%1 の運賃規則を読めません: %2").arg(QFileInfo(sourcesPath).fileName(), error));
            return true;
        }
        m_fareLookup->setFareSources(*sources);
    }
    showDone(tr("%1 を開きました。"), path);
    return true;
}

bool EditorWindow::saveFile(const QString& path)
{
    // The path and the clean state change only after the file is written; after a failure the
    // route still counts as unsaved under its former path.
    if (!succeeded(RouteFiles::saveRoute(path, {m_model->stops(), m_model->times()})))
        return false;
    m_path = path;
    m_model->undoStack()->setClean();
    updateCaption();
    showDone(tr("%1 を保存しました。"), path);
    return true;
}

bool EditorWindow::importCsv(const QString& path)
{
    RouteFiles::Opened opened = RouteFiles::importCsv(path);
    if (!succeeded(opened.error))
        return false;
    // The path stays empty, so that save() asks for a fare file's name and does not write over the
    // CSV file. No times are passed, so the route starts without any.
    setDocument(std::move(opened.document.stops), {});
    // Not yet saved as a fare file.
    m_model->undoStack()->resetClean();
    updateCaption();
    return true;
}

bool EditorWindow::exportCsv(const QString& path)
{
    // Writes the stops but not their times. The path and the clean state are left alone, so an
    // export does not count as saving.
    if (!succeeded(RouteFiles::writeCsv(path, m_model->stops())))
        return false;
    showDone(tr("%1 に書き出しました。"), path);
    return true;
}

void EditorWindow::newRoute()
{
    // A cancelled question or a failed save leaves the current route in place.
    if (maySetAside())
        setDocument({}, {});
}

void EditorWindow::openWithDialog()
{
    if (maySetAside())
        onChosenFile(m_hooks.openPath, tr("運賃ファイルを開く"), routeFilter(), &EditorWindow::openFile);
}

void EditorWindow::save()
{
    if (m_path.isEmpty())
        saveAs();
    else
        saveFile(m_path);
}

void EditorWindow::saveAs()
{
    onChosenFile(m_hooks.savePath, tr("名前を付けて保存"), routeFilter(), &EditorWindow::saveFile);
}

void EditorWindow::importCsvWithDialog()
{
    if (maySetAside())
        onChosenFile(m_hooks.openPath, tr("CSV から読み込む"), csvFilter(), &EditorWindow::importCsv);
}

void EditorWindow::exportCsvWithDialog()
{
    onChosenFile(m_hooks.savePath, tr("CSV に書き出す"), csvFilter(), &EditorWindow::exportCsv);
}

// Gives the first row and the number of rows from the top to the bottom of the selection, with
// unselected rows between them included: cells in rows 2 and 5 give {2, 4}. Without a selection
// the current cell counts as one row; without that too, the result is {0, 0}.
std::pair<int, int> EditorWindow::selectedBlock() const
{
    const QItemSelectionRange block = selectedRectangle();
    return block.isValid() ? std::pair{block.top(), block.height()} : std::pair{0, 0};
}

void EditorWindow::insertStop()
{
    const int row = m_table->currentIndex().row();
    // Inserts above the current row, or at the end when there is no current cell. The new row's
    // name cell then becomes current, ready for typing.
    const int at = row < 0 ? m_model->rowCount() : row;
    if (m_model->insertRows(at, 1))
        m_table->setCurrentIndex(m_model->index(at, FareTableModel::NameColumn));
}

void EditorWindow::appendStop()
{
    const int at = m_model->rowCount();
    if (m_model->insertRows(at, 1))
        m_table->setCurrentIndex(m_model->index(at, FareTableModel::NameColumn));
}

void EditorWindow::removeStops()
{
    const auto [first, count] = selectedBlock();
    // Removes the whole block, including rows that lie between selected ones.
    if (count > 0)
        m_model->removeRows(first, count);
}

// Moves the selected block by one row, up for a negative delta and down otherwise; the size of
// delta does not matter.
void EditorWindow::moveStops(int delta)
{
    const auto [first, count] = selectedBlock();
    if (count == 0)
        return;
    // moveRows() wants the row before which the block lands, counted before the move. With first 3
    // and count 2, moving down passes 6, which is past row 5, and the block ends at rows 4 and 5;
    // moving up passes 2.
    const int destination = delta < 0 ? first - 1 : first + count + 1;
    const int column = std::max(0, m_table->currentIndex().column());
    // The model refuses a destination outside the table, as for the first row moved up; the
    // selection then stays as it is.
    if (!m_model->moveRows({}, first, count, {}, destination))
        return;
    const int newFirst = delta < 0 ? first - 1 : first + 1;
    const QItemSelection block(m_model->index(newFirst, 0),
                               m_model->index(newFirst + count - 1, m_model->columnCount() - 1));
    // The current cell is set first because that replaces the selection; the block is then
    // selected again as whole rows, so that the command can be repeated.
    m_table->setCurrentIndex(m_model->index(newFirst, column));
    m_table->selectionModel()->select(block, QItemSelectionModel::ClearAndSelect);
}

// The smallest rectangle around the selected cells, or the current cell alone when none is
// selected; an invalid range when there is neither. Cells (2, 1) and (4, 3) give rows 2 to 4 and
// columns 1 to 3, nine cells in all.
QItemSelectionRange EditorWindow::selectedRectangle() const
{
    const QModelIndexList cells = m_table->selectionModel()->selectedIndexes();
    if (cells.isEmpty()) {
        const QModelIndex current = m_table->currentIndex();
        return current.isValid() ? QItemSelectionRange(current) : QItemSelectionRange();
    }
    int top = cells.first().row(), bottom = top, left = cells.first().column(), right = left;
    for (const QModelIndex& cell : cells) {
        top = std::min(top, cell.row());
        bottom = std::max(bottom, cell.row());
        left = std::min(left, cell.column());
        right = std::max(right, cell.column());
    }
    return {m_model->index(top, left), m_model->index(bottom, right)};
}

void EditorWindow::copyCells()
{
    const QItemSelectionRange block = selectedRectangle();
    // Copies the whole rectangle, so cells inside it that are not selected are copied too.
    if (block.isValid())
        QGuiApplication::clipboard()->setText(m_model->copy(block.topLeft(), block.bottomRight()));
}

void EditorWindow::pasteCells()
{
    const QItemSelectionRange block = selectedRectangle();
    if (!block.isValid())
        return;
    QString text = QGuiApplication::clipboard()->text();
    // Drops one line end at the end of the text, of one or two characters. Without this, a single
    // copied value such as "5\r\n" would look like several lines and would not fill the selection.
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(text.endsWith(QStringLiteral("\r\n")) ? 2 : 1);
    // One value over several selected cells fills them, as spreadsheets do.
    if (!text.contains(QLatin1Char('\t')) && !text.contains(QLatin1Char('\n')) &&
        block.width() * block.height() > 1)
        m_model->fill(m_table->selectionModel()->selectedIndexes(), text);
    else
        m_model->paste(block.topLeft(), text);
}

// Unlike copy and paste, this needs a real selection and does not fall back to the current cell.
// Only the selected cells are filled, not the rectangle around them.
void EditorWindow::fillSelection()
{
    const QModelIndexList cells = m_table->selectionModel()->selectedIndexes();
    if (cells.isEmpty())
        return;
    const std::optional<QString> value = m_hooks.askText(
        this, tr("選択範囲を埋める"), tr("選択した %n セルに入れる値:", nullptr, int(cells.size())));
    // An empty text is a value and is passed on to the cells; only a cancelled question gives
    // none.
    if (value)
        m_model->fill(cells, *value);
}

void EditorWindow::importGtfs()
{
    EditorSettings settings = EditorSettings::load(EditorSettings::defaultPath());
    GtfsImportDialog dialog(m_hooks, this);
    dialog.setFolders(settings.fareFolder, settings.announcementFolder);
    // The last feed is opened again only if it still exists, so a moved or deleted one does not
    // get in the way of the import.
    if (settings.feed && !settings.feed->isEmpty() && QFileInfo::exists(*settings.feed))
        dialog.openFeed(*settings.feed);
    QString saved;
    // Each route saved in the dialog overwrites the one before, so after the dialog ends this
    // holds the last path, or nothing when no route was saved.
    connect(&dialog, &GtfsImportDialog::routeSaved, this, [&saved](const QString& path) { saved = path; });
    m_hooks.runDialog(dialog);
    settings.fareFolder = dialog.fareFolder();
    settings.announcementFolder = dialog.announcementFolder();
    // Closing the dialog without a feed keeps the one remembered earlier. The folders are taken
    // over in either case.
    if (!dialog.feedPath().isEmpty())
        settings.feed = dialog.feedPath();
    settings.save(EditorSettings::defaultPath());
    // The last route saved opens in the editor.
    if (!saved.isEmpty() && maySetAside())
        openFile(saved);
}

void EditorWindow::closeEvent(QCloseEvent* event)
{
    // Ignoring the event keeps the window open, after a cancelled question as well as after a
    // failed save.
    if (maySetAside())
        event->accept();
    else
        event->ignore();
}
