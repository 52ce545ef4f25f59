#include "app/commandline.h"

#include <QTest>

class TestCommandLine : public QObject
{
    Q_OBJECT

  private Q_SLOTS:
    void options_data()
    {
        QTest::addColumn<QString>("arguments"); // separated by spaces
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("zoom");       // 0: not given
        QTest::addColumn<int>("fullScreen"); // -2: not given
        QTest::addColumn<QString>("mirror");
        QTest::addColumn<QString>("publish");
        QTest::newRow("none") << "" << true << 0 << -2 << ""
                              << "";
        QTest::newRow("zoom 3") << "--zoom 3" << true << 3 << -2 << ""
                                << "";
        QTest::newRow("zoom=4") << "--zoom=4" << true << 4 << -2 << ""
                                << "";
        QTest::newRow("zoom 5") << "--zoom 5" << false << 0 << -2 << ""
                                << "";
        QTest::newRow("zoom x") << "--zoom x" << false << 0 << -2 << ""
                                << "";
        QTest::newRow("full screen") << "--fullscreen" << true << 0 << -1 << ""
                                     << "";
        QTest::newRow("full screen 1") << "--fullscreen=1" << true << 0 << 1 << ""
                                       << "";
        QTest::newRow("full screen -1") << "--fullscreen=-1" << false << 0 << -2 << ""
                                        << "";
        QTest::newRow("mirror") << "--mirror mqtt://127.0.0.1:1884/bus" << true << 0 << -2 << "bus"
                                << "";
        QTest::newRow("publish") << "--publish mqtt://h/cab" << true << 0 << -2 << ""
                                 << "cab";
        QTest::newRow("bad address") << "--mirror http://h/x" << false << 0 << -2 << ""
                                     << "";
        QTest::newRow("both") << "--mirror mqtt://h/a --publish mqtt://h/b" << false << 0 << -2 << ""
                              << "";
        QTest::newRow("unknown") << "--frobnicate" << false << 0 << -2 << ""
                                 << "";
        QTest::newRow("stray") << "file.hy3" << false << 0 << -2 << ""
                               << "";
    }

    void options()
    {
        QFETCH(QString, arguments);
        QFETCH(bool, valid);
        QString error;
        const std::optional<StartOptions> options = StartOptions::parse(
            QStringList{QStringLiteral("482")} + arguments.split(QLatin1Char(' '), Qt::SkipEmptyParts),
            &error);
        QCOMPARE(bool(options), valid);
        if (!valid) {
            QVERIFY(!error.isEmpty());
            return;
        }
        QTEST(options->zoom.value_or(0), "zoom");
        QTEST(options->fullScreenOn.value_or(-2), "fullScreen");
        QTEST(options->mirror ? options->mirror->name : QString(), "mirror");
        QTEST(options->publish ? options->publish->name : QString(), "publish");
    }

    void runOptions_data()
    {
        QTest::addColumn<QString>("arguments");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("route"); // empty: no run
        QTest::addColumn<int>("speed");
        QTest::newRow("run") << "--run 12" << true << "12" << 0;
        QTest::newRow("run at x60") << "--run 00012 --speed 60" << true << "00012" << 60;
        QTest::newRow("six digits") << "--run 123456" << false << "" << 0;
        QTest::newRow("not a number") << "--run 1a" << false << "" << 0;
        QTest::newRow("speed 5") << "--run 12 --speed 5" << false << "" << 0;
        QTest::newRow("speed alone") << "--speed 10" << false << "" << 0;
        QTest::newRow("run and mirror") << "--run 12 --mirror mqtt://h/a" << false << "" << 0;
        QTest::newRow("run and publish") << "--run 12 --publish mqtt://h/a" << true << "12" << 0;
    }
    void runOptions()
    {
        QFETCH(QString, arguments);
        QFETCH(bool, valid);
        QString error;
        const std::optional<StartOptions> options = StartOptions::parse(
            QStringList{QStringLiteral("482")} + arguments.split(QLatin1Char(' '), Qt::SkipEmptyParts),
            &error);
        QCOMPARE(bool(options), valid);
        if (!valid) {
            QVERIFY(!error.isEmpty());
            return;
        }
        QTEST(options->runRoute.value_or(QString()), "route");
        QTEST(options->runSpeed, "speed");
    }
};

QTEST_MAIN(TestCommandLine)
#include "tst_commandline.moc"
