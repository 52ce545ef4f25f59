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
