/*
 * Drives the GTFS import dialog and the editor window the way a user does: widgets are found by
 * object name, filled or clicked, and the results are read back from the preview, the status label
 * and the files on disk. The expected values come from a sample feed fixed at build time and from
 * small feeds that some tests write into temporary folders. Saved routes are read again through
 * the simulator's own readers, so a fare file has to work there as well as exist. Tests build
 * their own dialog or window, but the editor's settings live in one folder shared by the whole
 * run, so a test that depends on them first clears what an earlier one left. EditorHooks replaces
 * the questions and the modal loop, which lets the tests run unattended.
 */
#include "editor/editorwindow.h"
#include "editor/farelookupbar.h"
#include "editor/faretablemodel.h"
#include "editor/faretableview.h"
#include "editor/gtfsimportdialog.h"

#include "fakeports.h"
#include "fulldisk.h"
#include "oddfiles.h"
#include "operatorfeed.h"

#include "core/routefile.h"
#include "core/routerunner.h"
#include "core/routetable.h"
#include "core/timetable.h"
#include "platform/encoding.h"
#include "sound/announcementfile.h"
#include "sound/readingdictionary.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// The two routes behave differently on purpose: here any ride costs 210 yen over 22 stops, while
// the next one has 21 stops and fares that depend on where the ride starts and ends.
const QString kFlatRoute = QStringLiteral("25000-1");
const QString kDistanceRoute = QStringLiteral("21000-0");

// The path is compiled in through EDITOR_SAMPLE_FEED, which must be a string literal for
// QStringLiteral to accept it. initTestCase checks that it exists before any other test uses it.
QString sampleFeed()
{
    return QStringLiteral(EDITOR_SAMPLE_FEED);
}

// A file that cannot be opened gives the same empty array as an empty file, so callers compare
// against content that is not empty.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces the content of a file that exists and creates one that does not, but creates no folder.
// A short write counts as a failure, and the file is closed on return, so the bytes can be read
// back at once.
bool write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// As the simulator's reset reads a fare file.
std::vector<StopRecord> loadLikeTheSimulator(const QString& path)
{
    // Each way of failing below returns an empty list. A caller that compares the result with an
    // import's stops therefore fails on a missing, damaged or truncated file without a separate
    // check.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // A count that cannot be read becomes 0 and is turned away by the range check below, together
    // with negative counts and those larger than the table.
    const int count = RouteFile::readCount(file).value_or(0);
    if (count <= 0 || count > RouteTable::RowCount)
        return {};
    const RouteFile::Records records = RouteFile::readRecords(file, count);
    // The records go through the table and are compared with what was read. The table counts rows
    // from 1 and the vector from 0, hence k against k - 1.
    RouteTable table;
    table.fill(records.stops);
    for (int k = 1; k <= count; ++k)
        if (table(k) != records.stops[std::size_t(k - 1)])
            return {};
    // A file that ends early may still have given some records; dropping them all keeps a
    // half-written route from passing as a shorter one.
    return records.truncatedAt ? std::vector<StopRecord>() : records.stops;
}

// Skipping empty parts drops the piece after the last line end, so "a\r\nb\r\n" counts as two
// lines and not three. Blank lines inside the text are not counted either.
QStringList lines(const QString& text)
{
    return text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

// Searches the whole widget tree, so nested layouts do not matter, but both the object name and
// the type must match. findChild gives null otherwise and callers use the pointer directly, so a
// widget renamed in the dialog or window has to be renamed here too.
template <typename T> T* child(QWidget& dialog, const char* name)
{
    return dialog.findChild<T*>(QString::fromLatin1(name));
}

} // namespace

// Qt Test runs the private slots in the order they are declared here, and calls a slot ending in
// _data first to supply the rows of the test with the same name. The order matters for the
// settings file, which outlives a single test.
class TestGtfsImportDialog : public QObject
{
    Q_OBJECT

  private Q_SLOTS:
    void initTestCase();
    void routesAreListedAndSearchable();
    void tripIsPreselectedAndChangeable_data();
    void tripIsPreselectedAndChangeable();
    void flatRoute();
    void distanceRoute();
    void shareNumbers_data();
    void shareNumbers();
    void saveWritesRouteAnnouncementsAndReadings();
    void savedRouteRunsInTheSimulator();
    void overwriteIsAsked();
    void damagedFeedsAreRefused_data();
    void damagedFeedsAreRefused();
    void saveRefusals_data();
    void saveRefusals();
    void importThroughTheEditorWindow();
    void importKeepsTheEditorsFileAsWrittenBefore();
    void importWithAFifoForTheEditorsFile();
    void fullDiskKeepsTheFiles();
    void badOutputWritesNothing();
    void routeNumberFollowsTheRouteAndTheFolder();
    void savesTheTripsTimes();
    void returnInTheFeedFieldLoadsOnly();
    void feedsLoadAsideAndCanBeCancelled();
    void faresChosenByTheRideAreMarked();
    void searchKeepsTheIdAndCountsInView();
    void searchTypedWhileRoutesAreRead_data();
    void searchTypedWhileRoutesAreRead();
    void everyRouteIsSavedAsideAndCanBeCancelled();
    void faresFromHereToThereInTheEditor();

  private:
    // Holds the settings folder for the whole run and is deleted with the test object.
    QTemporaryDir m_dir;
};

void TestGtfsImportDialog::initTestCase()
{
    QVERIFY(QFileInfo::exists(sampleFeed()));
    QVERIFY(m_dir.isValid());
    // Has to come before the first QSettings is made, so that the editor's settings are read and
    // written under m_dir and the user's own configuration stays untouched.
    qputenv("XDG_CONFIG_HOME", m_dir.filePath(QStringLiteral("config")).toLocal8Bit());
}

void TestGtfsImportDialog::routesAreListedAndSearchable()
{
    GtfsImportDialog dialog;
    QVERIFY(dialog.openFeed(sampleFeed()));
    auto* list = child<QTableView>(dialog, "routeList");
    QAbstractItemModel* routes = list->model();
    QCOMPARE(routes->rowCount(), 2);
    // Joins the display text of all columns of a row, so that one comparison covers id, name and
    // figures, and an added column makes it fail.
    const auto row = [routes](int r) {
        QStringList out;
        for (int c = 0; c < routes->columnCount(); ++c)
            out.append(routes->index(r, c).data().toString());
        return out;
    };
    // The last figure agrees with the stops that flatRoute and distanceRoute count in the import,
    // 22 and 21.
    QCOMPARE(row(0), (QStringList{kFlatRoute, QStringLiteral("川56 矢向末吉橋循環"), QStringLiteral("3"),
                                  QStringLiteral("22")}));
    QCOMPARE(row(1), (QStringList{kDistanceRoute, QStringLiteral("川57 末吉橋矢向循環"), QStringLiteral("3"),
                                  QStringLiteral("21")}));
    QVERIFY(child<QLabel>(dialog, "status")->text().contains(QStringLiteral("2 系統")));

    auto* filter = child<QLineEdit>(dialog, "routeFilter");
    // The list's own model shrinks as soon as the text is set, with no event loop in between. This
    // search matches by name, the next one by id, and 循環 occurs in both names.
    filter->setText(QStringLiteral("川57"));
    QCOMPARE(routes->rowCount(), 1);
    QCOMPARE(row(0).first(), kDistanceRoute);
    filter->setText(QStringLiteral("25000"));
    QCOMPARE(routes->rowCount(), 1);
    QCOMPARE(row(0).first(), kFlatRoute);
    filter->setText(QStringLiteral("循環"));
    QCOMPARE(routes->rowCount(), 2);
    filter->setText(QStringLiteral("川99"));
    QCOMPARE(routes->rowCount(), 0);
    // A search without a match also drops the import made before it, so 保存 cannot write a route
    // that is no longer in the list.
    QVERIFY(dialog.imported().stops.empty());
    QVERIFY(!child<QPushButton>(dialog, "save")->isEnabled());
    // Both routes are listed again before one is selected by its id; an unknown id is answered
    // with false.
    filter->clear();
    QVERIFY(dialog.selectRoute(kDistanceRoute));
    QVERIFY(child<QPushButton>(dialog, "save")->isEnabled());
    QVERIFY(!dialog.selectRoute(QStringLiteral("no-such-route")));
}

