/*
 * Imports routes from a GTFS-JP feed, given as a zip or a folder, into the program's own route
 * files. openFeed() reads the feed and fills the route list; selecting a route fills the trip
 * list, proposes a route number and runs reimport(), whose result in m_imported feeds the preview,
 * the warnings and save(). saveAllRoutes() goes past that preview and converts the whole feed in
 * one go. Long work goes through runAside() while the window keeps handling events, so m_loading
 * and m_importing guard against a second job starting inside the first, and m_cancelled asks a
 * feed load or a full import to stop.
 */
#include "gtfsimportdialog.h"

#include "asidework.h"
#include "editorcaption.h"
#include "faretablemodel.h"
#include "faretableview.h"

#include "core/routedatafiles.h"
#include "gtfs/routenumber.h"
#include "gtfs/routesave.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSortFilterProxyModel>
#include <QSpinBox>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// 16 MiB, the limit handed to DiskFiles by both the single save and the save of all routes.
constexpr qint64 kMaxReadingsBytes = 16 * 1024 * 1024;
// The most ticket numbers the board shows at once: a route using 70 gives no warning, one using 71
// does.
constexpr int kBoardTicketNumbers = 70;

// The order must match the header labels set in buildLayout() and the items appended in
// fillRoutes(), since the columns are addressed by these values.
enum RouteColumn { RouteIdColumn, RouteNameColumn, TripCountColumn, StopCountColumn };

// Stores the number itself rather than its text, so the list sorts by value: 9 comes before 10,
// where as text it would come after.
QStandardItem* numberItem(int value)
{
    auto* item = new QStandardItem;
    item->setData(value, Qt::DisplayRole);
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

} // namespace

GtfsImportDialog::GtfsImportDialog(EditorHooks& hooks, QWidget* parent) : QDialog(parent), m_hooks(hooks)
{
    setObjectName(QStringLiteral("GtfsImportDialog"));
    setWindowTitle(tr("GTFS-JP から取り込む - %1").arg(editorCaption()));
    // The widgets must exist before the loop below, which finds the buttons among the dialog's
    // children.
    buildLayout();
    // Return in a field is the field's: no button of the dialog is pressed by it as well.
    for (QPushButton* button : findChildren<QPushButton*>())
        button->setAutoDefault(false);
    resize(1100, 760);
}

GtfsImportDialog::~GtfsImportDialog() = default;

// Builds one caption, field and browse button in the given grid row and returns the field. The
// button's object name is the field's name with "Browse" added, so a change of name changes both.
QLineEdit* GtfsImportDialog::folderRow(QGridLayout* grid, int row, const QString& caption,
                                       const QString& name)
{
    auto* edit = new QLineEdit;
    edit->setObjectName(name);
    auto* browse = new QPushButton(tr("参照..."));
    browse->setObjectName(name + QStringLiteral("Browse"));
    connect(browse, &QPushButton::clicked, this, [this, edit, caption] {
        // The chooser gets the folder now in the field. An empty result means nothing was chosen
        // and leaves the field alone.
        const QString folder = m_hooks.folderPath(this, caption, edit->text());
        if (!folder.isEmpty())
            edit->setText(QDir::toNativeSeparators(folder));
    });
    grid->addWidget(new QLabel(caption), row, 0);
    grid->addWidget(edit, row, 1);
    grid->addWidget(browse, row, 2);
    return edit;
}

