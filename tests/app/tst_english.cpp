// The program started with --lang en on a desktop with a window manager (openbox on Xvfb): every
// window it opens, its menus, dialogs and message boxes read in English. Japanese is allowed only in
// what the bus itself shows, the board's own look and the route's data (see boardLookOrData).
//
// With NUBARA_SHOTS set to a folder, the test also leaves there the pictures of the English interface
// for the documentation: board-console-en.png (the board and the console), board-menu-en.png and
// help-window-en.png.
#include "desktopsession.h"
#include "fakeprogrampolicy.h"
#include "findcontrol.h"
#include "japanesetext.h"

#include "app/commandline.h"
#include "app/program.h"

#include "board/form1.h"
#include "controls/japanesefaces.h"
#include "help/helpwindow.h"
#include "panel/frmctl.h"
#include "platform/uilanguage.h"
#include "settings/frmoption.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

// The board's own look stays Japanese in every language: the ticket-number labels and the stop
// request lamp ("つぎ とまります") are the QLabels on Form1 (the stop-name display and the fare
// cells paint their texts). The route's data stays as it is too: the run's announcement line quotes
// the announcement.
bool boardLookOrData(const QWidget* widget)
{
    if (qobject_cast<const QLabel*>(widget) && qobject_cast<const Form1*>(widget->parentWidget()))
        return true;
    return widget->objectName() == QLatin1String("lblTapeLine");
}

// The options' list of label schemes (Combo2) quotes the first label's words as the board shows them.
bool quotesBoardWords(const QString& where)
{
    return where.startsWith(QLatin1String("frmOption")) && where.endsWith(QLatin1String("QComboBox#Combo2"));
}

QString nameOf(const QObject* object)
{
    const QString name = object->objectName();
    return QString::fromLatin1(object->metaObject()->className()) +
           (name.isEmpty() ? QString() : QLatin1Char('#') + name);
}

QString pathOf(const QWidget* widget)
{
    QStringList parts;
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        parts.prepend(nameOf(w));
        if (w->isWindow())
            break;
    }
    return parts.join(QStringLiteral(" > "));
}

// Every text a user reads in the windows walked: where it is and what it says, when it is Japanese.
class Untranslated
{
  public:
    void window(QWidget* top)
    {
        check(pathOf(top), "title", top->windowTitle());
        widget(top);
        for (QWidget* child : top->findChildren<QWidget*>())
            if (child->window() == top)
                widget(child);
    }

    void menu(const QMenu* menu, const QString& where)
    {
        check(where, "menu title", menu->title());
        for (const QAction* action : menu->actions()) {
            check(where, "action", action->text());
            check(where, "action tooltip", action->toolTip());
            check(where, "action status tip", action->statusTip());
            if (action->menu())
                this->menu(action->menu(), where + QStringLiteral(" > ") + action->text());
        }
    }

    QStringList found() const { return m_found; }

  private:
    void check(const QString& where, const char* what, const QString& text)
    {
        // English may quote the dot strip's "次は" and its "は".
        QString rest = text;
        rest.remove(QStringLiteral("\"次は\"")).remove(QStringLiteral("\"は\""));
        if (quotesBoardWords(where))
            rest.remove(QRegularExpression(QStringLiteral("「[^」]*」")));
        if (!hasJapanese(rest))
            return;
        // The language menu names each language in its own words.
        for (const QString& language : UiLanguage::available())
            if (text == UiLanguage::nativeName(language))
                return;
        QString shown = text;
        shown.replace(QLatin1Char('\n'), QStringLiteral(" / "));
        const QString line = QStringLiteral("%1 [%2]: %3").arg(where, QLatin1String(what), shown);
        if (!m_found.contains(line))
            m_found << line;
    }