void TestGtfsImportDialog::tripIsPreselectedAndChangeable_data()
{
    QTest::addColumn<QString>("routeId");
    QTest::newRow("flat") << kFlatRoute;
    QTest::newRow("distance") << kDistanceRoute;
}

void TestGtfsImportDialog::tripIsPreselectedAndChangeable()
{
    QFETCH(QString, routeId);
    QString error;
    // The feed is opened a second time without the dialog, so the dialog's trips are compared with
    // an independent reading and not with themselves.
    const std::optional<Gtfs::Feed> feed = Gtfs::Feed::open(sampleFeed(), &error);
    QVERIFY2(feed, qPrintable(error));

    GtfsImportDialog dialog;
    QVERIFY(dialog.openFeed(sampleFeed()));
    QVERIFY(dialog.selectRoute(routeId));
    auto* trip = child<QComboBox>(dialog, "trip");
    const QList<Gtfs::TripSummary> trips = feed->trips(routeId);
    // The box must list the trips in the feed's order, because the loop below uses one index for
    // both.
    QCOMPARE(trip->count(), trips.size());
    QCOMPARE(trip->currentData().toString(), feed->defaultTrip(routeId));
    for (int k = 0; k < trips.size(); ++k) {
        // Changing the index imports that trip before the call returns, so the stop count can be
        // compared on the next lines. The same count has to appear in the entry's text.
        trip->setCurrentIndex(k);
        QCOMPARE(trip->currentData().toString(), trips[k].tripId);
        QCOMPARE(int(dialog.imported().stops.size()), trips[k].stopCount);
        QVERIFY(trip->currentText().contains(QString::number(trips[k].stopCount)));
    }
}

void TestGtfsImportDialog::flatRoute()
{
    GtfsImportDialog dialog;
    QVERIFY(dialog.openFeed(sampleFeed()));
    QVERIFY(dialog.selectRoute(kFlatRoute));
    // The number is taken from the route's name, here 川56.
    QCOMPARE(child<QSpinBox>(dialog, "routeNumber")->value(), 56);

    const std::vector<StopRecord>& stops = dialog.imported().stops;
    QCOMPARE(int(stops.size()), 22);
    QCOMPARE(stops.front().Chimei, QStringLiteral("川崎駅西口")); // the parent station, not its platform
    auto* preview = child<FareTableView>(dialog, "preview");
    auto* model = qobject_cast<FareTableModel*>(preview->model());
    QVERIFY(model);
    QCOMPARE(model->stops(), stops);
    // The preview uses the same model class as the editor's table, so it has to be made read-only:
    // an edit here would make the display differ from the import.
    QVERIFY(!(model->flags(model->index(0, 0)) & Qt::ItemIsEditable));
    // Stop n has a fare for each number given out before it and 0 from its own number on. For n =
    // 3 that is Fare(1) = Fare(2) = 210 and Fare(3) up to the last column 0.
    for (int n = 1; n <= int(stops.size()); ++n) {
        const StopRecord& stop = stops[std::size_t(n - 1)];
        QCOMPARE(stop.SeiriNum, n);
        for (int i = 1; i <= StopRecord::FareCount; ++i)
            QCOMPARE(stop.Fare(i), i < n ? 210 : 0);
    }

    auto* warnings = child<QListWidget>(dialog, "warnings");
    QCOMPARE(warnings->count(), dialog.imported().warnings.size());
    // In Japanese, with the figures of the import's own warnings.
    for (int k = 0; k < warnings->count(); ++k) {
        QCOMPARE(warnings->item(k)->text(), dialog.imported().warnings[k]);
        QVERIFY2(warnings->item(k)->text().contains(QStringLiteral("運賃規則")),
                 qPrintable(warnings->item(k)->text()));
    }
}

void TestGtfsImportDialog::distanceRoute()
{
    GtfsImportDialog dialog;
    QVERIFY(dialog.openFeed(sampleFeed()));
    QVERIFY(dialog.selectRoute(kDistanceRoute));
    QCOMPARE(child<QSpinBox>(dialog, "routeNumber")->value(), 57);
    const std::vector<StopRecord>& stops = dialog.imported().stops;
    QCOMPARE(int(stops.size()), 21);
    QCOMPARE(stops[0].Chimei, QStringLiteral("川崎駅西口"));
    // fare_rules.txt: FA_190 from 1510-59 to 1530-01, FA_200 from 1510-59 to 1535-01.
    QCOMPARE(stops[1].Fare(1), 190);
    // The third stop costs 200 from the first stop but 190 from the second, so swapping the
    // boarding and alighting stops, or being off by one column, shows up here.
    QCOMPARE(stops[2].Fare(1), 200);
    QCOMPARE(stops[2].Fare(2), 190);
    // The stop's own number has no fare yet, since nobody has ridden from it.
    QCOMPARE(stops[2].Fare(3), 0);
    auto* model = qobject_cast<FareTableModel*>(child<FareTableView>(dialog, "preview")->model());
    QCOMPARE(model->stops(), stops);
}

void TestGtfsImportDialog::shareNumbers_data()
{
    QTest::addColumn<QString>("routeId");
    // A positive value is the exact number expected at the last stop. Any other value means that
    // the last number only has to be lower than the number of stops.
    QTest::addColumn<int>("lastNumberShared");
    // With one fare for all rides there is nothing to tell boarding stops apart, so all 22 stops
    // can hand out number 1.
    QTest::newRow("flat: one fare section") << kFlatRoute << 1;
    QTest::newRow("distance") << kDistanceRoute << -1; // fewer numbers than stops
}

void TestGtfsImportDialog::shareNumbers()
{
    QFETCH(QString, routeId);
    QFETCH(int, lastNumberShared);

    GtfsImportDialog dialog;
    QVERIFY(dialog.openFeed(sampleFeed()));
    QVERIFY(dialog.selectRoute(routeId));
    // Taken before the box is ticked: sharing changes the numbers on the tickets and must not
    // change how many stops there are.
    const int count = int(dialog.imported().stops.size());
    auto* share = child<QCheckBox>(dialog, "shareNumbers");
    share->setChecked(true);
    const std::vector<StopRecord>& shared = dialog.imported().stops;
    QCOMPARE(int(shared.size()), count);
    QCOMPARE(shared.front().SeiriNum, 1);
    for (int k = 1; k < count; ++k) {
        // A stop either shares the number of the one before it or takes the next one, so numbers
        // never fall or leave a gap. On the flat route each step is 0.
        const int step = shared[std::size_t(k)].SeiriNum - shared[std::size_t(k - 1)].SeiriNum;
        QVERIFY(step == 0 || step == 1); // consecutive numbers
    }
    if (lastNumberShared > 0)
        QCOMPARE(shared.back().SeiriNum, lastNumberShared);
    else
        QVERIFY(shared.back().SeiriNum < count);
    auto* model = qobject_cast<FareTableModel*>(child<FareTableView>(dialog, "preview")->model());
    QCOMPARE(model->stops(), shared);

    // Unticking goes back to one number per stop, so the last stop's number equals the count
    // again, 21 on the distance route.
    share->setChecked(false);
    QCOMPARE(dialog.imported().stops.back().SeiriNum, count);
}

