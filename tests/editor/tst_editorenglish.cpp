/*
 * Installs the English catalog once for the process, then opens the editor's window, message
 * boxes, import dialog and help and checks what they show. The widget tests share one path:
 * shownTexts gathers the strings of a widget tree, japaneseTexts takes the route data out of each
 * and joins what is still Japanese, and an empty result passes. A message box blocks the call that
 * opens it, so messageBoxTexts reads it from a timer while that call is still running. The
 * readers' messages need no widget and are compared whole. initTestCase has to run first, since
 * the later tests rely on the language and the config folder it sets.
 */
#include "fakeeditorhooks.h"
#include "japanesetext.h"
#include "routefixture.h"

#include "editor/editorwindow.h"
#include "editor/faretablemodel.h"
#include "editor/gtfsimportdialog.h"
#include "editor/qteditorhooks.h"

#include "core/routecsv.h"
#include "core/timetable.h"
#include "gtfs/gtfsimport.h"
#include "help/helpwindow.h"
#include "platform/uilanguage.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include <functional>

// The editor in English: what it shows in its windows, menus and messages is English, except the
// route data and the board's own look in the stop preview.
namespace {

// The macro has to expand to a string literal, since QStringLiteral takes no variable.
const QString kSampleFeed = QStringLiteral(EDITOR_SAMPLE_FEED);

// The text with the route data in it taken out, when Japanese is left; else empty.
QString leftJapanese(QString text, const QStringList& data)
{
    // An item is removed wherever it stands in the text, inside a longer label too: with 市役所前 as
    // data, "市役所前 (3)" leaves " (3)", which passes.
    for (const QString& item : data)
        if (!item.isEmpty())
            text.remove(item);
    // Messages name the data they are about in quotes.
    static const QRegularExpression quoted(QStringLiteral("\"[^\"]*\""));
    // Takes out quoted text whether or not it is in the data. Only straight quotes match, so text
    // between 「 and 」 stays in and is still judged.
    text.remove(quoted);
    return hasJapanese(text) ? text : QString();
}

void addActionTexts(QStringList* texts, const QList<QAction*>& actions)
{
    // Qt makes an action's tooltip and icon text from its text when they are not set, so the same
    // words may be added several times. The callers only search the list, so repeats do not
    // matter.
    for (const QAction* action : actions)
        *texts << action->text() << action->toolTip() << action->statusTip() << action->iconText();
}

// What a user reads in the widget and everything in it: captions, labels, buttons, fields' hints,
// tooltips, menus and their actions, the headers of tables, the lines of lists and choices.
QStringList shownTexts(QWidget* top)
{
    QStringList all;
    // findChildren goes down the whole tree but leaves out the widget it starts from, hence the
    // prepend. Hidden widgets are found as well, so a text counts even when it is not on screen at
    // the moment.
    QList<QWidget*> widgets = top->findChildren<QWidget*>();
    widgets.prepend(top);
    for (QWidget* widget : widgets) {
        // Kept apart from the full list so that the preview's exception further down blanks only
        // the texts of this one widget.
        QStringList texts;
        texts << widget->windowTitle() << widget->toolTip() << widget->statusTip() << widget->whatsThis();
        addActionTexts(&texts, widget->actions());
        if (auto* label = qobject_cast<QLabel*>(widget))
            texts << label->text();
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            texts << button->text();
        if (auto* box = qobject_cast<QGroupBox*>(widget))
            texts << box->title();
        if (auto* edit = qobject_cast<QLineEdit*>(widget))
            texts << edit->placeholderText();
        if (auto* menu = qobject_cast<QMenu*>(widget))
            texts << menu->title();
        if (auto* status = qobject_cast<QStatusBar*>(widget))
            texts << status->currentMessage();
        if (auto* list = qobject_cast<QListWidget*>(widget))
            for (int k = 0; k < list->count(); ++k)
                texts << list->item(k)->text();
        if (auto* choice = qobject_cast<QComboBox*>(widget))
            for (int k = 0; k < choice->count(); ++k)
                texts << choice->itemText(k);
        // A view may have no model yet. Columns are counted in the model, so the header of a
        // column hidden in the view is read too.
        if (auto* view = qobject_cast<QAbstractItemView*>(widget); view && view->model())
            for (int column = 0; column < view->model()->columnCount(); ++column)
                texts << view->model()->headerData(column, Qt::Horizontal).toString();
        // The preview shows the board's own look: its caption and its ticket numbers in full-width digits.
        if (widget->objectName() == QLatin1String("stopPreview") ||
            (widget->parent() && widget->parent()->objectName() == QLatin1String("stopPreview"))) {
            // Anchored at both ends, so only a text that is nothing but the caption or full-width
            // digits is blanked: "１２" goes, while "整理券番号" stays and is reported. The exception
            // reaches the preview and its direct children, no deeper.
            static const QRegularExpression boardLook(QStringLiteral("^(整理券|[０-９]+)$"));
            texts.replaceInStrings(boardLook, QString());
        }
        all << texts;
    }
    return all;
}

// The texts with Japanese left once the route data is taken out, joined for a failure's message.
QString japaneseTexts(const QStringList& texts, const QStringList& data)
{
    QStringList japanese;
    // Reports what is left of a text and not the whole of it, so a failure points at the
    // untranslated words.
    for (const QString& text : texts)
        if (const QString left = leftJapanese(text, data); !left.isEmpty())
            japanese << left;
    return japanese.join(QStringLiteral(" | "));
}

// The texts of the message box that trigger opens, answered with Escape.
QStringList messageBoxTexts(const std::function<void()>& trigger)
{
    QStringList texts;
    QTimer watch;
    // The box runs its own event loop inside trigger, and this timer fires in that loop. A tick
    // that finds no modal message box does nothing and waits for the next. If trigger returns
    // without a tick having met a box, the result is an empty list.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        // Stopped before the key is sent, so that a later tick cannot read a box a second time or
        // answer another one.
        watch.stop();
        texts = shownTexts(box);
        // Added as entries of their own, because messageBoxes looks for the question as a whole
        // entry of the list.
        texts << box->text() << box->informativeText();
        // Closing the box ends its event loop, which lets trigger return and this function with
        // it.
        QTest::keyClick(box, Qt::Key_Escape);
    });
    // Has to start before trigger, which does not come back until the box is closed.
    watch.start(20);
    trigger();
    return texts;
}

} // namespace