    void widget(QWidget* w)
    {
        if (boardLookOrData(w))
            return;
        const QString where = pathOf(w);
        check(where, "tooltip", w->toolTip());
        check(where, "status tip", w->statusTip());
        check(where, "what's this", w->whatsThis());
        if (const auto* label = qobject_cast<QLabel*>(w))
            check(where, "text", label->text());
        if (const auto* button = qobject_cast<QAbstractButton*>(w))
            check(where, "text", button->text());
        if (const auto* group = qobject_cast<QGroupBox*>(w))
            check(where, "title", group->title());
        if (const auto* tabs = qobject_cast<QTabWidget*>(w)) {
            for (int i = 0; i < tabs->count(); ++i) {
                check(where, "tab", tabs->tabText(i));
                check(where, "tab tooltip", tabs->tabToolTip(i));
            }
        }
        if (const auto* combo = qobject_cast<QComboBox*>(w))
            for (int i = 0; i < combo->count(); ++i)
                check(where, "list item", combo->itemText(i));
        if (const auto* edit = qobject_cast<QLineEdit*>(w))
            check(where, "placeholder", edit->placeholderText());
        if (const auto* header = qobject_cast<QHeaderView*>(w); header && header->model())
            for (int i = 0; i < header->count(); ++i)
                check(where, "header", header->model()->headerData(i, header->orientation()).toString());
        if (const auto* box = qobject_cast<QMessageBox*>(w)) {
            check(where, "informative text", box->informativeText());
            check(where, "detailed text", box->detailedText());
        }
        for (const QAction* action : w->actions()) {
            check(where, "action", action->text());
            check(where, "action tooltip", action->toolTip());
        }
    }

    QStringList m_found;
};

// Runs handle on the first modal dialog or pop-up menu that opens while trigger runs (or after it,
// up to timeoutMs), then closes it; whether one opened.
bool whileOpen(const std::function<void()>& trigger, const std::function<void(QWidget*)>& handle,
               int timeoutMs = 60000)
{
    bool handled = false;
    QTimer poll;
    poll.setInterval(50);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* open = QApplication::activePopupWidget();
        if (!open || !open->isVisible())
            open = QApplication::activeModalWidget();
        if (!open || handled || !open->isVisible())
            return;
        handled = true;
        poll.stop();
        QTest::qWait(200); // settled on the screen
        handle(open);
        if (!open->isVisible())
            return;
        if (auto* dialog = qobject_cast<QDialog*>(open))
            dialog->reject();
        else
            open->close();
    });
    poll.start();
    trigger();
    return QTest::qWaitFor([&] { return handled; }, timeoutMs);
}

// Chooses an item of an open menu as the keyboard does: the menu closes, then the item runs.
void choose(QMenu* menu, QAction* action)
{
    menu->setActiveAction(action);
    QTest::keyClick(menu, Qt::Key_Return);
}

QAction* actionEndingWith(const QMenu* menu, const QString& end)
{
    for (QAction* action : menu->actions())
        if (action->text().endsWith(end))
            return action;
    return nullptr;
}

DesktopSession* g_desk = nullptr;

// The board with its menu open at the language submenu, cut out of the screen.
bool menuPicture(QMenu& menu, const QWidget& board, const QString& file)
{
    QAction* languages = nullptr;
    for (QAction* action : menu.actions())
        if (action->menu())
            languages = action;
    if (!languages)
        return false;
    menu.setActiveAction(languages);
    QTest::keyClick(&menu, Qt::Key_Right);
    QTest::qWait(500);
    QRect area = board.frameGeometry().united(menu.geometry());
    if (languages->menu()->isVisible())
        area = area.united(languages->menu()->geometry());
    const bool shot = g_desk->screenshot(file) && QImage(file).copy(area).save(file);
    QTest::keyClick(languages->menu(), Qt::Key_Left);
    return shot;
}

} // namespace

class TestEnglish : public QObject
{
    Q_OBJECT

    FakeProgramPolicy m_policy{true};

    QTemporaryDir m_dir;