void TestGtfsImportDialog::saveWritesRouteAnnouncementsAndReadings()
{
    // Two folders, so that a file written to the wrong one is noticed.
    QTemporaryDir fares;
    QTemporaryDir announcements;
    const QString readingsPath = QDir(announcements.path()).filePath(QStringLiteral("readings.csv"));
    // The readings file exists already with two entries. The feed has no different reading for
    // 新田橋, so that line must survive, while the one for 川崎駅西口 differs from the feed's and is to be
    // replaced.
    QVERIFY(
        write(readingsPath, QByteArray("# 書き方,読み\r\n新田橋,しんでんばし\r\n川崎駅西口,かわさき\r\n")));

    GtfsImportDialog dialog;
    QSignalSpy saved(&dialog, &GtfsImportDialog::routeSaved);
    dialog.setFolders(fares.path(), announcements.path());
    QVERIFY(dialog.openFeed(sampleFeed()));
    QVERIFY(dialog.selectRoute(kDistanceRoute));
    // Set after the route is selected, because selecting a route sets the number itself. With 12
    // in place of 57, the names of all files written must follow the box and not the route's name.
    child<QSpinBox>(dialog, "routeNumber")->setValue(12);
    QTest::mouseClick(child<QPushButton>(dialog, "save"), Qt::LeftButton);

    const QString routePath = QDir(fares.path()).filePath(QStringLiteral("12.hy3"));
    QCOMPARE(saved.count(), 1);
    QCOMPARE(saved[0][0].toString(), routePath);
    QCOMPARE(dialog.savedRoutePath(), routePath);
    const std::vector<StopRecord>& stops = dialog.imported().stops;
    // The fares are read back as the simulator reads them and must equal the import stop for stop.
    QCOMPARE(loadLikeTheSimulator(routePath), stops);
    const QString status = child<QLabel>(dialog, "status")->text();
    QVERIFY2(status.contains(QStringLiteral("12.hy3")) && status.contains(QStringLiteral("12tp.csv")) &&
                 status.contains(QStringLiteral("readings.csv")),
             qPrintable(status));

    // The announcements are stored in CP932 while the readings and route names further down are
    // UTF-8, so each file is decoded in its own way.
    const QStringList announced =
        lines(Cp932::decode(readAll(QDir(announcements.path()).filePath(QStringLiteral("12tp.csv")))));
    // The first stop is not announced, as the ride begins there: 21 stops give 20 lines, and the
    // first line names the second stop.
    QCOMPARE(announced.size(), int(stops.size()) - 1);
    QCOMPARE(announced.first(), QStringLiteral("次は、%1です。,1,1").arg(stops[1].Chimei));
    // The last line is worded for the terminus and still has to name the stop and carry the same
    // two figures.
    QVERIFY(announced.last().contains(QStringLiteral("終点")));
    QVERIFY(announced.last().contains(stops.back().Chimei));
    QVERIFY(announced.last().endsWith(QStringLiteral(",1,1")));

    const QStringList readings = lines(QString::fromUtf8(readAll(readingsPath)));
    QVERIFY(readings.contains(QStringLiteral("新田橋,しんでんばし")));
    // The feed's reading takes the place of the old one; keeping both lines would leave two
    // readings for one name.
    QVERIFY(readings.contains(QStringLiteral("川崎駅西口,かわさきえきにしぐち")));
    QVERIFY(!readings.contains(QStringLiteral("川崎駅西口,かわさき")));
    QVERIFY(QFileInfo::exists(routePath));
    // The list comes sorted by name and is compared whole, so an extra file fails the test. There
    // is no 12dia.csv, since the times were not ticked.
    QCOMPARE(
        QDir(fares.path()).entryList(QDir::Files),
        (QStringList{QStringLiteral("12.hy3"), QStringLiteral("12name.csv"), QStringLiteral("12rules.csv")}));
    QCOMPARE(QString::fromUtf8(readAll(QDir(fares.path()).filePath(QStringLiteral("12name.csv")))),
             QStringLiteral("route_name,headsign\r\n川57 末吉橋矢向循環,末吉橋矢向循環\r\n"));
}

void TestGtfsImportDialog::savedRouteRunsInTheSimulator()
{
    QTemporaryDir folder;
    GtfsImportDialog dialog;
    // Fares and announcements share one folder here, which must work because the files have
    // different endings.
    dialog.setFolders(folder.path(), folder.path());
    QVERIFY(dialog.openFeed(sampleFeed()));
    QVERIFY(dialog.selectRoute(kDistanceRoute));
    QVERIFY(dialog.save());
    const std::vector<StopRecord>& stops = dialog.imported().stops;

    DataIo data;
    FakePorts fake;
    fake.options.fares = folder.path();
    fake.options.announcements = folder.path();
    RouteRunner runner(data, fake.ports());
    // Looks for route 57 in the folder set above, under the number the import derived from 川57.
    // Any problem in the files reaches the host as a message, so the list must stay empty.
    runner.reset(QStringLiteral("57"), QStringLiteral("1"));
    QVERIFY2(fake.host.messages.isEmpty(), qPrintable(fake.host.messages.join(QLatin1Char('\n'))));
    QCOMPARE(data.StopCount, int16_t(stops.size()));
    // The recorded call has the stop name after its first colon.
    QCOMPARE(fake.board.chimeiCalls.last().section(QLatin1Char(':'), 1), stops[0].Chimei);
    // After one step the board is at the second stop, and its first cell shows the fare for ticket
    // 1, which distanceRoute checks to be 190.
    runner.step(StepDirection::Forward);
    QCOMPARE(fake.board.cellInt(1), stops[1].Fare(1));
    QCOMPARE(fake.board.chimeiCalls.last().section(QLatin1Char(':'), 1), stops[1].Chimei);

    // The announcements and readings as the sound system reads them.
    const AnnouncementFileResult announcements =
        readAnnouncementFile(QDir(folder.path()).filePath(QStringLiteral("57tp.csv")));
    QVERIFY2(announcements.ok, qPrintable(announcements.error));
    QCOMPARE(announcements.entries.size(), int(stops.size()) - 1);
    // These are the two figures behind the text of each announcement line. The import writes 1 for
    // both on every line, which this confirms through the sound system's reader.
    for (const AnnouncementEntry& entry : announcements.entries) {
        QCOMPARE(entry.stepLink, 1);
        QCOMPARE(entry.soundFlag, 1);
    }
    QVERIFY(announcements.entries.last().text.contains(QStringLiteral("終点")));
    const ReadingDictionary readings =
        ReadingDictionary::load(QDir(folder.path()).filePath(QStringLiteral("readings.csv")));
    // The reading is applied inside a full sentence, the way an announcement uses it, and the
    // words around the name stay as they are.
    QCOMPARE(readings.apply(QStringLiteral("次は、川崎駅西口です。")),
             QStringLiteral("次は、かわさきえきにしぐちです。"));
}

void TestGtfsImportDialog::overwriteIsAsked()
{
    QTemporaryDir folder;
    QStringList asked;
    bool answer = false;
    EditorHooks hooks;
    // Stands in for the question box: it records the text and gives the answer the test has set at
    // that moment. It captures by reference, so changing answer later changes the reply.
    hooks.confirm = [&](QWidget*, const QString& text) {
        asked.append(text);
        return answer;
    };
    GtfsImportDialog dialog(hooks);
    dialog.setFolders(folder.path(), folder.path());
    QVERIFY(dialog.openFeed(sampleFeed()));
    QVERIFY(dialog.selectRoute(kFlatRoute));
    QVERIFY(dialog.save());
    // Nothing was in the folder, so there was nothing to ask about.
    QVERIFY(asked.isEmpty());

    const QString routePath = QDir(folder.path()).filePath(QStringLiteral("56.hy3"));
    // A short marker that is no fare file makes an overwrite easy to see. The route is not
    // selected again, so the number stays 56 although it is now taken.
    QVERIFY(write(routePath, "kept"));
    QVERIFY(!dialog.save());
    // One question covers the whole set and names both the fares and the announcements, so the
    // user does not answer once per file.
    QCOMPARE(asked.size(), 1);
    QVERIFY2(asked[0].contains(QStringLiteral("56.hy3")) && asked[0].contains(QStringLiteral("56tp.csv")),
             qPrintable(asked[0]));
    QCOMPARE(readAll(routePath), QByteArray("kept"));

    answer = true;
    // With a yes the marker is replaced by the complete route, not added to.
    QVERIFY(dialog.save());
    QCOMPARE(loadLikeTheSimulator(routePath), dialog.imported().stops);
}

