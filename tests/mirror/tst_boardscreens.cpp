/*
 * Drives the zoom, full screen, language and menu choices of a board window and checks what is
 * shown and what is stored. A test builds a Form1, wraps it in a BoardScreens and calls start with
 * optional overrides before it looks at the view or the menu. All tests share one temporary
 * folder, and the board's ini file in it is removed before each of them. Within a test, a second
 * BoardScreens on the same path therefore stands for the next start of the program.
 */
#include "board/form1.h"
#include "controls/japanesefaces.h"
#include "mirror/boardscreens.h"
#include "mirror/scaledboardview.h"
#include "platform/uilanguage.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QMenu>
#include <QMessageBox>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Compares only the start of the text, because a zoom that does not fit has a remark after its
// name. The search goes through submenus too and the first match wins. The result is null when
// nothing matches, so callers that use it at once rely on the entry being there.
QAction* actionNamed(QMenu& menu, const QString& text)
{
    for (QAction* action : menu.findChildren<QAction*>())
        if (action->text().startsWith(text))
            return action;
    return nullptr;
}

} // namespace

class TestBoardScreens : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString path() const { return m_dir.filePath(QStringLiteral("board-screens.ini")); }

  private Q_SLOTS:
    // Both calls come before the first board or settings object is made; QSettings::setPath has no
    // effect on objects that already exist.
    void initTestCase()
    {
        installJapaneseFaceSubstitutes();
        // The program's own settings (the stored language) in this test's folder.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.path());
    }
    // With no file each test starts from the defaults; remove merely returns false when there is
    // nothing to delete.
    void init() { QFile::remove(path()); }

    void atDefaultsNothingChangesAndNothingIsWritten()
    {
        Form1 form;
        form.show();
        BoardScreens screens(form, BoardScreens::Role::Console, path(), BoardScreens::consoleGroup());
        screens.start(std::nullopt, std::nullopt);
        QVERIFY(!screens.view().isHosting());
        QVERIFY(form.isVisible());
        // This attribute would keep the window off the screen while isVisible still returned true,
        // so both are checked.
        QVERIFY(!form.testAttribute(Qt::WA_DontShowOnScreen));
        // Starting must not write the defaults out: the file appears only once something has been
        // chosen.
        QVERIFY(!QFile::exists(path()));
        QCOMPARE(form.contextMenuPolicy(), Qt::CustomContextMenu);
    }

    void theMenuChoosesAndTheChoiceIsKept()
    {
        {
            // The inner scope destroys the board and its screens, so the checks after it depend on
            // the file alone.
            Form1 form;
            form.move(2000, 0); // on the large screen, which holds zoom 3
            form.show();
            BoardScreens screens(form, BoardScreens::Role::Console, path(), BoardScreens::consoleGroup());
            screens.start(std::nullopt, std::nullopt);
            std::unique_ptr<QMenu> menu = screens.buildMenu();
            QVERIFY(actionNamed(*menu, QStringLiteral("1 倍"))->isChecked());
            QVERIFY(actionNamed(*menu, QStringLiteral("ミラーへ配信")));
            actionNamed(*menu, QStringLiteral("3 倍"))->trigger();
            QCOMPARE(screens.view().zoom(), 3);
            QVERIFY(screens.view().isHosting());

            // The menu is built again after each choice, and the check marks and the entry that
            // ends full screen are looked for in the new one.
            menu = screens.buildMenu();
            QVERIFY(actionNamed(*menu, QStringLiteral("3 倍"))->isChecked());
            QAction* full = actionNamed(*menu, QStringLiteral("画面 0"));
            QVERIFY(full);
            full->trigger();
            QVERIFY(screens.isFullScreen());
            QCOMPARE(screens.settings().fullScreen, true);
            menu = screens.buildMenu();
            QVERIFY(actionNamed(*menu, QStringLiteral("全画面表示を終了")));
        }
        QSettings file(path(), QSettings::IniFormat);
        QCOMPARE(file.value(QStringLiteral("console/zoom")).toInt(), 3);
        QCOMPARE(file.value(QStringLiteral("console/fullScreen")).toBool(), true);

        Form1 form;
        form.move(2000, 0);
        form.show();
        BoardScreens screens(form, BoardScreens::Role::Console, path(), BoardScreens::consoleGroup());
        screens.start(std::nullopt, std::nullopt);
        QVERIFY(screens.isFullScreen());
        // The key goes to the view, not to the form, since the view hosts the board here.
        QTest::keyClick(&screens.view(), Qt::Key_Escape);
        QVERIFY(!screens.isFullScreen());
        // Leaving full screen returns to the stored zoom 3, not to the default 1, and the next
        // check shows that only the full screen choice was cleared.
        QCOMPARE(screens.view().zoom(), 3);
        QCOMPARE(QSettings(path(), QSettings::IniFormat).value(QStringLiteral("console/fullScreen")).toBool(),
                 false);
    }

    // On the 1920 x 1200 screen zoom 3 does not fit: 2 is shown, saved and the reason given; the menu
    // offers no zoom the screen cannot hold.
    void aZoomTheScreenCannotHoldFallsBackToOneThatFits()
    {
        Form1 form;
        form.show();
        BoardScreens screens(form, BoardScreens::Role::Console, path(), BoardScreens::consoleGroup());
        QStringList reasons;
        // Connected before start, because the reason is reported while start runs.
        connect(&screens, &BoardScreens::failed, this,
                [&reasons](const QString& reason) { reasons << reason; });
        screens.start(3, std::nullopt);
        // The fallback replaces the wish itself: shown, wanted and stored zoom are all 2, so a
        // later start does not ask for 3 again.
        QCOMPARE(screens.view().shownZoom(), 2);
        QCOMPARE(screens.view().zoom(), 2);
        QCOMPARE(QSettings(path(), QSettings::IniFormat).value(QStringLiteral("console/zoom")).toInt(), 2);
        QCOMPARE(reasons.size(), 1);
        QVERIFY2(reasons.first().contains(QStringLiteral("3 倍")), qPrintable(reasons.first()));

        std::unique_ptr<QMenu> menu = screens.buildMenu();
        QVERIFY(actionNamed(*menu, QStringLiteral("2 倍"))->isChecked());
        QVERIFY(actionNamed(*menu, QStringLiteral("2 倍"))->isEnabled());
        // Zooms that do not fit stay in the menu, disabled and with the reason in their text.
        for (const char16_t* z : {u"3 倍", u"4 倍"}) {
            QAction* action = actionNamed(*menu, QString::fromUtf16(z));
            QVERIFY(!action->isEnabled());
            QVERIFY(action->text().contains(QStringLiteral("収まりません")));
        }
    }

    void theCommandLineOverridesAndIsKept()
    {
        {
            Form1 form;
            form.show();
            BoardScreens screens(form, BoardScreens::Role::Console, path(), BoardScreens::consoleGroup());
            screens.start(2, std::nullopt);
            QCOMPARE(screens.view().zoom(), 2);
        }
        Form1 form;
        form.show();
        BoardScreens screens(form, BoardScreens::Role::Console, path(), BoardScreens::consoleGroup());
        // No override this time, so zoom 2 can come only from the file.
        screens.start(std::nullopt, std::nullopt);
        QCOMPARE(screens.view().zoom(), 2);
        // A mirror keeps its own choices.
        Form1 other;
        // Same file but another group, so the console's zoom 2 is not picked up.
        BoardScreens mirror(other, BoardScreens::Role::Mirror, path(), QStringLiteral("mirror-bus"));
        mirror.start(std::nullopt, std::nullopt);
        QCOMPARE(mirror.view().zoom(), 1);
        // A mirror is hosted by its view even at zoom 1, where a console's board stays a plain
        // window.
        QVERIFY(mirror.view().isHosting());
        QCOMPARE(mirror.view().mark(), QStringLiteral("offline"));
        std::unique_ptr<QMenu> menu = mirror.buildMenu();
        QVERIFY(!actionNamed(*menu, QStringLiteral("ミラーへ配信")));
        QVERIFY(actionNamed(*menu, QStringLiteral("閉じる")));
    }

    // Chosen on a console's board or a mirror's, the language waits for the next start, which a box says.
    void theLanguageChosenInTheMenuIsKeptForTheNextStart_data()
    {
        QTest::addColumn<bool>("mirror");
        QTest::newRow("console") << false;
        QTest::newRow("mirror") << true;
    }
    void theLanguageChosenInTheMenuIsKeptForTheNextStart()
    {
        QFETCH(bool, mirror);
        const BoardScreens::Role role = mirror ? BoardScreens::Role::Mirror : BoardScreens::Role::Console;
        const QString languageFile = m_dir.filePath(QStringLiteral("nubara/language.ini"));
        // init removes only the board's file, so without this the second row would start with the
        // language the first one left.
        QFile::remove(languageFile);
        QVERIFY2(UiLanguage::available().contains(QStringLiteral("en")), "the English catalog is not built");
        Form1 form;
        form.show();
        BoardScreens screens(form, role, path(), QStringLiteral("language"));
        screens.start(std::nullopt, std::nullopt);
        // The new menu is handed to the caller's pointer, which keeps its actions alive. The
        // previous menu is deleted at that moment, so action pointers from an earlier call must
        // not be used afterwards.
        const auto languageActions = [&screens](std::unique_ptr<QMenu>& menu) {
            menu = screens.buildMenu();
            QAction* submenu = actionNamed(*menu, QStringLiteral("言語"));
            return submenu && submenu->menu() ? submenu->menu()->actions() : QList<QAction*>();
        };
        std::unique_ptr<QMenu> menu;
        QList<QAction*> choices = languageActions(menu);
        // A checked entry gets " *", so one comparison covers both order and mark; only the first
        // two are compared, which leaves room for more languages.
        QStringList names;
        for (const QAction* action : choices)
            names << action->text() + (action->isChecked() ? QStringLiteral(" *") : QString());
        QCOMPARE(names.mid(0, 2), (QStringList{QStringLiteral("日本語 *"), QStringLiteral("English")}));

        choices[1]->trigger();
        QMessageBox* box = nullptr;
        // The box may open after trigger has returned, so the event loop is run until a modal box
        // is there.
        QTRY_VERIFY((box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())));
        QVERIFY2(box->text().contains(QStringLiteral("English")), qPrintable(box->text()));
        box->close();
        QCOMPARE(UiLanguage::stored(), QStringLiteral("en"));
        QCOMPARE(UiLanguage::current(), QStringLiteral("ja")); // until the next start
        QCOMPARE(QSettings(languageFile, QSettings::IniFormat).value(QStringLiteral("language")).toString(),
                 QStringLiteral("en"));

        // The menu shows the choice; choosing it again says nothing.
        choices = languageActions(menu);
        QVERIFY(!choices[0]->isChecked());
        QVERIFY(choices[1]->isChecked());
        choices[1]->trigger();
        // Gives a box time to appear; checked at once, its absence would prove nothing.
        QTest::qWait(100);
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(UiLanguage::stored(), QStringLiteral("en"));

        // Going back to the running language still changes the stored one, so the box appears
        // again.
        choices[0]->trigger();
        QTRY_VERIFY(QApplication::activeModalWidget());
        QApplication::activeModalWidget()->close();
        QCOMPARE(UiLanguage::stored(), QStringLiteral("ja"));
    }
};

QTEST_MAIN(TestBoardScreens)
#include "tst_boardscreens.moc"
