#include "brokerfixture.h"
#include "routefixture.h"

#include "protocol/mirroraddress.h"
#include "protocol/mqttlink.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

// 482 --run as a kiosk starts it: the board steps through the trip by itself, as the state topic shows
// to anyone who reads it, and a signal still ends it cleanly.
class TestRunProcess : public QObject
{
    Q_OBJECT

    BrokerFixture m_broker;

  private Q_SLOTS:
    void initTestCase() { QVERIFY2(m_broker.start(), qPrintable(m_broker.error())); }

    void aRunFromTheCommandLineStepsToTheLastRow()
    {
        constexpr int rows = 4;
        QTemporaryDir dir;
        const QString exe = dir.filePath(QStringLiteral("482"));
        QVERIFY(QFile::copy(QStringLiteral(NUBARA_APP_PATH), exe));
        QVERIFY(writeBytes(dir.filePath(QStringLiteral("31.hy3")), RouteFile::write(sampleRoute(rows))));
        // A minute apart: at x60 the bus leaves a stop every second.
        QVERIFY(writeBytes(dir.filePath(QStringLiteral("31dia.csv")),
                           "1,08:00:00,08:00:00\n2,08:01:00,08:01:00\n3,08:02:00,08:02:00\n"
                           "4,08:03:00,08:03:00\n"));

        const QString url = m_broker.url(QStringLiteral("kiosk"));
        MqttLink reader;
        reader.setSubscriptions({"kiosk/state"});
        QList<int> stopsSeen;
        QStringList faults;
        connect(&reader, &MqttLink::messageReceived, this, [&](const QByteArray&, const QByteArray& payload) {
            const QJsonObject state = QJsonDocument::fromJson(payload).object();
            const int stop = state.value(QStringLiteral("stop")).toInt(-1);
            if (stop <= 0)
                return; // before the reset
            if (state.value(QStringLiteral("route")).toInt() != 31 ||
                state.value(QStringLiteral("stops")).toInt() != rows)
                faults << QString::fromUtf8(payload.left(80));
            if (stopsSeen.isEmpty() || stopsSeen.last() != stop)
                stopsSeen << stop;
        });
        reader.open(*MirrorAddress::parse(url));
        QTRY_VERIFY(reader.isConnected());

        QProcess app;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
        app.setProcessEnvironment(env);
        app.setWorkingDirectory(dir.path());
        app.setProcessChannelMode(QProcess::MergedChannels);
        app.start(exe, {QStringLiteral("--run"), QStringLiteral("31"), QStringLiteral("--speed"),
                        QStringLiteral("60"), QStringLiteral("--publish"), url});
        QVERIFY(app.waitForStarted(60000));

        // The reset's lamp test, then a second a stop; generous for a loaded machine.
        QTRY_VERIFY_WITH_TIMEOUT(!stopsSeen.isEmpty() && stopsSeen.last() == rows, 30000);
        const QString output = QString::fromLocal8Bit(app.readAll());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        // In order from the first row; a row may go unseen only when the machine stalls past a departure.
        QCOMPARE(stopsSeen.first(), 1);
        for (int k = 1; k < stopsSeen.size(); ++k)
            QVERIFY2(stopsSeen[k] > stopsSeen[k - 1], qPrintable(output));
        QCOMPARE(app.state(), QProcess::Running); // the run is over, the program stays

        QCOMPARE(::kill(pid_t(app.processId()), SIGTERM), 0);
        QVERIFY(app.waitForFinished(60000));
        QCOMPARE(app.exitStatus(), QProcess::NormalExit);
        QCOMPARE(app.exitCode(), 0);
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("482.in4"))));
    }
};

QTEST_GUILESS_MAIN(TestRunProcess)
#include "tst_runprocess.moc"