void TestGtfsImportDialog::damagedFeedsAreRefused_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes"); // "folder": an empty folder; "missing": nothing at all
    // A text file that merely has the ending of an archive must be refused by its content.
    QTest::newRow("not a zip") << QStringLiteral("text.zip") << QByteArray("route_id,route_name\n");
    QTest::newRow("empty file") << QStringLiteral("empty.zip") << QByteArray();
    QTest::newRow("empty folder") << QStringLiteral("feed") << QByteArray("folder");
    QTest::newRow("missing") << QStringLiteral("nothing.zip") << QByteArray("missing");
}

void TestGtfsImportDialog::damagedFeedsAreRefused()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(name);
    if (bytes == "folder")
        QVERIFY(QDir(folder.path()).mkdir(name));
    else if (bytes != "missing")
        QVERIFY(write(path, bytes));

    GtfsImportDialog dialog;
    // A good feed is opened first, so the dialog has a list, an import and an enabled 保存 that the
    // failed load has to take away again.
    QVERIFY(dialog.openFeed(sampleFeed()));
    QVERIFY(!dialog.openFeed(path));
    const QString status = child<QLabel>(dialog, "status")->text();
    QVERIFY2(status.startsWith(QStringLiteral("フィードを読めません: ")), qPrintable(status));
    // Text has to follow the prefix, so the user also learns the reason.
    QVERIFY(status.size() > QStringLiteral("フィードを読めません: ").size());
    // Nothing of the feed before stays to be saved by mistake.
    QCOMPARE(child<QTableView>(dialog, "routeList")->model()->rowCount(), 0);
    QVERIFY(dialog.imported().stops.empty());
    QVERIFY(!child<QPushButton>(dialog, "save")->isEnabled());
}

void TestGtfsImportDialog::saveRefusals_data()
{
    QTest::addColumn<QString>("fareFolder"); // "ok": a folder that exists
    QTest::addColumn<QString>("message");
    // The message only has to occur somewhere in the status; for the missing folder that is its
    // path.
    QTest::newRow("no folder chosen") << QString() << QStringLiteral("保存先のフォルダーを選んでください");
    QTest::newRow("missing folder") << QStringLiteral("/nonexistent/fares")
                                    << QStringLiteral("/nonexistent/fares");
}

void TestGtfsImportDialog::saveRefusals()
{
    QFETCH(QString, fareFolder);
    QFETCH(QString, message);
    QTemporaryDir announcements;
    GtfsImportDialog dialog;
    dialog.setFolders(fareFolder, announcements.path());
    QVERIFY(dialog.openFeed(sampleFeed()));
    QVERIFY(dialog.selectRoute(kFlatRoute));
    QVERIFY(!dialog.save());
    QVERIFY2(child<QLabel>(dialog, "status")->text().contains(message),
             qPrintable(child<QLabel>(dialog, "status")->text()));
    // The announcement folder is usable, yet it must stay empty: the fare folder is checked before
    // anything is written, so no announcements are left without a route.
    QVERIFY(QDir(announcements.path()).isEmpty());
}

void TestGtfsImportDialog::importThroughTheEditorWindow()
{
    QTemporaryDir fares;
    QTemporaryDir announcements;
    int runs = 0;
    QString savedRoute;
    EditorHooks hooks;
    // Called in place of the dialog's modal loop, once per importGtfs. A failed check in here
    // leaves only this function, and the test is still reported as failed.
    hooks.runDialog = [&](QDialog& shown) {
        // The cast relies on importGtfs handing over a GtfsImportDialog; any other dialog sent
        // through this hook would need a check first.
        auto& dialog = static_cast<GtfsImportDialog&>(shown);
        ++runs;
        if (runs == 2) {
            // The folders and the feed of the last import are offered again.
            QCOMPARE(dialog.fareFolder(), fares.path());
            QCOMPARE(dialog.announcementFolder(), announcements.path());
            QCOMPARE(dialog.feedPath(), sampleFeed());
            QCOMPARE(child<QTableView>(dialog, "routeList")->model()->rowCount(), 2);
            return;
        }
        // Shown and exposed before it is used, because the clicks and the row's rectangle further
        // down need a laid-out window.
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        child<QLineEdit>(dialog, "fareFolder")->setText(fares.path());
        child<QLineEdit>(dialog, "announcementFolder")->setText(announcements.path());
        child<QLineEdit>(dialog, "feedPath")->setText(sampleFeed());
        // The path typed above is used as it stands, so the button opens it without asking for a
        // file.
        QTest::mouseClick(child<QPushButton>(dialog, "feedOpen"), Qt::LeftButton);
        child<QLineEdit>(dialog, "routeFilter")->setText(QStringLiteral("川57"));
        auto* list = child<QTableView>(dialog, "routeList");
        QCOMPARE(list->model()->rowCount(), 1);
        // visualRect is in the viewport's coordinates, so the click goes to the viewport and not
        // to the table around it.
        const QRect row = list->visualRect(list->model()->index(0, 1));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
        QCOMPARE(dialog.imported().stops.size(), std::size_t(21));
        QTest::mouseClick(child<QPushButton>(dialog, "save"), Qt::LeftButton);
        savedRoute = dialog.savedRoutePath();
        // The dialog is left as if cancelled. The save has already happened, and the window must
        // open that route all the same.
        dialog.reject();
    };
    EditorWindow window(hooks);
    window.show();
    window.importGtfs();
    QCOMPARE(runs, 1);
    QCOMPARE(savedRoute, QDir(fares.path()).filePath(QStringLiteral("57.hy3")));
    QCOMPARE(window.currentPath(), savedRoute);
    QCOMPARE(window.model()->stops(), loadLikeTheSimulator(savedRoute));
    QCOMPARE(window.model()->rowCount(), 21);
    QVERIFY(window.windowTitle().contains(QStringLiteral("57.hy3")));
    QVERIFY(QFileInfo::exists(QDir(announcements.path()).filePath(QStringLiteral("57tp.csv"))));

    // The second run leaves without saving, after checking that the settings written by the first
    // run were read.
    window.importGtfs();
    QCOMPARE(runs, 2);
    QCOMPARE(window.currentPath(), savedRoute); // nothing saved, nothing opened
}

// The folders the earlier editor kept (through its QSettings of "nubara" "nubara-editor") are offered,
// and a cancelled import leaves the file byte for byte.
void TestGtfsImportDialog::importKeepsTheEditorsFileAsWrittenBefore()
{
    QTemporaryDir fares;
    QTemporaryDir announcements;
    const QString kept = m_dir.filePath(QStringLiteral("config/nubara/nubara-editor.conf"));
    // The import test before this one has left its own settings there; they would mix with the
    // values set below.
    QFile::remove(kept);
    {
        // The inner scope matters: QSettings writes its changes out when it is destroyed, so the
        // file is complete before it is read.
        QSettings before(QStringLiteral("nubara"), QStringLiteral("nubara-editor"));
        before.setValue(QStringLiteral("import/fareFolder"), fares.path());
        before.setValue(QStringLiteral("import/announcementFolder"), announcements.path());
        before.setValue(QStringLiteral("import/feed"), QStringLiteral("/nonexistent/feed.zip"));
    }
    QFile file(kept);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The exact bytes are kept, so that even rewriting the same values in another order would be
    // noticed.
    const QByteArray written = file.readAll();
    file.close();
    int runs = 0;
    EditorHooks hooks;
    hooks.runDialog = [&](QDialog& shown) {
        auto& dialog = static_cast<GtfsImportDialog&>(shown);
        ++runs;
        QCOMPARE(dialog.fareFolder(), fares.path());
        QCOMPARE(dialog.announcementFolder(), announcements.path());
        QVERIFY(dialog.feedPath().isEmpty()); // a feed no longer there is not opened
        dialog.reject();
    };
    EditorWindow window(hooks);
    window.importGtfs();
    QCOMPARE(runs, 1);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), written);
    // Leaves no settings behind for the tests that follow.
    QVERIFY(QFile::remove(kept));
}

