#include "brokerfixture.h"

#include "protocol/mirroraddress.h"
#include "protocol/mqttlink.h"

#include <QSignalSpy>
#include <QTest>
#include <QThread>

class TestMqttLink : public QObject
{
    Q_OBJECT

    BrokerFixture m_broker;

  private Q_SLOTS:
    void initTestCase() { QVERIFY2(m_broker.start(), qPrintable(m_broker.error())); }

    // While the receiving thread is busy, a flood of states must not pile up behind it: once free, it
    // gets the newest payload of each topic at once instead of working through the backlog.
    void aFloodIsConflatedToTheNewestPayloadPerTopic()
    {
        MqttLink receiver;
        // Set before open(), as in the other test, so the topics are known when the connection is
        // made.
        receiver.setSubscriptions({"bus/board", "bus/console"});
        MqttLink sender;
        QSignalSpy received(&receiver, &MqttLink::messageReceived);
        receiver.open(*MirrorAddress::parse(m_broker.url(QStringLiteral("x"))));
        sender.open(*MirrorAddress::parse(m_broker.url(QStringLiteral("x"))));
        QTRY_VERIFY(receiver.isConnected() && sender.isConnected());

        constexpr int floodSize = 2000;
        const QByteArray filler(20'000, 'x');
        auto payload = [&filler](int n) -> QByteArray { return QByteArray::number(n) + ':' + filler; };
        for (int n = 1; n <= floodSize; ++n) {
            sender.publish("bus/board", payload(n), false);
            // Sent at 500, 1000, 1500 and 2000, so this sparse topic also ends on floodSize. It
            // must not be lost among the payloads of the busy one.
            if (n % 500 == 0)
                sender.publish("bus/console", QByteArray::number(n), false);
        }
        QThread::sleep(3); // busy: no events are handled

        // Searches from the end, because earlier payloads of the topic may have been delivered
        // before the thread went to sleep.
        auto last = [&received](const QByteArray& topic) {
            for (qsizetype i = received.size() - 1; i >= 0; --i) {
                if (received.at(i).at(0).toByteArray() == topic)
                    return received.at(i).at(1).toByteArray();
            }
            return QByteArray();
        };
        QTRY_COMPARE_WITH_TIMEOUT(last("bus/board"), payload(floodSize), 10000);
        QCOMPARE(last("bus/console"), QByteArray::number(floodSize));
        // Of 2004 messages sent, fewer than 2000 / 10 = 200 may arrive as signals; this tells
        // dropping old payloads from working through them quickly.
        QVERIFY2(received.size() < floodSize / 10, qPrintable(QString::number(received.size())));
    }

    void topicsKeepTheirOrderOfArrival()
    {
        MqttLink receiver;
        // The last subscription made, once a message on it arrives, the ones before it are made too.
        receiver.setSubscriptions({"order/a", "order/b", "order/ready"});
        MqttLink sender;
        QSignalSpy received(&receiver, &MqttLink::messageReceived);
        receiver.open(*MirrorAddress::parse(m_broker.url(QStringLiteral("x"))));
        sender.open(*MirrorAddress::parse(m_broker.url(QStringLiteral("x"))));
        QTRY_VERIFY_WITH_TIMEOUT(receiver.isConnected() && sender.isConnected(), 30000);
        // Retained, so that it arrives however late the subscription is made.
        sender.publish("order/ready", "yes", true);
        QTRY_VERIFY_WITH_TIMEOUT(!received.isEmpty(), 30000);
        QCOMPARE(received.takeFirst().at(0).toByteArray(), QByteArray("order/ready"));

        sender.publish("order/b", "1", false);
        sender.publish("order/a", "2", false);
        sender.publish("order/b", "3", false);
        QThread::sleep(1);
        QTRY_COMPARE(received.size(), 2);
        QCOMPARE(received.at(0).at(0).toByteArray(), QByteArray("order/b"));
        QCOMPARE(received.at(0).at(1).toByteArray(), QByteArray("3"));
        QCOMPARE(received.at(1).at(1).toByteArray(), QByteArray("2"));
    }
};

QTEST_GUILESS_MAIN(TestMqttLink)
#include "tst_mqttlink.moc"
