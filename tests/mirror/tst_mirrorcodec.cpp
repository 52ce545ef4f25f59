#include "boardpixels.h"

#include "board/form1.h"
#include "controls/chimeictl_dx.h"
#include "controls/japanesefaces.h"
#include "controls/m_degit.h"
#include "mirror/boardstate.h"
#include "mirror/boardstatecodec.h"
#include "mirror/mirroraddress.h"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QTest>

namespace {

// A board with a bit of everything: values, a lamp test, a format, colours, a prefix and a name.
void dressBoard(Form1& form)
{
    form.useBuiltInPanel();
    for (int k = 1; k <= 70; ++k)
        form.lblSeiriNum(k)->show();
    form.Degit(1)->setValue(QVariant::fromValue<qint16>(150));
    form.Degit(2)->ResetDegit(-1);
    form.Degit(3)->setShift(1);
    form.Degit(3)->setValue(QStringLiteral("12"));
    form.Degit(4)->setDegitForeColor(0x0000FF);
    form.Degit(4)->setValue(3.5);
    form.setLabelColor(0x00C0FFC0);
    form.ChimeiCtl()->setTsugiwaMode(1);
    form.ChimeiCtl()->SetChimei(QStringLiteral("中央公園"));
}

QImage shown(Form1& form)
{
    return shownBoard(form);
}

QJsonObject validJson()
{
    Form1 form;
    return QJsonDocument::fromJson(BoardStateCodec::encode(BoardState::capture(form))).object();
}

} // namespace

class TestMirrorCodec : public QObject
{
    Q_OBJECT

  private Q_SLOTS:
    void initTestCase() { installJapaneseFaceSubstitutes(); }

    void aStateDrawsTheSameBoardElsewhere()
    {
        Form1 console;
        dressBoard(console);
        const BoardState state = BoardState::capture(console);
        const std::optional<BoardState> decoded = BoardStateCodec::decode(BoardStateCodec::encode(state));
        QVERIFY(decoded);
        QVERIFY(*decoded == state);

        Form1 mirror;
        mirror.setPicture(*BoardStateCodec::decodePicture(BoardStateCodec::encodePicture(console.picture())));
        decoded->applyTo(mirror);
        QCOMPARE(shown(mirror), shown(console));
        QVERIFY(BoardState::capture(mirror) == state);

        // Only the differences are drawn next time, with the same result.
        console.Degit(1)->ResetDegit(0);
        console.ChimeiCtl()->setForeColor(0x00FF00); // takes effect with the next name
        console.ChimeiCtl()->SetChimei(QStringLiteral("車庫"));
        const BoardState next = BoardState::capture(console);
        next.applyTo(mirror, &state);
        QCOMPARE(shown(mirror), shown(console));
    }

    void badStatesAreRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        QJsonObject root = validJson();
        auto with = [](QJsonObject o, const QString& key, const QJsonValue& value) {
            o.insert(key, value);
            return QJsonDocument(o).toJson();
        };
        QJsonArray fare = root.value(QStringLiteral("fare")).toArray();
        QJsonArray shortFare = fare;
        shortFare.removeLast();
        QJsonObject cell = fare[1].toObject();
        cell.insert(QStringLiteral("keta"), 99);
        QJsonArray badKeta = fare;
        badKeta[1] = cell;
        QJsonObject strip = root.value(QStringLiteral("strip")).toObject();
        strip.insert(QStringLiteral("text"), QString(5000, QLatin1Char('x')));