// A FIFO where the editor keeps its settings: the import opens with no folders, nothing waits on it,
// and it stays a FIFO.
void TestGtfsImportDialog::importWithAFifoForTheEditorsFile()
{
    const QString kept = m_dir.filePath(QStringLiteral("config/nubara/nubara-editor.conf"));
    // Whatever is there has to go first, and the folder has to exist, or the FIFO cannot be made
    // under that name.
    QFile::remove(kept);
    QVERIFY(QDir().mkpath(QFileInfo(kept).absolutePath()));
    QVERIFY(!OddFiles::make(OddFiles::Fifo, kept).isEmpty());
    // Watches the FIFO while the import runs. Opening a FIFO for reading normally waits until
    // someone writes to it, so an editor that opened it like a plain file could hang here.
    OddFiles::FifoGuard guard(OddFiles::Fifo, kept);
    int runs = 0;
    EditorHooks hooks;
    hooks.runDialog = [&](QDialog& shown) {
        auto& dialog = static_cast<GtfsImportDialog&>(shown);
        ++runs;
        QVERIFY(dialog.fareFolder().isEmpty());
        dialog.reject();
    };
    EditorWindow window(hooks);
    window.importGtfs();
    QCOMPARE(runs, 1);
    QVERIFY2(!guard.finish(), "the editor opened the FIFO");
    // Saving settings by replacing the file would turn the FIFO into a regular one, so its kind is
    // checked as well.
    QVERIFY(!QFileInfo(kept).isFile());
    QVERIFY(QFile::remove(kept));
}

void TestGtfsImportDialog::searchTypedWhileRoutesAreRead_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("route");
    QTest::newRow("130200") << QStringLiteral("130200") << QStringLiteral("130200");
    // 106900 and 106910 differ only in the fifth character. After "1069" both are still listed, so
    // the right route is found only if the later keys arrive too.
    QTest::newRow("106900, not the other direction") << QStringLiteral("106900") << QStringLiteral("106900");
}

// Keys typed at 50 ms each reach the search box through the window, as the keyboard's do, while each
// route the search selects is read: none is lost, and the preview and 保存 are the selected route's.
void TestGtfsImportDialog::searchTypedWhileRoutesAreRead()
{
    QFETCH(QString, typed);
    QFETCH(QString, route);
    // Five routes of 2,000 trips of 10 stops each: reading one takes a while.
    const QStringList routes{QStringLiteral("107110"), QStringLiteral("130100"), QStringLiteral("130200"),
                             QStringLiteral("106900"), QStringLiteral("106910")};
    QTemporaryDir folder;
    const auto file = [&](const char* name, const QByteArray& text) {
        return write(QDir(folder.path()).filePath(QString::fromLatin1(name)), text);
    };
    // Just the tables and columns the import needs. The names of all routes are the same, so only
    // the id can tell them apart in a search.
    QByteArray routeRows = "route_id,route_short_name,route_long_name\n";
    QByteArray stops = "stop_id,stop_name,zone_id\n";
    QByteArray trips = "route_id,trip_id\n";
    QByteArray times = "trip_id,arrival_time,departure_time,stop_id,stop_sequence\n";
    for (const QString& id : routes) {
        const QByteArray r = id.toLatin1();
        routeRows += r + ",," + "線" + '\n';
        // The stop names begin with the route's id, as in 130200の0, so the preview and the saved
        // file show which route they were made from.
        for (int k = 0; k < 10; ++k)
            stops += r + "S" + QByteArray::number(k) + ',' + r + "の" + QByteArray::number(k) + ",Z\n";
        // Over the five routes this makes 10,000 trips and 100,000 rows of stop times.
        for (int t = 0; t < 2000; ++t) {
            const QByteArray trip = r + "T" + QByteArray::number(t);
            trips += r + ',' + trip + '\n';
            for (int k = 0; k < 10; ++k)
                times += trip + ",07:00:00,07:00:00," + r + "S" + QByteArray::number(k) + ',' +
                         QByteArray::number(k) + '\n';
        }
    }
    // The single fare rule names no zones, so one price of 200 yen covers all rides and the fares
    // play no part in this test.
    QVERIFY(file("routes.txt", routeRows) && file("stops.txt", stops) && file("trips.txt", trips) &&
            file("stop_times.txt", times) && file("fare_attributes.txt", "fare_id,price\nF,200\n") &&
            file("fare_rules.txt", "fare_id\nF\n"));
    QTemporaryDir saveTo;
    GtfsImportDialog dialog;
    dialog.setFolders(saveTo.path(), saveTo.path());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(dialog.openFeed(folder.path()));
    auto* filter = child<QLineEdit>(dialog, "routeFilter");
    auto* list = child<QTableView>(dialog, "routeList");
    // Keys sent to the window go to the widget with the focus, so the window must be active and
    // the search box focused before the first one.
    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    filter->setFocus();
    QVERIFY(QTest::qWaitFor([&] { return filter->hasFocus(); }));

    // The window system hands each key to whatever has the focus then, also while a route is read.
    int sent = 0;
    QTimer keys;
    keys.setInterval(50);
    connect(&keys, &QTimer::timeout, &dialog, [&] {
        // The timer stops one tick after the last key, so a stopped timer means that all keys have
        // been sent.
        if (sent == typed.size()) {
            keys.stop();
            return;
        }
        // Sent to the window and not to the search box, so a box that lost the focus or was
        // disabled during a load would lose keys. The position moves on before the key is
        // delivered; as events are handled while a route is read, the timer may fire again inside
        // this call, and must then send the next key.
        QTest::keyClick(dialog.windowHandle(), typed.at(sent++).toLatin1());
    });
    keys.start();
    auto* progress = child<QProgressBar>(dialog, "loadProgress");
    // Both conditions are needed: between two keys the bar may be hidden with more to come, and
    // after the last key a route may still be loading.
    QVERIFY(QTest::qWaitFor([&] { return !keys.isActive() && !progress->isVisible(); }, 60000));

    QCOMPARE(filter->text(), typed);
    QVERIFY2(filter->hasFocus(), "the search box keeps the keys");
    QCOMPARE(list->model()->rowCount(), 1);
    // The current row, the selection, the import and the preview are checked one by one, since a
    // load that finishes late could leave one of them at an earlier route.
    const QModelIndex current = list->currentIndex();
    QVERIFY(current.isValid());
    QVERIFY(list->selectionModel()->isRowSelected(current.row()));
    QCOMPARE(list->model()->index(current.row(), 0).data().toString(), route);
    QCOMPARE(dialog.importedRouteId(), route);
    const QAbstractItemModel* preview = child<FareTableView>(dialog, "preview")->model();
    QCOMPARE(preview->index(0, FareTableModel::NameColumn).data().toString(), route + QStringLiteral("の0"));

    // The saved file is checked too: its first stop must belong to the route that was typed.
    QVERIFY(dialog.save());
    const std::vector<StopRecord> saved = loadLikeTheSimulator(dialog.savedRoutePath());
    QVERIFY(!saved.empty());
    QCOMPARE(saved.front().Chimei, route + QStringLiteral("の0"));
}

