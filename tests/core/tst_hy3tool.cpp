#include "routefixture.h"
#include "toolrun.h"

#include <QTest>

class TestHy3Tool : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    static int run(const QStringList& args, QByteArray* out = nullptr, QByteArray* err = nullptr)
    {
        return runTool(QStringLiteral(HY3TOOL_PATH), args, out, err);
    }
    static QByteArray read(const QString& path) { return readWholeFile(path); }

  private Q_SLOTS:
    void dumpThenBuildGivesTheSameBytes()
    {
        auto stops = makeStops(15, distanceFare);
        stops[3].Chimei = QStringLiteral("本町三丁目, \"北\"");
        const QString original = m_dir.filePath(QStringLiteral("12.hy3"));
        QVERIFY(writeBytes(original, RouteFile::write(stops)));

        QByteArray csv;
        QCOMPARE(run({QStringLiteral("dump"), original}, &csv), 0);
        QCOMPARE(csv.count('\n'), 15);
        QVERIFY(csv.startsWith("停留所1,1,160,-1,"));
        const QString csvPath = m_dir.filePath(QStringLiteral("12.csv"));
        QVERIFY(writeBytes(csvPath, csv));
        const QString rebuilt = m_dir.filePath(QStringLiteral("rebuilt.hy3"));
        QCOMPARE(run({QStringLiteral("build"), csvPath, rebuilt}), 0);
        QCOMPARE(read(rebuilt), read(original));
    }

    void badRowWritesNothing()
    {
        const QString csvPath = m_dir.filePath(QStringLiteral("bad.csv"));
        QVERIFY(writeBytes(csvPath, "駅前,1,100\r\n市役所前,2,40000\r\n"));
        const QString out = m_dir.filePath(QStringLiteral("bad.hy3"));
        QByteArray err;
        QCOMPARE(run({QStringLiteral("build"), csvPath, out}, nullptr, &err), 1);
        QVERIFY2(err.contains("line 2:"), err.constData());
        QVERIFY(!QFile::exists(out));
    }

    void truncatedFileIsNotDumped()
    {
        const QString path = m_dir.filePath(QStringLiteral("cut.hy3"));
        QVERIFY(writeBytes(path, RouteFile::write(makeStops(3, distanceFare)).chopped(1)));
        QByteArray out, err;
        QCOMPARE(run({QStringLiteral("dump"), path}, &out, &err), 1);
        QVERIFY(out.isEmpty());
        QVERIFY(err.contains("record 3"));
    }
};

QTEST_GUILESS_MAIN(TestHy3Tool)
#include "tst_hy3tool.moc"