class TestEditorEnglish : public QObject
{
    Q_OBJECT

  private Q_SLOTS:
    void initTestCase();
    void mainWindowAndMenus();
    void messageBoxes();
    void importDialog();
    void readersMessagesInEnglish_data();
    void readersMessagesInEnglish();
    void helpOpensInEnglish();

  private:
    QTemporaryDir m_dir;
};

void TestEditorEnglish::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Set before any window is made, so that settings looked up through this variable are found
    // inside m_dir and not in the user's own config folder.
    qputenv("XDG_CONFIG_HOME", m_dir.filePath(QStringLiteral("config")).toLocal8Bit());
    // Comes before the first widget: a text that has already been translated into a string does
    // not change when a catalog is installed later.
    QVERIFY2(UiLanguage::install(*QCoreApplication::instance(), QStringLiteral("en")), "the English catalog");
}

void TestEditorEnglish::mainWindowAndMenus()
{
    const std::vector<StopRecord> stops = makeStops(15, distanceFare);
    const QString path = m_dir.filePath(QStringLiteral("12.hy3"));
    QVERIFY(writeBytes(path, RouteFile::write(stops)));
    FakeEditorHooks hooks;
    EditorWindow window(hooks);
    window.show();
    QVERIFY(window.openFile(path));
    // The names come from the records written to the file. The stop inserted below brings no name
    // of its own to leave out.
    QStringList names;
    for (const StopRecord& stop : stops)
        names << stop.Chimei;

    // An edit gives the undo action its command's name; a refused one its message at the cell.
    window.insertStop();
    FareTableModel* model = window.model();
    // 40000 is above 32767, the highest fare a cell takes, so the model refuses it and the message
    // appears.
    model->setData(model->index(2, FareTableModel::FirstFareColumn), QStringLiteral("40000"));
    QTRY_VERIFY(window.findChild<QLabel*>(QStringLiteral("cellMessage"))->isVisible());
    // Gathered only once the message is visible, so that its text is among those checked.
    const QStringList texts = shownTexts(&window);
    QVERIFY2(japaneseTexts(texts, names).isEmpty(), qPrintable(japaneseTexts(texts, names)));
    QVERIFY2(texts.contains(QStringLiteral("Undo Insert Stops")), qPrintable(texts.join(u'|')));
    // contains compares whole entries, so the menu's title is given with the ampersand of its
    // mnemonic.
    QVERIFY2(texts.contains(QStringLiteral("&File")), qPrintable(texts.join(u'|')));
    QVERIFY(window.windowTitle().startsWith(QStringLiteral("Nubara Route Editor - 12.hy3")));
}