// A full disk: every file of the route stays as it was, and the status says why.
void TestGtfsImportDialog::fullDiskKeepsTheFiles()
{
    QTemporaryDir folder;
    EditorHooks hooks;
    // Answers yes to overwriting, so that it is the failed write and not a refusal that keeps the
    // old files.
    hooks.confirm = [](QWidget*, const QString&) { return true; };
    GtfsImportDialog dialog(hooks);
    dialog.setFolders(folder.path(), folder.path());
    QVERIFY(dialog.openFeed(sampleFeed()));
    QVERIFY(dialog.selectRoute(kFlatRoute));
    const QString route = QDir(folder.path()).filePath(QStringLiteral("56.hy3"));
    const QString announcements = QDir(folder.path()).filePath(QStringLiteral("56tp.csv"));
    // Written after the route is selected. A 56.hy3 already there at that moment would have moved
    // the number on, and the save would not touch these files.
    QVERIFY(write(route, "kept route"));
    QVERIFY(write(announcements, "kept announcements"));
    bool saved = true;
    {
        // The limit lasts as long as this object. The inner scope lifts it again before the status
        // and the files are checked.
        const FileSizeLimit full;
        QVERIFY(full.isSet());
        saved = dialog.save();
    }
    QVERIFY(!saved);
    const QString status = child<QLabel>(dialog, "status")->text();
    QVERIFY2(status.contains(QStringLiteral("56.hy3")) &&
                 status.contains(QStringLiteral("ファイルの大きさの上限を超えます。")),
             qPrintable(status));
    // Both files must be unchanged, not just the one that failed, or the fares and announcements
    // would no longer match.
    QCOMPARE(readAll(route), QByteArray("kept route"));
    QCOMPARE(readAll(announcements), QByteArray("kept announcements"));
}

// An output that cannot be written is found before any file is written.
void TestGtfsImportDialog::badOutputWritesNothing()
{
    QTemporaryDir folder;
    EditorHooks hooks;
    hooks.confirm = [](QWidget*, const QString&) { return true; };
    GtfsImportDialog dialog(hooks);
    dialog.setFolders(folder.path(), folder.path());
    QVERIFY(dialog.openFeed(sampleFeed()));
    QVERIFY(dialog.selectRoute(kFlatRoute));
    // A folder with the name of the announcement file: it cannot be written as a file, whatever
    // the user answers.
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("56tp.csv")));
    QVERIFY(!dialog.save());
    const QString status = child<QLabel>(dialog, "status")->text();
    QVERIFY2(status.contains(QStringLiteral("56tp.csv")), qPrintable(status));
    // The fares could have been written without trouble, so their absence shows that all outputs
    // are checked before the first write.
    QVERIFY(!QFileInfo::exists(QDir(folder.path()).filePath(QStringLiteral("56.hy3"))));
}

// Supplies main with a QApplication, which the widgets need. The test bodies further down may
// follow it, because the class already declares them.
QTEST_MAIN(TestGtfsImportDialog)
#include "tst_gtfsimportdialog.moc"

void TestGtfsImportDialog::routeNumberFollowsTheRouteAndTheFolder()
{
    QTemporaryDir fares;
    GtfsImportDialog dialog;
    dialog.setFolders(fares.path(), fares.path());
    QVERIFY(dialog.openFeed(sampleFeed()));
    auto* number = child<QSpinBox>(dialog, "routeNumber");
    auto* note = child<QLabel>(dialog, "routeNumberNote");
    QVERIFY(dialog.selectRoute(kFlatRoute));
    QCOMPARE(number->value(), 56);
    QVERIFY(dialog.selectRoute(kDistanceRoute));
    QCOMPARE(number->value(), 57);
    // The note names the route's name as the source, so the user can see why this number was
    // suggested.
    QVERIFY2(note->text().contains(QStringLiteral("川57")), qPrintable(note->text()));

    // A number taken in the fare folder gives way to the next free one, and the note says so.
    for (const char* taken : {"56.hy3", "57.hy3"})
        QVERIFY(write(QDir(fares.path()).filePath(QString::fromLatin1(taken)), QByteArray("\0\0", 2)));
    // The number is chosen when a route is selected, so the route is selected again for the new
    // files to count. 56 and 57 are both taken, which leaves 58.
    QVERIFY(dialog.selectRoute(kFlatRoute));
    QCOMPARE(number->value(), 58);
    QVERIFY2(note->text().contains(QStringLiteral("空いている番号 58")), qPrintable(note->text()));
}

void TestGtfsImportDialog::savesTheTripsTimes()
{
    QTemporaryDir fares;
    QTemporaryDir announcements;
    EditorHooks hooks;
    // The route is saved twice in this test, so the second save has to be allowed to overwrite the
    // first.
    hooks.confirm = [](QWidget*, const QString&) { return true; };
    GtfsImportDialog dialog(hooks);
    dialog.setFolders(fares.path(), announcements.path());
    QVERIFY(dialog.openFeed(sampleFeed()));
    QVERIFY(dialog.selectRoute(kDistanceRoute));
    const QString timetable = QDir(fares.path()).filePath(QStringLiteral("57dia.csv"));
    QVERIFY(dialog.save());
    // Without the tick no times are written, which is why the file may not exist yet.
    QVERIFY(!QFileInfo::exists(timetable));
    // The preview's 着 and 発 show the times that will be saved, once they are ticked.
    auto* preview = child<FareTableView>(dialog, "preview");
    const auto& times = static_cast<const FareTableModel*>(preview->model())->times();
    QVERIFY(std::all_of(times.begin(), times.end(), [](const StopTimes& t) { return t == StopTimes{}; }));
    child<QCheckBox>(dialog, "withTimetable")->setChecked(true);
    const auto& ticked = static_cast<const FareTableModel*>(preview->model())->times();
    QCOMPARE(ticked.size(), std::size_t(21));
    // 06:27 in seconds after midnight: 21,600 + 1,620 = 23,220.
    QCOMPARE(ticked[0].arrival, std::optional<int>(6 * 3600 + 27 * 60));
    QVERIFY(dialog.save());
    // Read back with the timetable's own parser, so the saved first arrival can be compared with
    // the 06:27 of the preview.
    const TimetableFile::Parsed parsed = TimetableFile::parse(readAll(timetable));
    QVERIFY2(parsed.error.isEmpty(), qPrintable(parsed.error));
    // Every trip of the route with its service days.
    QCOMPARE(parsed.version, 2);
    QCOMPARE(parsed.trips.size(), 3);
    QCOMPARE(parsed.trips[1].weekdays, uint8_t(0x1F));
    QCOMPARE(parsed.trips.first().timetable.stops.size(), 21);
    QCOMPARE(parsed.trips.first().timetable.stops.first().arrival, 6 * 3600 + 27 * 60);
}

void TestGtfsImportDialog::returnInTheFeedFieldLoadsOnly()
{
    int asked = 0;
    EditorHooks hooks;
    // Counts how often the dialog asks for a file. An empty path is returned, as when the user
    // cancels.
    hooks.openPath = [&](QWidget*, const QString&, const QString&) {
        ++asked;
        return QString();
    };
    GtfsImportDialog dialog(hooks);
    dialog.show();
    auto* feed = child<QLineEdit>(dialog, "feedPath");
    feed->setText(sampleFeed());
    feed->setFocus();
    // In a Qt dialog, Return can also press a default button. Here it must only load the typed
    // path: it may neither ask for a file nor close the dialog.
    QTest::keyClick(feed, Qt::Key_Return);
    QCOMPARE(asked, 0);
    QCOMPARE(child<QTableView>(dialog, "routeList")->model()->rowCount(), 2);
    QVERIFY(dialog.isVisible());
}