void GtfsImportDialog::buildLayout()
{
    auto* layout = new QVBoxLayout(this);

    auto* feedRow = new QHBoxLayout;
    feedRow->addWidget(new QLabel(tr("フィード（zip またはフォルダー）：")));
    m_feedPath = new QLineEdit;
    m_feedPath->setObjectName(QStringLiteral("feedPath"));
    feedRow->addWidget(m_feedPath, 1);
    auto* browseZip = new QPushButton(QStringLiteral("zip..."));
    browseZip->setObjectName(QStringLiteral("feedBrowseZip"));
    auto* browseFolder = new QPushButton(tr("フォルダー..."));
    browseFolder->setObjectName(QStringLiteral("feedBrowseFolder"));
    auto* load = new QPushButton(tr("読み込む"));
    load->setObjectName(QStringLiteral("feedOpen"));
    feedRow->addWidget(browseZip);
    feedRow->addWidget(browseFolder);
    feedRow->addWidget(load);
    layout->addLayout(feedRow);
    // The widgets that setLoading() disables during a feed load or a full import; the route and
    // option widgets join the list further down. A read by reimport() does not go through
    // setLoading() and leaves them usable.
    m_busyDisabled = {m_feedPath, browseZip, browseFolder, load};
    connect(browseZip, &QPushButton::clicked, this, [this] {
        const QString path = m_hooks.openPath(this, tr("GTFS-JP フィードを選ぶ"),
                                              tr("GTFS フィード (*.zip);;すべてのファイル (*)"));
        if (!path.isEmpty())
            openFeed(path);
    });
    connect(browseFolder, &QPushButton::clicked, this, [this] {
        const QString path = m_hooks.folderPath(this, tr("GTFS-JP フィードのフォルダーを選ぶ"), {});
        if (!path.isEmpty())
            openFeed(path);
    });
    connect(load, &QPushButton::clicked, this, [this] { openFeed(m_feedPath->text()); });
    connect(m_feedPath, &QLineEdit::returnPressed, this, [this] { openFeed(m_feedPath->text()); });

    m_loadProgress = new QProgressBar;
    m_loadProgress->setObjectName(QStringLiteral("loadProgress"));
    m_loadProgress->setTextVisible(false);
    m_cancelLoad = new QPushButton(tr("中止"));
    m_cancelLoad->setObjectName(QStringLiteral("loadCancel"));
    // Only raises the flag. The work ends when its progress callback next runs and returns false.
    connect(m_cancelLoad, &QPushButton::clicked, this, [this] { m_cancelled = true; });
    auto* loadRow = new QHBoxLayout;
    loadRow->addWidget(m_loadProgress, 1);
    loadRow->addWidget(m_cancelLoad);
    layout->addLayout(loadRow);
    m_loadProgress->hide();
    m_cancelLoad->hide();

    m_status = new QLabel;
    m_status->setObjectName(QStringLiteral("status"));
    m_status->setWordWrap(true);
    m_status->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(m_status);

    auto* splitter = new QSplitter(Qt::Horizontal);
    layout->addWidget(splitter, 1);

    auto* routeBox = new QGroupBox(tr("系統"));
    auto* routeLayout = new QVBoxLayout(routeBox);
    m_routeFilter = new QLineEdit;
    m_routeFilter->setObjectName(QStringLiteral("routeFilter"));
    m_routeFilter->setPlaceholderText(tr("系統 ID・系統名で検索"));
    m_routeFilter->setClearButtonEnabled(true);
    routeLayout->addWidget(m_routeFilter);
    m_routes = new QStandardItemModel(this);
    m_routes->setHorizontalHeaderLabels({tr("系統 ID"), tr("系統名"), tr("便数"), tr("停留所数")});
    m_routeProxy = new QSortFilterProxyModel(this);
    m_routeProxy->setSourceModel(m_routes);
    // Column -1 makes the filter look in all columns, so typing 12 also finds a route with 12
    // trips or 12 stops, not just a matching id or name.
    m_routeProxy->setFilterKeyColumn(-1);
    m_routeProxy->setFilterCaseSensitivity(Qt::CaseInsensitive);
    m_routeList = new QTableView;
    m_routeList->setObjectName(QStringLiteral("routeList"));
    m_routeList->setModel(m_routeProxy);
    m_routeList->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_routeList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_routeList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_routeList->setSortingEnabled(true);
    // Enabling sorting sorts at once by the header's current section. Column -1 puts the rows back
    // in the feed's order until the user clicks a header.
    m_routeList->sortByColumn(-1, Qt::AscendingOrder);
    m_routeList->verticalHeader()->hide();
    // The name takes what the id and the counts leave, so that a long name never pushes them out of view.
    QHeaderView* header = m_routeList->horizontalHeader();
    header->setStretchLastSection(false);
    for (int column : {RouteIdColumn, TripCountColumn, StopCountColumn})
        header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(RouteNameColumn, QHeaderView::Stretch);
    m_routeList->setTextElideMode(Qt::ElideRight);
    routeLayout->addWidget(m_routeList, 1);
    connect(m_routeFilter, &QLineEdit::textChanged, this, &GtfsImportDialog::filterRoutes);
    // The selection model comes with setModel(), so this connection has to follow it; replacing
    // the view's model later would leave it tied to the old selection.
    connect(m_routeList->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &GtfsImportDialog::routeChanged);

    auto* options = new QGridLayout;
    m_trip = new QComboBox;
    m_trip->setObjectName(QStringLiteral("trip"));
    // Keeps a long trip id or headsign from widening the route side of the window.
    m_trip->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_shareNumbers = new QCheckBox(tr("運賃が前の停留所と同じなら整理券番号を共用する"));
    m_shareNumbers->setObjectName(QStringLiteral("shareNumbers"));
    m_routeNumber = new QSpinBox;
    m_routeNumber->setObjectName(QStringLiteral("routeNumber"));
    m_routeNumber->setRange(1, Gtfs::MaxRouteNumber);
    m_ticketWarning = new QLabel;
    m_ticketWarning->setObjectName(QStringLiteral("ticketWarning"));
    m_ticketWarning->setWordWrap(true);
    m_ticketWarning->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold;"));
    m_ticketWarning->hide();
    m_withTimetable = new QCheckBox(tr("便の時刻も保存する（*****dia.csv）"));
    m_withTimetable->setObjectName(QStringLiteral("withTimetable"));
    // Ticking this changes which times are shown, not what was read from the feed, so the preview
    // is redrawn without another import.
    connect(m_withTimetable, &QCheckBox::toggled, this, [this] { showPreview(); });
    m_routeNumberNote = new QLabel;
    m_routeNumberNote->setObjectName(QStringLiteral("routeNumberNote"));
    m_routeNumberNote->setWordWrap(true);
    options->addWidget(new QLabel(tr("便：")), 0, 0);
    options->addWidget(m_trip, 0, 1);
    options->addWidget(m_shareNumbers, 1, 1);
    options->addWidget(m_ticketWarning, 2, 1);
    options->addWidget(m_withTimetable, 3, 1);
    options->addWidget(new QLabel(tr("保存する系統番号：")), 4, 0);
    options->addWidget(m_routeNumber, 4, 1, Qt::AlignLeft);
    options->addWidget(m_routeNumberNote, 5, 1);
    options->setColumnStretch(1, 1);
    routeLayout->addLayout(options);
    m_busyDisabled << m_routeFilter << m_routeList << m_trip << m_shareNumbers;
    // The trip and the number sharing alter the imported table itself, so both read the route
    // again.
    connect(m_trip, &QComboBox::currentIndexChanged, this, &GtfsImportDialog::reimport);
    connect(m_shareNumbers, &QCheckBox::toggled, this, &GtfsImportDialog::reimport);
    splitter->addWidget(routeBox);

    auto* previewBox = new QGroupBox(tr("取り込む運賃表"));
    auto* previewLayout = new QVBoxLayout(previewBox);
    m_previewModel = new FareTableModel(this);
    // The table here is for viewing; what gets saved is m_imported, not the model's contents.
    m_previewModel->setReadOnly(true);
    m_preview = new FareTableView;
    m_preview->setObjectName(QStringLiteral("preview"));
    m_preview->setModel(m_previewModel);
    previewLayout->addWidget(m_preview, 3);
    previewLayout->addWidget(new QLabel(tr("警告：")));
    m_warnings = new QListWidget;
    m_warnings->setObjectName(QStringLiteral("warnings"));
    m_warnings->setWordWrap(true);
    previewLayout->addWidget(m_warnings, 1);
    splitter->addWidget(previewBox);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 2);
    splitter->setSizes({400, 700});

    auto* folders = new QGridLayout;
    m_fareFolder = folderRow(folders, 0, tr("運賃データ(*.hy3)の保存先："), QStringLiteral("fareFolder"));
    m_announcementFolder = folderRow(folders, 1, tr("放送用データ(*****Tp.csv)の保存先："),
                                     QStringLiteral("announcementFolder"));
    layout->addLayout(folders);

    auto* buttons = new QDialogButtonBox;
    // The apply role keeps the dialog open after a save, so several routes can be saved in turn.
    // Both save buttons stay disabled until there is something to save.
    m_save = buttons->addButton(tr("保存"), QDialogButtonBox::ApplyRole);
    m_save->setObjectName(QStringLiteral("save"));
    m_save->setEnabled(false);
    m_saveAll = buttons->addButton(tr("すべての系統を取り込む"), QDialogButtonBox::ApplyRole);
    m_saveAll->setObjectName(QStringLiteral("saveAll"));
    m_saveAll->setToolTip(
        tr("フィードのすべての系統を、系統名の数字（使われていれば次の空き番号）で保存します。"
           "保存先のファイルは置き換えません。系統の一覧を routes.csv に書きます。"));
    m_saveAll->setEnabled(false);
    connect(m_saveAll, &QPushButton::clicked, this, &GtfsImportDialog::saveAllRoutes);
    QPushButton* close = buttons->addButton(tr("閉じる"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("close"));
    connect(m_save, &QPushButton::clicked, this, &GtfsImportDialog::save);
    // reject() is virtual, so this reaches the override below, which holds the dialog open while
    // work is running.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

// An empty style sheet brings back the normal colour after an error was shown in red.
void GtfsImportDialog::showStatus(const QString& text, bool error)
{
    m_status->setText(text);
    m_status->setStyleSheet(error ? QStringLiteral("color: #c00000;") : QString());
}

// Loads a feed and returns whether it could be read. It refuses to start while another load,
// import or full save runs, because that work may still be using m_feed. The old feed is dropped
// before reading, so a failed or cancelled load leaves the list and the preview empty rather than
// showing the former feed.
bool GtfsImportDialog::openFeed(const QString& path)
{
    if (m_loading || m_importing)
        return false;
    m_feedPath->setText(QDir::toNativeSeparators(path));
    m_feed.reset();
    m_saveAll->setEnabled(false);
    // With no feed this empties the route list, the trips and the preview.
    fillRoutes();
    const QString feedPath = QDir::fromNativeSeparators(path.trimmed());
    // The reading callback writes these counters while the timer in the window reads them, hence
    // atomics. They and the error text are captured by reference and stay alive because runAside()
    // returns before this function does.
    std::atomic<qint64> done = 0;
    std::atomic<qint64> total = 0;
    m_cancelled = false;
    QTimer progress;
    connect(&progress, &QTimer::timeout, this, [&] {
        // Counted in KiB because the bar takes an int: 3 GiB is 3,221,225,472 bytes and would
        // overflow, but 3,145,728 KiB fits. The maximum goes first, as the bar ignores a value
        // above it. While the total is still 0 the bar stays in its busy form.
        m_loadProgress->setMaximum(int(total / 1024));
        m_loadProgress->setValue(int(done / 1024));
    });
    progress.start(50);
    setLoading(true, true);
    showStatus(tr("フィードを読み込んでいます..."), false);
    QString error;
    std::optional<Gtfs::Feed> feed = runAside([&] {
        return Gtfs::Feed::open(feedPath, &error, [&](qint64 read, qint64 all) {
            done = read;
            total = all;
            return !m_cancelled;
        });
    });
    // Must come before fillRoutes(): selecting the first route calls reimport(), which merely
    // notes a pending request while m_loading is set.
    setLoading(false, false);
    if (!feed) {
        // A cancelled load is the user's own choice and is not shown in red.
        showStatus(m_cancelled ? tr("フィードの読み込みをやめました。")
                               : tr("フィードを読めません: %1").arg(error),
                   !m_cancelled);
        return false;
    }
    m_feed = std::move(feed);
    fillRoutes();
    // setLoading(false) ran while m_feed was still empty and so left this button disabled; it is
    // enabled here once the routes are in.
    m_saveAll->setEnabled(!m_loading && m_routes->rowCount() > 0);
    showStatus(tr("%n 系統を読み込みました。", nullptr, m_routes->rowCount()), false);
    return true;
}

// Switches the window between idle and busy. The range 0 to 0 gives a moving bar without a
// percentage until the caller's timer sets a maximum. The full-import button comes back only with
// a feed that has routes.
void GtfsImportDialog::setLoading(bool loading, bool cancellable)
{
    m_loading = loading;
    m_loadProgress->setRange(0, 0);
    m_loadProgress->setVisible(loading);
    m_cancelLoad->setVisible(loading && cancellable);
    for (QWidget* widget : m_busyDisabled)
        widget->setEnabled(!loading);
    m_saveAll->setEnabled(!loading && m_feed && m_routes->rowCount() > 0);
}

void GtfsImportDialog::reject()
{
    // Closing while a feed loads stops the loading first.
    if (m_loading || m_importing) {
        // The dialog must outlive the running work, which uses its members and the caller's
        // locals. It therefore stays open here, and closing takes another request once the work
        // has ended.
        m_cancelled = true;
        return;
    }
    QDialog::reject();
}

// Rebuilds the list from m_feed, or empties it when there is none. Selecting the first row leads
// to routeChanged() through the selection model; with no row to select, no such signal can be
// relied on, so it is called directly to clear what depends on the route.
void GtfsImportDialog::fillRoutes()
{
    m_routes->removeRows(0, m_routes->rowCount());
    const QList<Gtfs::RouteSummary> routes = m_feed ? m_feed->routes() : QList<Gtfs::RouteSummary>();
    for (const Gtfs::RouteSummary& route : routes) {
        auto* id = new QStandardItem(route.routeId);
        m_routes->appendRow({id, new QStandardItem(route.name), numberItem(route.tripCount),
                             numberItem(route.longestTripStops)});
    }
    if (m_routeProxy->rowCount() > 0)
        m_routeList->setCurrentIndex(m_routeProxy->index(0, 0));
    else
        routeChanged();
}

void GtfsImportDialog::filterRoutes(const QString& text)
{
    // When the current row is filtered out, Qt may move the current index to a neighbouring row
    // without selecting it, and that move already calls routeChanged(). The branches below cover
    // what is left: no current row although rows are shown, a current row that is not selected,
    // and no rows at all.
    m_routeProxy->setFilterFixedString(text);
    // The route previewed is always the one selected among those shown.
    const QModelIndex current = m_routeList->currentIndex();
    if (!current.isValid() && m_routeProxy->rowCount() > 0)
        m_routeList->setCurrentIndex(m_routeProxy->index(0, RouteIdColumn));
    else if (current.isValid() && !m_routeList->selectionModel()->isRowSelected(current.row()))
        m_routeList->selectionModel()->select(current, QItemSelectionModel::ClearAndSelect |
                                                           QItemSelectionModel::Rows);
    else if (!current.isValid())
        routeChanged();
}

// Looks through the rows that pass the search, so a route hidden by the filter is not found and
// gives false. Selecting the route starts its import as a click would.
bool GtfsImportDialog::selectRoute(const QString& routeId)
{
    for (int row = 0; row < m_routeProxy->rowCount(); ++row) {
        if (m_routeProxy->index(row, RouteIdColumn).data().toString() == routeId) {
            m_routeList->setCurrentIndex(m_routeProxy->index(row, RouteIdColumn));
            return true;
        }
    }
    return false;
}

// Reads the id column of the current row, whichever cell in the row is current, and goes through
// the proxy because the view's row numbers are those of the sorted and filtered list.
QString GtfsImportDialog::selectedRouteId() const
{
    const QModelIndex current = m_routeList->currentIndex();
    if (!current.isValid())
        return {};
    return m_routeProxy->index(current.row(), RouteIdColumn).data().toString();
}

void GtfsImportDialog::routeChanged()
{
    const QString routeId = selectedRouteId();
    {
        // Clearing, adding and choosing would each signal a new index and start an import. The
        // blocker holds these back so that the single reimport() at the end reads the route once,
        // with the final trip.
        const QSignalBlocker blocker(m_trip);
        m_trip->clear();
        if (m_feed && !routeId.isEmpty()) {
            // The first trip added becomes current by itself, so it remains the choice if none of
            // the ids equals the preferred one.
            const QString preferred = m_feed->defaultTrip(routeId);
            for (const Gtfs::TripSummary& trip : m_feed->trips(routeId)) {
                // tr() fills in the stop count first. The id and headsign then go into one arg()
                // call, so a % sequence inside the id is not taken for the headsign's place.
                const QString text =
                    trip.headsign.isEmpty()
                        ? tr("%1 %n 停留所", nullptr, trip.stopCount).arg(trip.tripId)
                        : tr("%1（%2） %n 停留所", nullptr, trip.stopCount).arg(trip.tripId, trip.headsign);
                m_trip->addItem(text, trip.tripId);
                if (trip.tripId == preferred)
                    m_trip->setCurrentIndex(m_trip->count() - 1);
            }
        }
    }
    proposeRouteNumber();
    reimport();
}

// Sets the number to save under and explains it in the note. It runs when the route changes, so
// setFolders() should come before openFeed() if numbers used in the fare folder are to count for
// the first route.
void GtfsImportDialog::proposeRouteNumber()
{
    const QModelIndex current = m_routeList->currentIndex();
    if (!current.isValid()) {
        m_routeNumberNote->clear();
        return;
    }
    const QString name = m_routeProxy->index(current.row(), RouteNameColumn).data().toString();
    const int named = Gtfs::routeNumberFrom(name);
    // Without an existing folder nothing can be looked up, so the test below reports no number as
    // taken.
    const bool folderKnown = !fareFolder().isEmpty() && QFileInfo(fareFolder()).isDir();
    const QString folder = fareFolder();
    const int number = Gtfs::proposedRouteNumber(
        name, [&](int n) { return folderKnown && Gtfs::fareFileExists(folder, n); });
    m_routeNumber->setValue(number);
    // The note follows from two questions: did the name give a number, and could the folder be
    // checked? If the name gives 12 and 12 is already in the folder, the chosen number differs and
    // both are mentioned; if 12 is free, the note speaks of the name alone.
    QString note;
    if (named > 0 && folderKnown && number != named)
        note =
            tr("系統名「%1」の数字から %2 としました。運賃データの保存先で空いている番号 %3 を選びました。")
                .arg(name)
                .arg(named)
                .arg(number);
    else if (named > 0)
        note = tr("系統名「%1」の数字から %2 としました。").arg(name).arg(named);
    else if (folderKnown)
        note = tr("系統名に数字がないため、運賃データの保存先で空いている番号 %1 を選びました。").arg(number);
    else
        note = tr("系統名に数字がないため、%1 としました。").arg(number);
    m_routeNumberNote->setText(
        tr("%1（系統 ID は 6 桁以上のことがあり、系統番号は 5 桁までです。）").arg(note));
}

void GtfsImportDialog::showPreview()
{
    // The times show as they will be saved: with the trip's times ticked.
    std::vector<StopTimes> times;
    if (m_withTimetable->isChecked() && !m_imported.stops.empty()) {
        // One entry per stop, as the model expects. Timetable rows count from 1, so row 3 fills
        // times[2]; rows outside the table are skipped, and stops without an entry show no times.
        // With the box unticked the vector stays empty and no stop has times.
        times.resize(m_imported.stops.size());
        for (const TimetableStop& stop : m_imported.timetable.stops)
            if (stop.row >= 1 && std::size_t(stop.row) <= times.size())
                times[std::size_t(stop.row - 1)] = {stop.arrival, stop.departure};
    }
    m_previewModel->setStops(m_imported.stops, std::move(times));
    QSet<std::pair<int, int>> byRide;
    for (const Gtfs::FareCell& cell : m_imported.fareCellsByRide)
        byRide.insert(std::pair(cell.row, cell.ticket));
    m_previewModel->setMarkedCells(
        byRide, tr("この区間には運賃が複数あり、乗車の長さで選びました。確かめてください。"));
}

// Reads the selected route from the feed and refreshes everything that depends on it. Events are
// handled during the read, so this can be called again from inside itself; the inner call leaves a
// mark and the outer one loops until no request came in, showing just the last result.
void GtfsImportDialog::reimport()
{
    // Asked again while a route is read (a key typed in the search, another trip): read again after.
    if (m_loading || m_importing) {
        m_reimportPending = true;
        return;
    }
    // Disabled before reading, so a save cannot write the previous route under the new route's
    // number. The early return below leaves it that way.
    m_save->setEnabled(false);
    m_warnings->clear();
    QString routeId;
    do {
        // Cleared before the choices are read, so a request arriving during the import sets it
        // again and the next pass picks up the new route, trip and sharing.
        m_reimportPending = false;
        routeId = selectedRouteId();
        if (!m_feed || routeId.isEmpty()) {
            m_imported = {};
            m_importedRouteId.clear();
            m_previewModel->setStops({});
            return;
        }
        Gtfs::ImportOptions options;
        options.routeId = routeId;
        // With no trip in the list the data is invalid and gives an empty id.
        options.tripId = m_trip->currentData().toString();
        options.shareNumbers = m_shareNumbers->isChecked();
        // A large feed's stop times are read again for each route, away from the window's thread; the
        // search and the choices stay open to the keys meanwhile.
        m_importing = true;
        m_saveAll->setEnabled(false);
        m_loadProgress->setRange(0, 0);
        m_loadProgress->show();
        m_imported = runAside([&] { return Gtfs::importRoute(*m_feed, options); });
        m_loadProgress->hide();
        m_importing = false;
        m_saveAll->setEnabled(m_routes->rowCount() > 0);
    } while (m_reimportPending);
    m_importedRouteId = routeId;
    showPreview();
    if (!m_imported.error.isEmpty()) {
        auto* item = new QListWidgetItem(tr("取り込めません: %1").arg(m_imported.error));
        item->setForeground(QColor(0xc0, 0, 0));
        m_warnings->addItem(item);
    }
    // Warnings are listed after any error and do not prevent saving.
    for (const QString& warning : m_imported.warnings)
        m_warnings->addItem(warning);
    const bool tooMany = m_imported.ticketNumbers > kBoardTicketNumbers;
    m_ticketWarning->setVisible(tooMany);
    if (tooMany)
        m_ticketWarning->setText(
            (m_shareNumbers->isChecked()
                 ? tr("この系統は整理券番号を %1 まで使います。運賃表示器に一度に出せるのは %2 までです。")
                 : tr("この系統は整理券番号を %1 まで使います。運賃表示器に一度に出せるのは %2 までです。"
                      "整理券番号の共用で減らせることがあります。"))
                .arg(m_imported.ticketNumbers)
                .arg(kBoardTicketNumbers));
    // The same condition that save() tests; keep the two in step.
    m_save->setEnabled(m_imported.error.isEmpty() && !m_imported.stops.empty());
}

void GtfsImportDialog::setFolders(const QString& fareFolder, const QString& announcementFolder)
{
    m_fareFolder->setText(QDir::toNativeSeparators(fareFolder));
    m_announcementFolder->setText(QDir::toNativeSeparators(announcementFolder));
}

// The fields show native separators, while this and the two getters below return trimmed paths
// with forward slashes, the form the rest of the code works with.
QString GtfsImportDialog::fareFolder() const
{
    return QDir::fromNativeSeparators(m_fareFolder->text().trimmed());
}

QString GtfsImportDialog::announcementFolder() const
{
    return QDir::fromNativeSeparators(m_announcementFolder->text().trimmed());
}

QString GtfsImportDialog::feedPath() const
{
    return QDir::fromNativeSeparators(m_feedPath->text().trimmed());
}

// Stops at the first folder that is not chosen or does not exist and says which case it is. Both
// save paths call it before any file is written.
bool GtfsImportDialog::foldersReady()
{
    for (const QString& folder : {fareFolder(), announcementFolder()}) {
        if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
            showStatus(folder.isEmpty()
                           ? tr("保存先のフォルダーを選んでください。")
                           : tr("フォルダー %1 がありません。").arg(QDir::toNativeSeparators(folder)),
                       true);
            return false;
        }
    }
    return true;
}