  private Q_SLOTS:
    void everyWindowReadsInEnglish()
    {
        char name[] = "482";
        char lang[] = "--lang";
        char en[] = "en";
        char* argv[] = {name, lang, en, nullptr};
        const QString language = UiLanguage::chosen(3, argv);
        QCOMPARE(language, QStringLiteral("en"));
        QVERIFY2(UiLanguage::install(*qApp, language), "no English catalog");
        QString error;
        const std::optional<StartOptions> options = StartOptions::parse(
            {QStringLiteral("482"), QStringLiteral("--lang"), QStringLiteral("en")}, &error);
        QVERIFY2(options, qPrintable(error));

        ProgramConfig config;
        config.settingsFile = m_dir.filePath(QStringLiteral("482.in4"));
        config.runSettingsFile = m_dir.filePath(QStringLiteral("run.ini"));
        config.policy = &m_policy;
        Program program(config);
        program.start();
        program.arrangeScreens(*options);
        Form1& board = program.board();
        frmCtl& console = program.panel();
        QVERIFY(QTest::qWaitForWindowExposed(&board));
        QVERIFY(QTest::qWaitForWindowExposed(&console));

        // Route 12 of the samples, reset at section 1 and stepped twice.
        for (int folder : {0, 1})
            control<QLineEdit>(&program.options(), "Text2", folder)
                ->setText(QStringLiteral(NUBARA_SAMPLE_RUN));
        program.runner().reset(QStringLiteral("12"), QStringLiteral("1"));
        for (int step : {1, 2}) {
            Q_UNUSED(step)
            program.runner().step(StepDirection::Forward);
        }

        Untranslated walk;
        const QString shots = qEnvironmentVariable("NUBARA_SHOTS");
        if (!shots.isEmpty()) {
            // The console beside the board's lower right corner, the two cut out of the screen.
            const QRect boardFrame = board.frameGeometry();
            console.move(boardFrame.right() + 8, boardFrame.bottom() - console.frameGeometry().height());
            QTest::qWait(1000);
            QVERIFY(g_desk->screenshot(shots + QStringLiteral("/board-console-en.png")));
            const QRect both = board.frameGeometry().united(console.frameGeometry());
            QVERIFY(QImage(shots + QStringLiteral("/board-console-en.png"))
                        .copy(both)
                        .save(shots + QStringLiteral("/board-console-en.png")));
        }

        // The board's menu, as a right click opens it; its help, its zoom and its publishing dialog.
        const QPoint onBoard = board.mapToGlobal(QPoint(Form1::boardWidth / 2, Form1::boardHeight - 20));
        const auto rightClick = [&] {
            g_desk->run(QStringLiteral("xdotool"),
                        {QStringLiteral("mousemove"), QString::number(onBoard.x()),
                         QString::number(onBoard.y()), QStringLiteral("click"), QStringLiteral("3")});
        };
        QVERIFY2(whileOpen(rightClick,
                           [&](QWidget* open) {
                               auto* menu = qobject_cast<QMenu*>(open);
                               QVERIFY(menu);
                               walk.menu(menu, QStringLiteral("board menu"));
                               if (!shots.isEmpty())
                                   QVERIFY(menuPicture(*menu, board,
                                                       shots + QStringLiteral("/board-menu-en.png")));
                               QAction* help = actionEndingWith(menu, QStringLiteral("\tF1"));
                               QVERIFY(help);
                               choose(menu, help);
                           }),
                 "no menu on the board");
        HelpWindow* help = nullptr;
        QVERIFY(QTest::qWaitFor([&] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if ((help = qobject_cast<HelpWindow*>(top)) && help->isVisible())
                    return true;
            return false;
        }));
        QVERIFY(QTest::qWaitForWindowExposed(help));
        QCOMPARE(help->browser()->source(), HelpWindow::pageUrl(QStringLiteral("en")));
        // The page itself names the Japanese words it explains: only its title is walked.
        walk.window(help);
        if (!shots.isEmpty()) {
            QTest::qWait(500);
            QVERIFY(help->grab().save(shots + QStringLiteral("/help-window-en.png")));
        }
        help->close();