void TestGtfsImportDialog::feedsLoadAsideAndCanBeCancelled()
{
    // A feed folder of 20,000 trips of 10 stops, about 7 MB of stop times.
    QTemporaryDir folder;
    const auto file = [&](const char* name, const QByteArray& text) {
        return write(QDir(folder.path()).filePath(QString::fromLatin1(name)), text);
    };
    QByteArray trips = "route_id,trip_id\n";
    QByteArray times = "trip_id,arrival_time,departure_time,stop_id,stop_sequence\n";
    for (int t = 0; t < 20000; ++t) {
        const QByteArray trip = "T" + QByteArray::number(t);
        // Odd trips go to R1 and even ones to R2, so each route gets 10,000.
        trips += (t % 2 ? "R1," : "R2,") + trip + '\n';
        for (int k = 0; k < 10; ++k)
            times +=
                trip + ",07:00:00,07:00:00,S" + QByteArray::number(k) + ',' + QByteArray::number(k) + '\n';
    }
    QByteArray stops = "stop_id,stop_name,zone_id\n";
    for (int k = 0; k < 10; ++k)
        stops += "S" + QByteArray::number(k) + ",停留所" + QByteArray::number(k) + ",Z\n";
    QVERIFY(file("stops.txt", stops) && file("trips.txt", trips) && file("stop_times.txt", times) &&
            file("routes.txt", "route_id,route_short_name\nR1,1\nR2,2\n") &&
            file("fare_attributes.txt", "fare_id,price\nF,200\n") && file("fare_rules.txt", "fare_id\nF\n"));

    GtfsImportDialog dialog;
    dialog.show();
    auto* progress = child<QProgressBar>(dialog, "loadProgress");
    auto* cancel = child<QPushButton>(dialog, "loadCancel");
    int ticks = 0;
    bool shown = false;
    QTimer tick;
    // The timer can fire only if openFeed handles events while it works, since the test itself
    // does not return to the event loop before the checks. shown keeps its value once set, as the
    // bar is hidden again at the end.
    connect(&tick, &QTimer::timeout, &dialog, [&] {
        ++ticks;
        shown = shown || (progress->isVisible() && cancel->isVisible());
    });
    tick.start(5);
    QVERIFY(dialog.openFeed(folder.path()));
    QVERIFY2(ticks > 0, "the window's events were not handled while the feed loaded");
    QVERIFY(shown);
    QVERIFY(!progress->isVisible());
    QCOMPARE(child<QTableView>(dialog, "routeList")->model()->rowCount(), 2);

    // Queued before the load begins, so it runs as soon as openFeed first handles events, and the
    // click lands in the middle of the load.
    QTimer::singleShot(0, cancel, [cancel] { QTest::mouseClick(cancel, Qt::LeftButton); });
    QVERIFY(!dialog.openFeed(folder.path()));
    QCOMPARE(child<QLabel>(dialog, "status")->text(), QStringLiteral("フィードの読み込みをやめました。"));
    // The two routes of the load before are gone as well: a cancelled load leaves an empty list,
    // like a failed one.
    QCOMPARE(child<QTableView>(dialog, "routeList")->model()->rowCount(), 0);
    QVERIFY(dialog.isVisible());
}

void TestGtfsImportDialog::faresChosenByTheRideAreMarked()
{
    // Zones A B C B: zone A to zone B is ridden 1-2 and 1-4, and has two prices.
    QTemporaryDir folder;
    // F150 names no zones and fits any ride, while F200 and F100 both claim the ride from A to B.
    const QHash<QString, QByteArray> files{
        {QStringLiteral("stops.txt"), "stop_id,stop_name,zone_id\nP1,一,A\nP2,二,B\nP3,三,C\nP4,四,B\n"},
        {QStringLiteral("routes.txt"), "route_id,route_short_name\nR,1\n"},
        {QStringLiteral("trips.txt"), "route_id,trip_id\nR,T\n"},
        {QStringLiteral("stop_times.txt"), "trip_id,stop_id,stop_sequence\nT,P1,1\nT,P2,2\nT,P3,3\nT,P4,4\n"},
        {QStringLiteral("fare_attributes.txt"), "fare_id,price\nF100,100\nF150,150\nF200,200\n"},
        {QStringLiteral("fare_rules.txt"), "fare_id,origin_id,destination_id\nF150,,\nF200,A,B\nF100,A,B\n"}};
    for (auto it = files.begin(); it != files.end(); ++it)
        QVERIFY(write(QDir(folder.path()).filePath(it.key()), it.value()));
    GtfsImportDialog dialog;
    // No route is selected here; opening the feed is enough to fill the preview with its one
    // route.
    QVERIFY(dialog.openFeed(folder.path()));
    const QAbstractItemModel* preview = child<FareTableView>(dialog, "preview")->model();
    // Takes the row from 0 and the ticket number from 1, so marked(3, 1) asks about the ride from
    // the first stop to the fourth. A valid background is the mark.
    const auto marked = [&](int row, int ticket) {
        return preview->index(row, FareTableModel::FirstFareColumn + ticket - 1)
            .data(Qt::BackgroundRole)
            .isValid();
    };
    // Both rides go from zone A to zone B; the shorter one, 1-2, gets the lower price and the
    // longer one, 1-4, the higher.
    QCOMPARE(preview->index(1, FareTableModel::FirstFareColumn).data().toInt(), 100);
    QCOMPARE(preview->index(3, FareTableModel::FirstFareColumn).data().toInt(), 200);
    QVERIFY(marked(1, 1));
    QVERIFY(marked(3, 1));
    // From stop 2 to stop 4 is B to B and from stop 1 to stop 3 is A to C. Only F150 fits these,
    // so there was no choice to point out.
    QVERIFY(!marked(3, 2));
    QVERIFY(!marked(2, 1));
    // The mark alone would not tell the user why, so a marked cell also needs a tooltip.
    QVERIFY(!preview->index(3, FareTableModel::FirstFareColumn).data(Qt::ToolTipRole).toString().isEmpty());
}

void TestGtfsImportDialog::searchKeepsTheIdAndCountsInView()
{
    // Route names as long as real feeds have them.
    QTemporaryDir folder;
    const QString longName =
        QStringLiteral("川崎駅西口から市役所前・新川通・小田栄・浜町三丁目を経て大師駅前まで行く系統");
    // R3 has the name of R2 with の二 added, so the searches below leave one long name, then two,
    // then all three routes with the short one.
    const QHash<QString, QByteArray> files{
        {QStringLiteral("stops.txt"), "stop_id,stop_name\nP1,一\nP2,二\n"},
        {QStringLiteral("routes.txt"), "route_id,route_short_name,route_long_name\nR1,1,短い\nR2,2," +
                                           longName.toUtf8() + "\nR3,3," + longName.toUtf8() + "の二\n"},
        {QStringLiteral("trips.txt"), "route_id,trip_id\nR1,T1\nR2,T2\nR3,T3\n"},
        {QStringLiteral("stop_times.txt"),
         "trip_id,stop_id,stop_sequence\nT1,P1,1\nT1,P2,2\nT2,P1,1\nT2,P2,2\n"
         "T3,P1,1\nT3,P2,2\n"},
        {QStringLiteral("fare_attributes.txt"), "fare_id,price\nF,200\n"},
        {QStringLiteral("fare_rules.txt"), "fare_id\nF\n"}};
    for (auto it = files.begin(); it != files.end(); ++it)
        QVERIFY(write(QDir(folder.path()).filePath(it.key()), it.value()));
    GtfsImportDialog dialog;
    // A fixed size that the long name cannot fit into beside the other columns, so the table has
    // to decide which column gives way.
    dialog.resize(900, 600);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(dialog.openFeed(folder.path()));
    auto* list = child<QTableView>(dialog, "routeList");
    auto* filter = child<QLineEdit>(dialog, "routeFilter");
    for (const QString& search : {QStringLiteral("の二"), QStringLiteral("系統"), QString()}) {
        filter->setText(search);
        // Lets pending layout and column changes happen before the cells are measured.
        QCoreApplication::processEvents();
        QVERIFY(list->model()->rowCount() > 0);
        // Column 1, the name, is left out because it may be cut short. The id and the two counts
        // must lie wholly within the view after every search.
        for (int column : {0, 2, 3}) {
            const QRect cell = list->visualRect(list->model()->index(0, column));
            QVERIFY2(list->viewport()->rect().contains(cell),
                     qPrintable(QStringLiteral("column %1 after \"%2\"").arg(column).arg(search)));
        }
    }
}