void TestEditorEnglish::messageBoxes()
{
    // The boxes themselves: Qt's, as the editor asks them.
    QtEditorHooks hooks;
    EditorWindow window(hooks);
    window.show();
    const QString bad = m_dir.filePath(QStringLiteral("bad.hy3"));
    // The length is passed because the second byte is zero and would end a plain C string. The two
    // bytes are the stop count, low byte first: 5 stops are announced and no record follows.
    QVERIFY(writeBytes(bad, QByteArray("\x05\x00", 2)));
    const QStringList refusal = messageBoxTexts([&] { window.openFile(bad); });
    QVERIFY2(refusal.join(u' ').contains(QStringLiteral("ends inside stop")), qPrintable(refusal.join(u'|')));
    QVERIFY2(japaneseTexts(refusal, {}).isEmpty(), qPrintable(japaneseTexts(refusal, {})));

    // Makes the window modified; without a change maySetAside would have nothing to ask about.
    window.insertStop();
    const QStringList question = messageBoxTexts([&] { window.maySetAside(); });
    QVERIFY2(question.contains(QStringLiteral("Save your changes?")), qPrintable(question.join(u'|')));
    QVERIFY2(japaneseTexts(question, {}).isEmpty(), qPrintable(japaneseTexts(question, {})));
}

void TestEditorEnglish::importDialog()
{
    QString error;
    // The feed is read here apart from the dialog, to learn the route names, trip ids and
    // headsigns that may rightly be Japanese.
    const std::optional<Gtfs::Feed> feed = Gtfs::Feed::open(kSampleFeed, &error);
    QVERIFY2(feed, qPrintable(error));
    QStringList data;
    for (const Gtfs::RouteSummary& route : feed->routes()) {
        data << route.name;
        for (const Gtfs::TripSummary& trip : feed->trips(route.routeId))
            data << trip.tripId << trip.headsign;
    }

    FakeEditorHooks hooks;
    GtfsImportDialog dialog(hooks);
    // The second folder is never created, which is what makes save fail below.
    dialog.setFolders(m_dir.path(), m_dir.filePath(QStringLiteral("missing")));
    dialog.show();
    QVERIFY(dialog.openFeed(kSampleFeed));
    // The flat-fare route has warnings; saving into a missing folder is refused.
    QVERIFY(dialog.selectRoute(QStringLiteral("25000-1")));
    // Without a warning on show the check would say nothing about the language of warnings.
    QVERIFY(!dialog.imported().warnings.isEmpty());
    QVERIFY(!dialog.save());
    // The stop names are known only after selectRoute has imported the route.
    for (const StopRecord& stop : dialog.imported().stops)
        data << stop.Chimei;
    const QStringList texts = shownTexts(&dialog);
    QVERIFY2(japaneseTexts(texts, data).isEmpty(), qPrintable(japaneseTexts(texts, data)));
    QVERIFY2(texts.contains(QStringLiteral("Import from GTFS-JP - Nubara Route Editor")),
             qPrintable(texts.join(u'|')));
}

// The readers' messages, made in the editor's process, are in its language.
void TestEditorEnglish::readersMessagesInEnglish_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("english");
    QTest::newRow("route csv quote") << RouteCsv::parse("a,1\n\"b,2\n").error
                                     << QStringLiteral("line 2: a quoted field is not closed");
    QTest::newRow("route csv field")
        << RouteCsv::parse("a,x\n").error
        << QStringLiteral("line 1: field 2 (\"x\") is no whole number from -32768 to 32767");
    QTest::newRow("timetable row") << TimetableFile::parse("3,07:00:00,07:00:00\n2,07:01:00,07:01:00\n").error
                                   << QStringLiteral("line 2: the row 2 does not follow the row 3");
    QTest::newRow("timetable time") << TimetableFile::parse("1,7h,07:00:00\n").error
                                    << QStringLiteral("line 1: the time \"7h\" is not HH:MM:SS");
    QString feedError;
    // The stop id S1 is there twice, yet the absent routes.txt is what gets reported.
    Gtfs::Feed::fromFiles({{QStringLiteral("stops.txt"), "stop_id\nS1\nS1\n"}}, &feedError);
    QTest::newRow("feed") << feedError << QStringLiteral("routes.txt: missing from the feed");
}

void TestEditorEnglish::readersMessagesInEnglish()
{
    QFETCH(QString, message);
    QFETCH(QString, english);
    QCOMPARE(message, english);
}

void TestEditorEnglish::helpOpensInEnglish()
{
    FakeEditorHooks hooks;
    EditorWindow window(hooks);
    window.show();
    window.action(QStringLiteral("help"))->trigger();
    HelpWindow* help = nullptr;
    // The help is a window of its own and no child of the editor's, so it is looked for among the
    // application's top-level widgets.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<HelpWindow*>(top))
            help = found;
    QVERIFY(help);
    QCOMPARE(help->browser()->source(), HelpWindow::pageUrl(QStringLiteral("en")));
}

// Makes the QApplication that the widgets need before any test runs.
QTEST_MAIN(TestEditorEnglish)
#include "tst_editorenglish.moc"