        QTest::newRow("not JSON") << QByteArray("{\"version\":") << "not a JSON object";
        QTest::newRow("an array") << QByteArray("[1,2]") << "not a JSON object";
        QTest::newRow("other version") << with(root, QStringLiteral("version"), 2) << "version";
        QTest::newRow("70 fare cells")
            << with(root, QStringLiteral("fare"), shortFare) << "fare: expected 71";
        QTest::newRow("keta 99") << with(root, QStringLiteral("fare"), badKeta) << "fare 1: bad field keta";
        QTest::newRow("name too long")
            << with(root, QStringLiteral("strip"), strip) << "strip: bad field text";
        QTest::newRow("labels a string")
            << with(root, QStringLiteral("labels"), QStringLiteral("x")) << "labels: expected 70";
        QTest::newRow("too large") << QByteArray(BoardStateCodec::maxStateBytes + 1, ' ') << "too large";
    }

    void badStatesAreRefused()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        QString error;
        QVERIFY(!BoardStateCodec::decode(bytes, &error));
        QVERIFY2(error.contains(reason), qPrintable(error));
    }

    void picturesAreBoundedToTheBoard()
    {
        QImage large(2000, 1500, QImage::Format_RGB32);
        large.fill(Qt::red);
        const QByteArray bytes = BoardStateCodec::encodePicture(large);
        const std::optional<QImage> back = BoardStateCodec::decodePicture(bytes);
        QVERIFY(back);
        QCOMPARE(back->size(), QSize(Form1::boardWidth, Form1::boardHeight));

        QByteArray oversized;
        {
            QBuffer buffer(&oversized);
            buffer.open(QIODevice::WriteOnly);
            large.save(&buffer, "PNG");
        }
        QString error;
        QVERIFY(!BoardStateCodec::decodePicture(oversized, &error));
        QVERIFY(error.contains(QStringLiteral("size")));
        QVERIFY(!BoardStateCodec::decodePicture(QByteArray("\x89PNG garbage"), &error));
        QVERIFY(BoardStateCodec::decodePicture(QByteArray())->isNull());
    }

    void addresses_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("name");
        QTest::newRow("full") << "mqtt://127.0.0.1:18830/bus1" << true << "127.0.0.1" << 18830 << "bus1";
        QTest::newRow("default port") << "mqtt://broker.local/cab" << true << "broker.local" << 1883 << "cab";
        QTest::newRow("nested name") << "mqtt://h/depot/bus-3" << true << "h" << 1883 << "depot/bus-3";
        QTest::newRow("ipv6") << "mqtt://[::1]:1884/b" << true << "::1" << 1884 << "b";
        QTest::newRow("other scheme") << "http://h/b" << false << "" << 0 << "";
        QTest::newRow("no name") << "mqtt://h:1883/" << false << "" << 0 << "";
        QTest::newRow("no host") << "mqtt:///b" << false << "" << 0 << "";
        QTest::newRow("wildcard") << "mqtt://h/b/#" << false << "" << 0 << "";
        QTest::newRow("plus") << "mqtt://h/+" << false << "" << 0 << "";
        QTest::newRow("port 0") << "mqtt://h:0/b" << false << "" << 0 << "";
        QTest::newRow("credentials") << "mqtt://u:p@h/b" << false << "" << 0 << "";
        QTest::newRow("tls") << "mqtts://h/b" << true << "h" << 8883 << "b";
        QTest::newRow("tls, user, port") << "mqtts://viewer@h:8884/b" << true << "h" << 8884 << "b";
        QTest::newRow("tls, password") << "mqtts://viewer:pw@h/b" << false << "" << 0 << "";
        QTest::newRow("user without tls") << "mqtt://viewer@h/b" << false << "" << 0 << "";
        QTest::newRow("garbage") << "not a url" << false << "" << 0 << "";
    }

    void addresses()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QString error;
        const std::optional<MirrorAddress> address = MirrorAddress::parse(text, &error);
        QCOMPARE(bool(address), valid);
        if (!valid) {
            QVERIFY(!error.isEmpty());
            return;
        }
        QTEST(address->host, "host");
        QTEST(address->port, "port");
        QTEST(address->name, "name");
        const std::optional<MirrorAddress> again = MirrorAddress::parse(address->toString());
        QVERIFY(again);
        QCOMPARE(again->name, address->name);
        QCOMPARE(again->user, address->user);
        QCOMPARE(again->secure, address->secure);
        QCOMPARE(again->port, address->port);
    }
};

QTEST_MAIN(TestMirrorCodec)
#include "tst_mirrorcodec.moc"
