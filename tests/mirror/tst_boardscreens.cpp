#include "board/form1.h"
#include "controls/japanesefaces.h"
#include "mirror/boardscreens.h"
#include "mirror/scaledboardview.h"

#include <QAction>
#include <QFile>
#include <QGuiApplication>
#include <QMenu>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace {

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
    void initTestCase() { installJapaneseFaceSubstitutes(); }
    void init() { QFile::remove(path()); }

    void atDefaultsNothingChangesAndNothingIsWritten()
    {
        Form1 form;
        form.show();
        BoardScreens screens(form, BoardScreens::Role::Console, path(), BoardScreens::consoleGroup());
        screens.start(std::nullopt, std::nullopt);
        QVERIFY(!screens.view().isHosting());
        QVERIFY(form.isVisible());
        QVERIFY(!form.testAttribute(Qt::WA_DontShowOnScreen));
        QVERIFY(!QFile::exists(path()));
        QCOMPARE(form.contextMenuPolicy(), Qt::CustomContextMenu);
    }

    void theMenuChoosesAndTheChoiceIsKept()
    {
        {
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
        QTest::keyClick(&screens.view(), Qt::Key_Escape);
        QVERIFY(!screens.isFullScreen());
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
        connect(&screens, &BoardScreens::failed, this,
                [&reasons](const QString& reason) { reasons << reason; });
        screens.start(3, std::nullopt);
        QCOMPARE(screens.view().shownZoom(), 2);
        QCOMPARE(screens.view().zoom(), 2);
        QCOMPARE(QSettings(path(), QSettings::IniFormat).value(QStringLiteral("console/zoom")).toInt(), 2);
        QCOMPARE(reasons.size(), 1);
        QVERIFY2(reasons.first().contains(QStringLiteral("3 倍")), qPrintable(reasons.first()));

        std::unique_ptr<QMenu> menu = screens.buildMenu();
        QVERIFY(actionNamed(*menu, QStringLiteral("2 倍"))->isChecked());
        QVERIFY(actionNamed(*menu, QStringLiteral("2 倍"))->isEnabled());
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
        screens.start(std::nullopt, std::nullopt);
        QCOMPARE(screens.view().zoom(), 2);
        // A mirror keeps its own choices.
        Form1 other;
        BoardScreens mirror(other, BoardScreens::Role::Mirror, path(), QStringLiteral("mirror-bus"));
        mirror.start(std::nullopt, std::nullopt);
        QCOMPARE(mirror.view().zoom(), 1);
        QVERIFY(mirror.view().isHosting());
        QCOMPARE(mirror.view().mark(), QStringLiteral("offline"));
        std::unique_ptr<QMenu> menu = mirror.buildMenu();
        QVERIFY(!actionNamed(*menu, QStringLiteral("ミラーへ配信")));
        QVERIFY(actionNamed(*menu, QStringLiteral("閉じる")));
    }
};

QTEST_MAIN(TestBoardScreens)
#include "tst_boardscreens.moc"
