// The rules every file of the program goes by: what may be read, and how a file is saved.

#include "fulldisk.h"
#include "oddfiles.h"

#include "platform/filereading.h"
#include "platform/inifile.h"
#include "platform/savefile.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

// The test functions share one temporary folder, so each uses file names of its own; what one
// leaves there is still present for the next.
class TestFileRules : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    QString path(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }
    static bool write(const QString& path, const QByteArray& bytes)
    {
        // WriteOnly truncates, so a shorter text leaves no tail of a longer one written before
        // under the same name.
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }
    static QByteArray content(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
    }

  private Q_SLOTS:
    // Sizes at the limit and on either side of it.
    void readsUpToTheLimit_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("status");
        QTest::newRow("empty") << 0 << int(FileRead::Read);
        QTest::newRow("limit - 1") << 99 << int(FileRead::Read);
        QTest::newRow("limit") << 100 << int(FileRead::Read);
        QTest::newRow("limit + 1") << 101 << int(FileRead::TooLarge);
    }
    void readsUpToTheLimit()
    {
        QFETCH(int, size);
        QFETCH(int, status);
        const QByteArray bytes(size, 'x');
        QVERIFY(write(path("sized"), bytes));
        const FileRead read = readRegularFile(path("sized"), 100);
        QCOMPARE(int(read.status), status);
        // A file over the limit gives no bytes at all, not its first 100.
        QCOMPARE(read.bytes, status == FileRead::Read ? bytes : QByteArray());
        // The check without reading has to reach the same verdict as the read, at the limit too:
        // 100 passes, 101 does not.
        QCOMPARE(int(checkRegularFile(path("sized"), 100)), status);
    }

    // Refused without waiting, and without a byte read.
    void refusesWhatIsNoRegularFile_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("FIFO without a writer") << int(OddFiles::Fifo);
        QTest::newRow("folder") << int(OddFiles::Folder);
        QTest::newRow("link to /dev/null") << int(OddFiles::DeviceLink);
    }
    void refusesWhatIsNoRegularFile()
    {
        QFETCH(int, kind);
        QTemporaryDir dir;
        const QString odd = OddFiles::make(kind, dir.filePath(QStringLiteral("odd")));
        QVERIFY(!odd.isEmpty());
        // Set up once the odd file exists and before the first call under test; finish() is asked
        // after both calls and has to be false.
        OddFiles::FifoGuard guard(kind, odd);
        // The limit of 1 MiB is generous on purpose of the comparison below: the refusal has to
        // come from the kind of file, not its size.
        const FileRead read = readRegularFile(odd, 1 << 20);
        QCOMPARE(int(read.status), int(FileRead::NotRegular));
        QVERIFY(read.bytes.isEmpty());
        QCOMPARE(int(checkRegularFile(odd, 1 << 20)), int(FileRead::NotRegular));
        QVERIFY(!guard.finish());
        QVERIFY(fileReadError(odd, read, 1 << 20).contains(odd));
    }

    void missingFile()
    {
        const FileRead read = readRegularFile(path("none"), 10);
        QCOMPARE(int(read.status), int(FileRead::Missing));
        // A path whose parent folder does not exist counts as missing too, not as some other
        // failure.
        QCOMPARE(int(checkRegularFile(path("none/deeper"), 10)), int(FileRead::Missing));
    }

    // A failed save keeps the old file whole and says why; a good one replaces it.
    void saveKeepsTheOldFileWhenItFails()
    {
        QVERIFY(write(path("kept"), "old"));
        // An empty string means success here; otherwise the string is the error message.
        QVERIFY(saveFile(path("kept"), "new").isEmpty());
        QCOMPARE(content(path("kept")), QByteArray("new"));
        QString error;
        {
            // The limit lives only in this block, so the checks on the message and the content run
            // after it is gone. The error is declared outside to outlast it.
            const FileSizeLimit full;
            QVERIFY(full.isSet());
            error = saveFile(path("kept"), QByteArray(10, 'y'));
        }
        QVERIFY2(error.contains(path("kept")), qPrintable(error));
        // Still the text of the good save: neither the ten new bytes nor a part of them may show.
        QCOMPARE(content(path("kept")), QByteArray("new"));
    }

    void checkSavableNamesWhatCannotBeWritten_data()
    {
        // Targets are relative to the temporary folder unless they start with a slash; "." is
        // therefore that folder itself.
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("savable");
        QTest::newRow("new file") << QStringLiteral("new.txt") << true;
        QTest::newRow("missing folder") << QStringLiteral("no/such/x.txt") << false;
        QTest::newRow("folder") << QStringLiteral(".") << false;
        QTest::newRow("device") << QStringLiteral("/dev/null") << false;
    }
    void checkSavableNamesWhatCannotBeWritten()
    {
        QFETCH(QString, target);
        QFETCH(bool, savable);
        const QString full = target.startsWith(u'/') ? target : m_dir.filePath(target);
        const QString error = checkSavable(full);
        QCOMPARE(error.isEmpty(), savable);
        // Checking must leave nothing behind: even for the savable name, no file may have been
        // created.
        QVERIFY(!QFileInfo::exists(m_dir.filePath(QStringLiteral("new.txt"))));
    }

    // An INI file edited keeps what it held besides, and a full disk keeps it as it was.
    void iniFileSaves()
    {
        const QString ini = path("settings.ini");
        QVERIFY(write(ini, "[other]\nkept=1\n"));
        // The function passed in edits the settings. The part before the slash is the group, so
        // this adds speed under [run] beside the existing [other].
        QVERIFY(IniFile::save(ini, [](QSettings& s) { s.setValue(QStringLiteral("run/speed"), 10); }));
        {
            const QSettings read(ini, QSettings::IniFormat);
            QCOMPARE(read.value(QStringLiteral("run/speed")).toInt(), 10);
            QCOMPARE(read.value(QStringLiteral("other/kept")).toInt(), 1);
        }
        // Kept as raw bytes, so the later comparison also notices changes in order or spacing that
        // parsed values would hide.
        const QByteArray before = content(ini);
        // Starts as true so that only a save that reports failure can satisfy the check below.
        bool saved = true;
        {
            const FileSizeLimit full;
            saved = IniFile::save(ini, [](QSettings& s) { s.setValue(QStringLiteral("run/speed"), 60); });
        }
        QVERIFY(!saved);
        QCOMPARE(content(ini), before);
    }

    void iniFileThatIsNoRegularFileIsLeftAlone()
    {
        QTemporaryDir dir;
        const QString fifo = OddFiles::make(OddFiles::Fifo, dir.filePath(QStringLiteral("x.ini")));
        QVERIFY(!fifo.isEmpty());
        OddFiles::FifoGuard guard(OddFiles::Fifo, fifo);
        QVERIFY(!IniFile::isUsable(fifo));
        QVERIFY(!IniFile::save(fifo, [](QSettings& s) { s.setValue(QStringLiteral("a"), 1); }));
        QVERIFY(!guard.finish());
        // A save that put a new file in place of the FIFO would make this path a regular file.
        QVERIFY(!QFileInfo(fifo).isFile());
    }
};

QTEST_GUILESS_MAIN(TestFileRules)
#include "tst_filerules.moc"