void TestGtfsImportDialog::everyRouteIsSavedAsideAndCanBeCancelled()
{
    QTemporaryDir feed;
    const QHash<QString, QByteArray> files = OperatorFeed::files();
    for (auto it = files.begin(); it != files.end(); ++it)
        QVERIFY(write(QDir(feed.path()).filePath(it.key()), it.value()));
    QTemporaryDir fares;
    QTemporaryDir announcements;
    // One number is taken by a file of the user's, which saving all routes has to step around.
    QVERIFY(write(QDir(fares.path()).filePath(QStringLiteral("1.hy3")), "mine"));

    GtfsImportDialog dialog;
    dialog.show();
    auto* saveAll = child<QPushButton>(dialog, "saveAll");
    QVERIFY(!saveAll->isEnabled());
    QVERIFY(dialog.openFeed(feed.path()));
    QVERIFY(saveAll->isEnabled());
    QVERIFY(!dialog.saveAllRoutes()); // no folders yet
    QCOMPARE(child<QLabel>(dialog, "status")->text(), QStringLiteral("保存先のフォルダーを選んでください。"));

    dialog.setFolders(fares.path(), announcements.path());
    auto* progress = child<QProgressBar>(dialog, "loadProgress");
    auto* cancel = child<QPushButton>(dialog, "loadCancel");
    bool shown = false;
    QTimer tick;
    // Besides the bar and the cancel button, the save button must be off during the run, so that a
    // second run cannot be started inside the first.
    connect(&tick, &QTimer::timeout, &dialog, [&] {
        shown = shown || (progress->isVisible() && cancel->isVisible() && !saveAll->isEnabled());
    });
    tick.start(5);
    QTest::mouseClick(saveAll, Qt::LeftButton);
    // The click returns only when all routes are done, because the work handles events itself.
    // That is why the result can be checked straight away.
    QVERIFY(shown);
    QVERIFY(!progress->isVisible());
    const Gtfs::AllRoutesReport& report = dialog.allRoutesReport();
    // One route cannot be imported: R40, whose trip has fewer than two stops. The other 73 must be
    // saved regardless.
    QCOMPARE(report.savedCount(), OperatorFeed::RouteCount - 1);
    QCOMPARE(report.routes[0].number, 4); // 1.hy3 was there already, 2 and 3 are of other routes
    QCOMPARE(report.routes[1].number, 2);
    QCOMPARE(readAll(QDir(fares.path()).filePath(QStringLiteral("1.hy3"))), QByteArray("mine"));
    QVERIFY(QFileInfo::exists(QDir(announcements.path()).filePath(QStringLiteral("20tp.csv"))));
    QVERIFY(QFileInfo::exists(QDir(fares.path()).filePath(QStringLiteral("routes.csv"))));
    QCOMPARE(
        child<QLabel>(dialog, "status")->text(),
        QStringLiteral("73 系統を保存しました（系統の一覧は routes.csv）。 1 系統は取り込めませんでした。"));

    // The report: each route with warnings under its heading, in the editor's words.
    QStringList shownLines;
    auto* warnings = child<QListWidget>(dialog, "warnings");
    for (int row = 0; row < warnings->count(); ++row)
        shownLines << warnings->item(row)->text();
    const qsizetype loop = shownLines.indexOf(QStringLiteral("系統 R20（20系統） → 20.hy3"));
    // Checked before the line after the heading is read, since a heading that is not found gives
    // -1.
    QVERIFY2(loop >= 0, qPrintable(shownLines.join(u'\n')));
    QVERIFY2(shownLines[loop + 1].startsWith(QStringLiteral(
                 "    fare_rules.txt: ゾーン「AR20」からゾーン「BR20」への運賃が複数あります")),
             qPrintable(shownLines[loop + 1]));
    QVERIFY(shownLines.contains(
        QStringLiteral("系統 R40（40系統）は取り込めません: 便「R40_T1」の停留所が 2 つ未満です")));

    // Cancelled: what was saved stays, and is listed.
    QTemporaryDir again;
    // A fresh folder, so the second run starts without numbers already taken.
    dialog.setFolders(again.path(), again.path());
    QTimer::singleShot(0, cancel, [cancel] { QTest::mouseClick(cancel, Qt::LeftButton); });
    QVERIFY(!dialog.saveAllRoutes());
    QVERIFY(dialog.allRoutesReport().cancelled);
    // Fewer than a full run saves, which shows that the click stopped the work before its end.
    QVERIFY(dialog.allRoutesReport().savedCount() < OperatorFeed::RouteCount - 1);
    QVERIFY(child<QLabel>(dialog, "status")->text().startsWith(QStringLiteral("途中でやめました。")));
    QVERIFY(dialog.isVisible());
}

void TestGtfsImportDialog::faresFromHereToThereInTheEditor()
{
    QTemporaryDir fares;
    GtfsImportDialog dialog;
    dialog.setFolders(fares.path(), fares.path());
    QVERIFY(dialog.openFeed(sampleFeed()));
    // Saves the sample routes as 56 and 57 together with their rule files, which the fare answer
    // quotes below.
    QVERIFY(dialog.saveAllRoutes());

    EditorWindow window;
    window.show();
    QVERIFY(window.openFile(QDir(fares.path()).filePath(QStringLiteral("57.hy3"))));
    auto* from = child<QLineEdit>(window, "fareFrom");
    auto* to = child<QLineEdit>(window, "fareTo");
    auto* answer = child<QLabel>(window, "fareAnswer");

    // Completion by any part of a name.
    from->completer()->setCompletionPrefix(QStringLiteral("矢向"));
    QCOMPARE(from->completer()->completionCount(), 3);
    QCOMPARE(from->completer()->currentCompletion(), QStringLiteral("矢向南町１番のりば"));
    from->completer()->setCompletionPrefix(QStringLiteral("川崎"));
    // 川崎駅西口 is both the first and the last stop, yet it is offered once.
    QCOMPARE(from->completer()->completionCount(), 1); // each name once

    from->setText(QStringLiteral("川崎駅西口"));
    // With only one end given there is no ride to answer for.
    QVERIFY(answer->text().isEmpty());
    // The same name at both ends is read as the ride from stop 1 to stop 21, since the destination
    // is looked for after the boarding stop.
    to->setText(QStringLiteral("川崎駅西口")); // the first and the last stop share the name
    QCOMPARE(answer->text(),
             QStringLiteral("1 → 21（整理券 1）　運賃 280 円　小児 140 円  fare_rules.txt 22 行目 "
                            "fare_id FA_280（280 円） route_id 21000-0 origin_id 1510-59 "
                            "destination_id 1510-01"));
    // Half of 280 is 140 whatever the rounding, so this answer stays the same; the chosen unit
    // counts in the last check of the test.
    child<QComboBox>(window, "fareChildUnit")->setCurrentIndex(2); // 1 yen
    QVERIFY2(answer->text().contains(QStringLiteral("小児 140 円")), qPrintable(answer->text()));

    // An edited fare is the board's; the rule says it was changed.
    window.model()->setData(window.model()->index(20, FareTableModel::FirstFareColumn), 300);
    QVERIFY2(answer->text().contains(QStringLiteral("運賃 300 円　小児 150 円")), qPrintable(answer->text()));
    QVERIFY2(answer->text().endsWith(QStringLiteral("（取り込んだ後に 300 円に変えられています）")),
             qPrintable(answer->text()));

    // Both names are on the route, but the answer counts only stops after number 17, because a
    // ride goes forward.
    window.fareLookup()->setStops(QStringLiteral("矢向駅前２番のりば"), QStringLiteral("南幸町１番のりば"));
    QCOMPARE(answer->text(), QStringLiteral("停留所 17 より後に「南幸町１番のりば」はありません"));

    // A route that was not imported: the fares only.
    QVERIFY(QFile::remove(QDir(fares.path()).filePath(QStringLiteral("56rules.csv"))));
    QVERIFY(window.openFile(QDir(fares.path()).filePath(QStringLiteral("56.hy3"))));
    // The stops can be given by number as well as by name.
    window.fareLookup()->setStops(QStringLiteral("1"), QStringLiteral("3"));
    // Half of 210 is 105, which is no multiple of 10, so the result shows that the 1 yen unit was
    // kept when another file was opened.
    QCOMPARE(answer->text(),
             QStringLiteral("1 → 3（整理券 1）　運賃 210 円　小児 105 円")); // still by 1 yen
}