bool GtfsImportDialog::save()
{
    if (!m_imported.error.isEmpty() || m_imported.stops.empty()) {
        showStatus(tr("保存できる系統がありません。"), true);
        return false;
    }
    if (!foldersReady())
        return false;
    // The timetable box decides whether that file belongs to the set, and so also whether an
    // existing one is asked about.
    const Gtfs::RouteFilePaths paths = Gtfs::routeFilePaths(
        fareFolder(), announcementFolder(), m_routeNumber->value(), m_withTimetable->isChecked());
    QStringList existing = Gtfs::existingFiles(paths);
    // Converted for the question alone; the files are written to the unchanged paths.
    for (QString& path : existing)
        path = QDir::toNativeSeparators(path);
    if (!existing.isEmpty() && !m_hooks.confirm(this, tr("次のファイルを上書きします。よろしいですか？\n%1")
                                                          .arg(existing.join(QLatin1Char('\n')))))
        return false;

    Gtfs::DiskFiles files(kMaxReadingsBytes, Gtfs::DiskFiles::Writes::Each);
    const Gtfs::SavedFiles saved = Gtfs::saveImportedRoute(m_imported, paths, files);
    if (!saved.error.isEmpty()) {
        // A failure can come after some files were written, so those are named with the error to
        // let the user know what is now on the disk.
        showStatus(saved.written.isEmpty()
                       ? saved.error
                       : tr("%1（保存済み: %2）").arg(saved.error, saved.written.join(tr("、"))),
                   true);
        return false;
    }
    const QString routePath = paths.route;
    const QStringList written = saved.written;
    // Set before routeSaved is emitted, so a slot that asks the dialog for the saved path gets the
    // new one.
    m_savedRoutePath = routePath;
    showStatus(tr("%1 を保存しました。").arg(written.join(tr("、"))), false);
    Q_EMIT routeSaved(routePath);
    return true;
}