        QVERIFY(whileOpen(rightClick, [&](QWidget* open) {
            auto* menu = qobject_cast<QMenu*>(open);
            QVERIFY(menu);
            QAction* publish = actionEndingWith(menu, QStringLiteral("..."));
            QVERIFY(publish);
            QVERIFY2(whileOpen([&] { choose(menu, publish); }, [&](QWidget* dialog) { walk.window(dialog); }),
                     "no publishing dialog");
        }));
        QVERIFY(whileOpen(rightClick, [&](QWidget* open) {
            auto* menu = qobject_cast<QMenu*>(open);
            QVERIFY(menu);
            choose(menu, menu->actions().at(1)); // 2x
        }));
        QWidget* zoomed = nullptr;
        QVERIFY(QTest::qWaitFor([&] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top->isVisible() && top->inherits("ScaledBoardView"))
                    zoomed = top;
            return zoomed != nullptr;
        }));
        walk.window(zoomed);

        // The options dialog, every page of it.
        QVERIFY2(whileOpen([&] { control<QPushButton>(&console, "Command4")->click(); },
                           [&](QWidget* dialog) {
                               auto* pages = control<QStackedWidget>(dialog, "pages");
                               for (int i = 0; i < pages->count(); ++i) {
                                   pages->setCurrentIndex(i);
                                   QTest::qWait(50);
                                   walk.window(dialog);
                               }
                               // Its only way out is OK.
                               control<QPushButton>(dialog, "Command4")->click();
                           }),
                 "no options dialog");
        QVERIFY2(whileOpen([&] { control<QPushButton>(&console, "Command8")->click(); },
                           [&](QWidget* dialog) { walk.window(dialog); }),
                 "no version box");
        // A route that is not there: the reset's message, the folder looked in under it.
        QVERIFY2(whileOpen([&] { program.runner().reset(QStringLiteral("99999"), QStringLiteral("1")); },
                           [&](QWidget* box) { walk.window(box); }),
                 "no message for a missing route");
        // The exit question, answered No.
        QVERIFY2(whileOpen([&] { console.close(); },
                           [&](QWidget* open) {
                               walk.window(open);
                               auto* box = qobject_cast<QMessageBox*>(open);
                               QVERIFY(box && box->button(QMessageBox::No));
                               box->button(QMessageBox::No)->click();
                           }),
                 "no exit question");
        QVERIFY(console.isVisible());

        // And every window built, shown or not.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (!qobject_cast<QMenu*>(top) && !top->inherits("QTipLabel"))
                walk.window(top);
        const QStringList found = walk.found();
        for (const QString& line : found)
            std::fprintf(stderr, "untranslated: %s\n", qPrintable(line));
        QVERIFY2(found.isEmpty(),
                 qPrintable(QStringLiteral("%1 Japanese texts in the English interface, listed above as "
                                           "\"untranslated: window > widget [what]: text\"")
                                .arg(found.size())));
    }
};

int main(int argc, char** argv)
{
    if (const QString missing = DesktopSession::missingTool(); !missing.isEmpty()) {
        std::printf("SKIP: %s is not installed\n", qPrintable(missing));
        return 0;
    }
    DesktopSession desk;
    QString error;
    if (!desk.start(&error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    g_desk = &desk;
    QTemporaryDir home;
    // The program's own settings (and the stored language) of this run alone.
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toLocal8Bit());
    qputenv("DISPLAY", desk.display().toLocal8Bit());
    qputenv("SDL_AUDIODRIVER", "dummy");
    qunsetenv("QT_QPA_PLATFORM");
    qunsetenv("WAYLAND_DISPLAY");
    QApplication app(argc, argv);
    installJapaneseFaceSubstitutes();
    TestEnglish test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_english.moc"
