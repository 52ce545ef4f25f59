#include "settings/record/settingscodec.h"
#include "settings/record/settingsfile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

SettingsRecord sampleRecord()
{
    SettingsRecord r;
    r.fareFolder = QStringLiteral("/home/運転士/運賃");
    r.pluginFile = QStringLiteral("/opt/整理券.4SP");
    r.labelColorOn2 = 0x00FF8040;
    r.boardLeft = -300;
    r.customColors[16] = 0x00123456;
    r.cells[69] = {1, 2, -1};
    return r;
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

class TestSettingsFile : public QObject
{
    Q_OBJECT

  private Q_SLOTS:
    void fileName_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("path");
        QTest::newRow("plain folder")
            << QStringLiteral("/opt/nubara") << QStringLiteral("/opt/nubara/482.in4");
        QTest::newRow("root folder") << QStringLiteral("/") << QStringLiteral("/482.in4");
        QTest::newRow("trailing separator")
            << QStringLiteral("/opt/バス/") << QStringLiteral("/opt/バス/482.in4");
    }
    void fileName()
    {
        QFETCH(QString, folder);
        QFETCH(QString, path);
        QCOMPARE(settingsFilePath(folder, QStringLiteral("482")), path);
    }

    void saveThenLoadRestoresRecord()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("482.in4"));
        QVERIFY(writeBytes(path, QByteArray(5000, 'x'))); // an older, longer file
        QVERIFY(!writeSettingsFile(path, sampleRecord()));
        QCOMPARE(fileBytes(path), encodeSettings(sampleRecord()));

        const SettingsReadResult result = readSettingsFile(path, SettingsRecord());
        QCOMPARE(result.status, SettingsReadResult::Read);
        QCOMPARE(result.fieldsRead, 77);
        QVERIFY(!result.error);
        QVERIFY(result.record == sampleRecord());
    }

    void missingOrUnusableNameIsSilent_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("missing") << QStringLiteral("482.in4");
        QTest::newRow("missing folder") << QStringLiteral("nowhere/482.in4");
        QTest::newRow("empty") << QString();
        QTest::newRow("nul in name") << QStringLiteral("48\0002.in4");
    }
    void missingOrUnusableNameIsSilent()
    {
        QFETCH(QString, name);
        QTemporaryDir dir;
        const QString path = name.isEmpty() ? name : dir.filePath(name);
        SettingsRecord start;
        start.boardTop = 77;
        const SettingsReadResult result = readSettingsFile(path, start);
        QCOMPARE(result.status, SettingsReadResult::NoFile);
        QVERIFY(!result.error);
        QVERIFY(result.record == start);
    }

    void folderInPlaceOfFileIsAnError()
    {
        QTemporaryDir dir;
        const SettingsReadResult read = readSettingsFile(dir.path(), SettingsRecord());
        QCOMPARE(read.status, SettingsReadResult::Failed);
        QVERIFY(read.error);
        QCOMPARE(read.error->number(), 75);

        const auto written = writeSettingsFile(dir.path(), sampleRecord());
        QVERIFY(written);
        QCOMPARE(written->number(), 75);
        QVERIFY(QFileInfo(dir.path()).isDir());
    }

    void shortFileReadsWhatItHas()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("482.in4"));
        QVERIFY(writeBytes(path, encodeSettings(sampleRecord()).left(10)));
        SettingsRecord start;
        start.pluginFile = QStringLiteral("kept");
        const SettingsReadResult result = readSettingsFile(path, start);
        QCOMPARE(result.status, SettingsReadResult::Read);
        QCOMPARE(result.fieldsRead, 0); // field 1 is 2 + 21 bytes long
        QCOMPARE(result.record.pluginFile, QStringLiteral("kept"));
    }

    void saveIntoFileAsFolderFails()
    {
        // Fails for root too: the folder part of the name is a file.
        QTemporaryDir dir;
        const QString blocker = dir.filePath(QStringLiteral("blocker"));
        QVERIFY(writeBytes(blocker, "old"));
        const auto error = writeSettingsFile(blocker + QStringLiteral("/482.in4"), sampleRecord());
        QVERIFY(error);
        QCOMPARE(error->number(), 76);
        QVERIFY(settingsErrorText(*error).startsWith(QStringLiteral("エラー Code:76\r\n内容:")));
        QCOMPARE(fileBytes(blocker), QByteArray("old"));
    }

    void saveIntoWriteProtectedFolderKeepsOldFile()
    {
#ifdef Q_OS_UNIX
        if (geteuid() == 0)
            QSKIP("root writes into write-protected folders");
#else
        QSKIP("folder permissions are a Unix matter");
#endif
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("482.in4"));
        const QByteArray old = encodeSettings(SettingsRecord());
        QVERIFY(writeBytes(path, old));
        QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        const auto error = writeSettingsFile(path, sampleRecord());
        QFile::setPermissions(dir.path(),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QVERIFY(error);
        QCOMPARE(error->number(), 75);
        QCOMPARE(fileBytes(path), old);
    }
};

QTEST_APPLESS_MAIN(TestSettingsFile)
#include "tst_settingsfile.moc"