// Imports and saves the whole feed, returning true when it ran to the end without a general error.
// Routes that failed one by one do not make it false; they appear in the report.
bool GtfsImportDialog::saveAllRoutes()
{
    if (!m_feed || m_loading || m_importing) {
        showStatus(tr("保存できる系統がありません。"), true);
        return false;
    }
    if (!foldersReady())
        return false;
    // The fields and boxes are read here, before the work starts, so the import touches no widgets
    // and a box ticked meanwhile has no effect on it.
    const Gtfs::AllRoutesOptions options{fareFolder(), announcementFolder(), m_shareNumbers->isChecked(),
                                         m_withTimetable->isChecked()};
    std::atomic<int> done = 0;
    std::atomic<int> total = 0;
    m_cancelled = false;
    QTimer progress;
    connect(&progress, &QTimer::timeout, this, [&] {
        // Here the bar counts routes, not KiB. The maximum is again set before the value.
        m_loadProgress->setMaximum(total);
        m_loadProgress->setValue(done);
    });
    progress.start(50);
    setLoading(true, true);
    showStatus(tr("すべての系統を取り込んでいます..."), false);
    // The file object lives inside the task, so it is gone by the time the report is shown.
    m_allRoutes = runAside([&] {
        // Every file put on the disk at once rather than one by one.
        Gtfs::DiskFiles files(kMaxReadingsBytes, Gtfs::DiskFiles::Writes::Batch);
        return Gtfs::importAllRoutes(*m_feed, options, files, [&](int routes, int of) {
            done = routes;
            total = of;
            return !m_cancelled;
        });
    });
    setLoading(false, false);
    showAllRoutesReport();
    return m_allRoutes.error.isEmpty() && !m_allRoutes.cancelled;
}

void GtfsImportDialog::showAllRoutesReport()
{
    const Gtfs::AllRoutesReport& report = m_allRoutes;
    // The report takes the place of the selected route's warnings, which return with the next
    // reimport().
    m_warnings->clear();
    for (const Gtfs::RouteReport& route : report.routes) {
        // Routes saved without remarks are left out, so a large feed lists just what needs a look.
        if (route.warnings.isEmpty() && route.error.isEmpty())
            continue;
        auto* heading = new QListWidgetItem(
            route.number > 0
                ? tr("系統 %1（%2） → %3")
                      .arg(route.routeId, route.name, RouteDataFiles::routeFileName(route.number))
                : tr("系統 %1（%2）は取り込めません: %3").arg(route.routeId, route.name, route.error));
        QFont bold = heading->font();
        bold.setBold(true);
        heading->setFont(bold);
        // Number 0 marks a route that was not saved; its heading is red and carries the error in
        // place of a file name.
        if (route.number == 0)
            heading->setForeground(QColor(0xc0, 0, 0));
        m_warnings->addItem(heading);
        for (const QString& warning : route.warnings)
            m_warnings->addItem(QStringLiteral("    ") + warning);
    }
    QString text = tr("%n 系統を保存しました（系統の一覧は routes.csv）。", nullptr, report.savedCount());
    if (report.failedCount() > 0)
        text += tr(" %n 系統は取り込めませんでした。", nullptr, report.failedCount());
    // Both this and the general error go in front of the counts, the error last and therefore
    // first in the text. The counts stay, since routes may have been saved before the stop.
    if (report.cancelled)
        text = tr("途中でやめました。") + text;
    if (!report.error.isEmpty())
        text = tr("保存できません: %1。").arg(report.error) + text;
    // Red for a general error or any failed route: 40 saved and 2 failed is red, while a cancelled
    // run without failures keeps the normal colour.
    showStatus(text, !report.error.isEmpty() || report.failedCount() > 0);
}
