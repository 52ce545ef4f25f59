/*
 * Checks the settings file code against real files in temporary folders: choosing the location,
 * encoding and decoding, saving and loading, and keeping paths the encoding cannot hold. Most save
 * tests put known bytes in place, call writeSettingsFile, and then compare the file with either
 * the old bytes or encodeSettings of the record. A save returns an empty result on success and
 * otherwise an error whose number the tests compare. Failures come from real conditions such as a
 * full or read-only tmpfs, or from a FileCalls table in which one system call is swapped for a
 * failing one. Tests that depend on being root, or on not being root, check geteuid and skip
 * otherwise.
 */
#include "settings/record/exactpaths.h"
#include "settings/record/settingscodec.h"
#include "settings/record/settingsfile.h"
#include "settings/record/settingslocation.h"

#include "oddfiles.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

SettingsRecord sampleRecord()
{
    // Callers compare the record after an encode and decode, so its text must be something code
    // page 932 can hold; a character outside it would come back as a question mark.
    SettingsRecord r;
    r.fareFolder = QStringLiteral("/home/運転士/運賃");
    r.pluginFile = QStringLiteral("/opt/整理券.4SP");
    r.labelColorOn2 = 0x00FF8040;
    // A negative value too large for one byte, so both the sign and the width must survive the
    // round trip.
    r.boardLeft = -300;
    r.customColors[16] = 0x00123456;
    r.cells[69] = {1, 2, -1};
    return r;
}

QByteArray fileBytes(const QString& path)
{
    // A file that cannot be opened gives the same empty array as an empty file, so the comparisons
    // made with this result expect bytes that are not empty.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeBytes(const QString& path, const QByteArray& bytes)
{
    // WriteOnly cuts an existing file to zero length first, so nothing of the old content remains.
    // QFile buffers the data, and it reaches the disk when the object is destroyed on return.
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The names in a folder other than the ones given: what a save left behind.
QStringList leftovers(const QString& folder, const QStringList& expected)
{
    // Hidden is needed because the temporary files of a save start with a dot, and System because
    // FIFOs and broken links are listed only with it.
    QStringList names =
        QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    // An expected name that is absent goes unnoticed here, so a test that needs a file to survive
    // has to check for it separately.
    for (const QString& name : expected)
        names.removeAll(name);
    return names;
}

// A 2 MB tmpfs at a folder, unmounted when the guard goes.
class SmallDisk
{
  public:
    explicit SmallDisk(const QString& folder) : m_folder(folder)
    {
        // The user check comes first and short-circuits, so an ordinary user never starts mount.
        // When either part fails the guard stays unmounted, and the test is expected to ask
        // mounted() and skip.
        m_mounted = geteuid() == 0 &&
                    QProcess::execute(QStringLiteral("mount"),
                                      {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                       QStringLiteral("size=2m"), QStringLiteral("tmpfs"), folder}) == 0;
    }
    // Declare the guard after the QTemporaryDir it covers: locals are destroyed in reverse order,
    // so the unmount then happens before the folder is removed. The other way round, the folder
    // would still be a busy mount point.
    ~SmallDisk()
    {
        if (m_mounted)
            QProcess::execute(QStringLiteral("umount"), {m_folder});
    }
    // A copy would unmount the same folder a second time.
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return m_mounted; }

    // Writes zeros into one file until the file system has no room left.
    void fill(const QString& file) const
    {
        QProcess dd;
        // The output is captured in the QProcess instead of being mixed into the test log. dd
        // stops with an error once the disk is full, which is the wanted end, so its exit code is
        // not looked at.
        dd.setProcessChannelMode(QProcess::MergedChannels);
        dd.start(QStringLiteral("dd"),
                 {QStringLiteral("if=/dev/zero"), QStringLiteral("of=") + file, QStringLiteral("bs=64k")});
        dd.waitForFinished();
    }

    bool makeReadOnly() const
    {
        // Remounting changes the mounted file system in place and keeps its files, so whatever a
        // test needs on the disk must be written before this call.
        return QProcess::execute(QStringLiteral("mount"),
                                 {QStringLiteral("-o"), QStringLiteral("remount,ro"), m_folder}) == 0;
    }

  private:
    QString m_folder;
    bool m_mounted = false;
};

// Sends every write to /dev/full, which refuses it with ENOSPC.
ssize_t writeToFullDevice(int, const char* data, size_t size)
{
    // The descriptor passed in by the writer is ignored, so the temporary file stays empty while
    // the error comes from the kernel and not from a made-up errno.
    const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    if (full < 0)
        return -1;
    const ssize_t written = ::write(full, data, size);
    // close may change errno, so the value left by write is saved across it; the writer chooses
    // its error number from errno.
    const int error = errno;
    ::close(full);
    errno = error;
    return written;
}

// Imitates a failed system call: errno is set and -1 returned. Callers that stand in for write
// cast the result to ssize_t.
int failWith(int error)
{
    errno = error;
    return -1;
}

} // namespace

// Qt Test runs each private slot as a test and calls the slot with the same name plus _data first
// to get its rows. QVERIFY and QCOMPARE return from the slot on failure, so cleanup that must
// happen has to come before them or sit in a destructor.
class TestSettingsFile : public QObject
{
    Q_OBJECT

  private Q_SLOTS:
    // Each path of the record that code page 932 cannot hold is kept exactly beside the settings file
    // and put back over the string read; only such paths are kept, and nothing once none is left.
    void exactPathsKeepWhatCodePage932Cannot_data()
    {
        QTest::addColumn<int>("which");
        const char* names[] = {"fareFolder",   "announcementFolder", "offPanelFile", "on1PanelFile",
                               "on2PanelFile", "routeSound",         "resetSound",   "stepSound",
                               "stepSound1",   "stepSound2",         "stepSound3",   "preSound",
                               "preSound1",    "preSound2",          "preSound3",    "pluginFile"};
        // The row number is used as an index into the member pointer table of the test, so both
        // lists must keep the same order and length.
        for (int i = 0; i < 16; ++i)
            QTest::newRow(names[i]) << i;
    }
    void exactPathsKeepWhatCodePage932Cannot()
    {
        QFETCH(int, which);
        QString SettingsRecord::*const fields[] = {
            &SettingsRecord::fareFolder,   &SettingsRecord::announcementFolder, &SettingsRecord::offPanelFile,
            &SettingsRecord::on1PanelFile, &SettingsRecord::on2PanelFile,       &SettingsRecord::routeSound,
            &SettingsRecord::resetSound,   &SettingsRecord::stepSound,          &SettingsRecord::stepSound1,
            &SettingsRecord::stepSound2,   &SettingsRecord::stepSound3,         &SettingsRecord::preSound,
            &SettingsRecord::preSound1,    &SettingsRecord::preSound2,          &SettingsRecord::preSound3,
            &SettingsRecord::pluginFile};
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("482.in4"));
        SettingsRecord record;
        // Every path first gets text that code page 932 can hold, and then just one is changed, so
        // each row shows that a single field is enough to need the extra file.
        for (QString SettingsRecord::*field : fields)
            record.*field = QStringLiteral("/運賃/東京");
        record.*fields[which] = QStringLiteral("/data/café 〜−‖¢/x");
        QVERIFY(ExactPaths::save(file, record));
        QCOMPARE(ExactPaths::fileFor(file), dir.filePath(QStringLiteral("482-paths.json")));
        QVERIFY(QFile::exists(ExactPaths::fileFor(file)));

        SettingsRecord read;
        QCOMPARE(decodeSettings(encodeSettings(record), read), SettingsRecord::kFieldCount);
        // The accented letter and the four signs after the space each become one question mark,
        // while the rest is unchanged. The literal is split because two question marks followed by
        // a slash form a trigraph, which some language modes turn into a backslash.
        QCOMPARE(read.*fields[which], QStringLiteral("/data/caf? ????") + QStringLiteral("/x"));
        ExactPaths::restore(file, read);
        // Compares the whole record, so restore must also leave the fifteen other paths as they
        // were decoded.
        QVERIFY(read == record);

        // With the last unholdable path gone, the save has to delete the file made above; a stale
        // one could later put an old path back.
        record.*fields[which] = QStringLiteral("/data/cafe");
        QVERIFY(ExactPaths::save(file, record));
        QVERIFY(!QFile::exists(ExactPaths::fileFor(file)));
    }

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
        // The separator is added only where the folder does not already end in one: "/" gives
        // "/482.in4", not "//482.in4".
        QCOMPARE(settingsFilePath(folder, QStringLiteral("482")), path);
    }

    void location_data()
    {
        QTest::addColumn<bool>("programFolderExists");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<bool>("startingInstalled");
        QTest::addColumn<QString>("expectedFolder"); // "program" or "user"
        QTest::newRow("writable program folder") << true << false << false << QStringLiteral("program");
        QTest::newRow("writable, installed starting settings")
            << true << false << true << QStringLiteral("program");
        QTest::newRow("read-only program folder") << true << true << true << QStringLiteral("user");
        QTest::newRow("program folder gone") << false << false << false << QStringLiteral("user");
    }
    void location()
    {
        QFETCH(bool, programFolderExists);
        QFETCH(bool, readOnly);
        QFETCH(bool, startingInstalled);
        QFETCH(QString, expectedFolder);
        // Permission bits do not stop root, so the program folder would still count as writable
        // and the row would expect the wrong folder.
        if (readOnly && geteuid() == 0)
            QSKIP("root writes into read-only folders; tst_install runs this as a normal user");
        QTemporaryDir dir;
        const QString program = dir.filePath(QStringLiteral("bin"));
        // This folder is not created here, so the location has to be returned even when the user
        // has no settings folder yet.
        const QString user = dir.filePath(QStringLiteral("home/.config/nubara"));
        const QString data = dir.filePath(QStringLiteral("share/nubara"));
        if (programFolderExists)
            QVERIFY(QDir().mkpath(program));
        if (startingInstalled) {
            QVERIFY(QDir().mkpath(data));
            QFile starting(data + QStringLiteral("/482.in4"));
            QVERIFY(starting.open(QIODevice::WriteOnly));
        }
        if (readOnly)
            QVERIFY(QFile::setPermissions(program, QFile::ReadOwner | QFile::ExeOwner));
        const SettingsLocation location = settingsLocation(program, QStringLiteral("482"), user, data);
        QCOMPARE(location.file,
                 (expectedFolder == QLatin1String("program") ? program : user) + QStringLiteral("/482.in4"));
        // The starting file is reported whenever it is installed, also when the program folder is
        // writable, and is an empty string otherwise.
        QCOMPARE(location.starting, startingInstalled ? data + QStringLiteral("/482.in4") : QString());
        if (readOnly)
            QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    void saveThenLoadRestoresRecord()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("482.in4"));
        QVERIFY(writeBytes(path, QByteArray(5000, 'x'))); // an older, longer file
        QVERIFY(!writeSettingsFile(path, sampleRecord()));
        // Exact equality shows that nothing of the 5000 old bytes is left behind the new content.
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
        // The octal escape takes exactly three digits, so the name is "48", a NUL and "2.in4".
        // Passed on as a C string it would be cut to "48".
        QTest::newRow("nul in name") << QStringLiteral("48\0002.in4");
    }
    void missingOrUnusableNameIsSilent()
    {
        QFETCH(QString, name);
        QTemporaryDir dir;
        // Joined to the folder, an empty name would name the folder itself, which is reported as
        // an error and not as a missing file.
        const QString path = name.isEmpty() ? name : dir.filePath(name);
        SettingsRecord start;
        // A value set beforehand shows that the reader hands back the record it was given and not
        // a fresh one.
        start.boardTop = 77;
        const SettingsReadResult result = readSettingsFile(path, start);
        QCOMPARE(result.status, SettingsReadResult::NoFile);
        QVERIFY(!result.error);
        QVERIFY(result.record == start);
    }

    void otherThanAFileReadsAsMissing_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("FIFO without a writer") << int(OddFiles::Fifo);
        QTest::newRow("link to /dev/null") << int(OddFiles::DeviceLink);
    }
    void otherThanAFileReadsAsMissing()
    {
        QFETCH(int, kind);
        QTemporaryDir dir;
        const QString path = OddFiles::make(kind, dir.filePath(QStringLiteral("482.in4")));
        if (path.isEmpty())
            QSKIP("this system cannot make the file kind");
        // A blocking open of a FIFO for reading waits until a writer appears, so the reader has to
        // recognise the kind of file without opening it.
        OddFiles::FifoGuard guard(kind, path);
        SettingsRecord start;
        start.boardTop = 77;
        const SettingsReadResult result = readSettingsFile(path, start);
        QVERIFY2(!guard.finish(), "the reader opened the FIFO");
        QCOMPARE(result.status, SettingsReadResult::NoFile);
        QVERIFY(!result.error);
        QVERIFY(result.record == start);
    }

    void saveRemovesStaleTemporariesOnly()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("482.in4"));
        // These must survive: the new file, a locked temporary, a suffix with a hyphen, a symbolic
        // link, a temporary of another settings file, and a name without the leading dot. The two
        // names written below but absent here, ending in 1x9z0q and 0, must go.
        const QStringList kept{QStringLiteral("482.in4"),          QStringLiteral(".482.in4.busy1"),
                               QStringLiteral(".482.in4.keep-me"), QStringLiteral(".482.in4.link1"),
                               QStringLiteral(".other.in4.k2j8"),  QStringLiteral("482.in4.1abc")};
        for (const QString& name : {QStringLiteral(".482.in4.1x9z0q"), QStringLiteral(".482.in4.0"),
                                    QStringLiteral(".482.in4.busy1"), QStringLiteral(".482.in4.keep-me"),
                                    QStringLiteral(".other.in4.k2j8"), QStringLiteral("482.in4.1abc")})
            QVERIFY(writeBytes(dir.filePath(name), "partial"));
        QVERIFY(QFile::link(dir.filePath(QStringLiteral(".482.in4.keep-me")),
                            dir.filePath(QStringLiteral(".482.in4.link1"))));
        // A save in progress holds its temporary file locked.
        const int busy = ::open(QFile::encodeName(dir.filePath(QStringLiteral(".482.in4.busy1"))).constData(),
                                O_RDONLY | O_CLOEXEC);
        QVERIFY(busy >= 0);
        // flock belongs to the open file description, so a second open of the same file conflicts
        // with this lock even within one process. The descriptor therefore has to stay open until
        // the save has returned.
        QVERIFY(::flock(busy, LOCK_EX) == 0);

        QVERIFY(!writeSettingsFile(path, sampleRecord()));
        ::close(busy);
        QCOMPARE(leftovers(dir.path(), kept), QStringList());
        // leftovers ignores missing names, so each kept one is checked here. exists follows links,
        // so isSymLink is asked first to accept a link by itself.
        for (const QString& name : kept)
            QVERIFY2(QFileInfo(dir.filePath(name)).isSymLink() || QFileInfo::exists(dir.filePath(name)),
                     qPrintable(name));
    }

    void folderInPlaceOfFileIsAnError()
    {
        QTemporaryDir dir;
        const SettingsReadResult read = readSettingsFile(dir.path(), SettingsRecord());
        QCOMPARE(read.status, SettingsReadResult::Failed);
        QVERIFY(read.error);
        QCOMPARE(read.error->number(), 75);

        // A save must not put a file in place of a folder, and gives the same number as the read.
        const auto written = writeSettingsFile(dir.path(), sampleRecord());
        QVERIFY(written);
        QCOMPARE(written->number(), 75);
        QVERIFY(QFileInfo(dir.path()).isDir());
    }

    void shortFileReadsWhatItHas()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("482.in4"));
        // Ten bytes end before the first field is complete. That still counts as a successful read
        // with zero fields, and the values of the starting record stay.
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
        if (geteuid() == 0)
            QSKIP("root writes into write-protected folders");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("482.in4"));
        const QByteArray old = encodeSettings(SettingsRecord());
        QVERIFY(writeBytes(path, old));
        // The old file itself stays writable; what is taken away is the right to create or rename
        // entries in its folder, which a save through a temporary file needs.
        QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        const auto error = writeSettingsFile(path, sampleRecord());
        // Permissions are given back before the checks, because a failing check leaves the
        // function at once and the temporary folder could then not be emptied.
        QFile::setPermissions(dir.path(),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QVERIFY(error);
        QCOMPARE(error->number(), 75);
        QCOMPARE(fileBytes(path), old);
    }

    void fullDiskKeepsOldFile()
    {
        QTemporaryDir dir;
        const SmallDisk disk(dir.path());
        if (!disk.mounted())
            QSKIP("mounting a small file system needs root");
        const QString path = dir.filePath(QStringLiteral("482.in4"));
        const QByteArray old = encodeSettings(sampleRecord());
        QVERIFY(writeBytes(path, old));
        // The old file has to be on the disk before it is filled, or there would be no room for
        // it.
        disk.fill(dir.filePath(QStringLiteral("fill")));

        SettingsRecord changed = sampleRecord();
        // Each of these characters takes two bytes in code page 932, so this field alone needs
        // 6000 bytes that the full disk cannot supply.
        changed.announcementFolder = QString(3000, QChar(u'放'));
        const auto error = writeSettingsFile(path, changed);
        QVERIFY(error);
        QCOMPARE(error->number(), 61);
        QCOMPARE(settingsErrorText(*error),
                 QStringLiteral("エラー Code:61\r\n内容:ディスクの空き容量が不足しています。"));
        QCOMPARE(fileBytes(path), old);
        QCOMPARE(leftovers(dir.path(), {QStringLiteral("482.in4"), QStringLiteral("fill")}), QStringList());
    }

    void readOnlyDiskKeepsOldFile()
    {
        QTemporaryDir dir;
        const SmallDisk disk(dir.path());
        if (!disk.mounted())
            QSKIP("mounting a small file system needs root");
        const QString path = dir.filePath(QStringLiteral("482.in4"));
        const QByteArray old = encodeSettings(sampleRecord());
        QVERIFY(writeBytes(path, old));
        // A read-only file system refuses root too, so this covers refused writes for the user who
        // has to run the mount.
        QVERIFY(disk.makeReadOnly());
        const auto error = writeSettingsFile(path, SettingsRecord());
        QVERIFY(error);
        QCOMPARE(error->number(), 75);
        QCOMPARE(fileBytes(path), old);
    }

    void failedStepKeepsOldFile_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<int>("error");
        QTest::addColumn<int>("number");
        // An error of 0 marks the row that uses the real full device; the other rows carry the
        // errno to report. Lack of space and an exceeded quota both give 61, I/O errors 57, and
        // refused access or a read-only system 75.
        QTest::newRow("write to a full device") << QStringLiteral("write") << 0 << 61;
        QTest::newRow("write I/O") << QStringLiteral("write") << EIO << 57;
        QTest::newRow("flush finds the disk full") << QStringLiteral("fsync") << ENOSPC << 61;
        QTest::newRow("flush I/O") << QStringLiteral("fsync") << EIO << 57;
        QTest::newRow("close over quota") << QStringLiteral("close") << EDQUOT << 61;
        QTest::newRow("rename refused") << QStringLiteral("rename") << EACCES << 75;
        QTest::newRow("rename read-only") << QStringLiteral("rename") << EROFS << 75;
    }
    void failedStepKeepsOldFile()
    {
        QFETCH(QString, step);
        QFETCH(int, error);
        QFETCH(int, number);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("482.in4"));
        const QByteArray old = encodeSettings(SettingsRecord());
        QVERIFY(writeBytes(path, old));

        // Starts from the real system calls and replaces one, so the steps before the failing one
        // really happen and leave a temporary file to clean up.
        FileCalls calls = FileCalls::system();
        if (step == QStringLiteral("write") && error == 0)
            calls.write = writeToFullDevice;
        else if (step == QStringLiteral("write"))
            calls.write = [error](int, const char*, size_t) { return ssize_t(failWith(error)); };
        else if (step == QStringLiteral("fsync"))
            calls.fsync = [error](int) { return failWith(error); };
        else if (step == QStringLiteral("close"))
            calls.close = [error](int fd) { return ::close(fd) == 0 ? failWith(error) : -1; };
        else
            calls.rename = [error](const char*, const char*) { return failWith(error); };

        const auto result = writeSettingsFile(path, sampleRecord(), calls);
        QVERIFY(result);
        QCOMPARE(result->number(), number);
        QVERIFY(settingsErrorText(*result).startsWith(QStringLiteral("エラー Code:%1\r\n").arg(number)));
        QCOMPARE(fileBytes(path), old);
        // The temporary file has to be removed whichever step failed.
        QCOMPARE(leftovers(dir.path(), {QStringLiteral("482.in4")}), QStringList());
    }

    void shortWritesAreContinued()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("482.in4"));
        FileCalls calls = FileCalls::system();
        int interrupted = 0;
        calls.write = [&interrupted](int fd, const char* data, size_t size) {
            // Even-numbered calls, counted from 0, fail with EINTR and odd ones write at most 7
            // bytes. A 20-byte buffer thus takes six calls: three interrupted, and three writing
            // 7, 7 and 6. The cast gives both return statements the same type, which the lambda's
            // deduced return type requires.
            if (interrupted++ % 2 == 0)
                return ssize_t(failWith(EINTR));
            return ::write(fd, data, std::min<size_t>(size, 7));
        };
        QVERIFY(!writeSettingsFile(path, sampleRecord(), calls));
        QCOMPARE(fileBytes(path), encodeSettings(sampleRecord()));
    }

    void saveKeepsFileMode()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("482.in4"));
        QVERIFY(writeBytes(path, "old"));
        // chmod sets the mode exactly, whatever the umask. A replacement made by rename brings its
        // own mode, so the writer has to carry the old one over.
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0640) == 0);
        QVERIFY(!writeSettingsFile(path, sampleRecord()));
        struct stat st;
        QVERIFY(::stat(QFile::encodeName(path).constData(), &st) == 0);
        QCOMPARE(int(st.st_mode & 07777), 0640);
    }

    void saveThroughLinkWritesItsTarget_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("relative");
        QTest::addColumn<bool>("targetExists");
        QTest::newRow("absolute") << QStringLiteral("482.in4") << false << true;
        QTest::newRow("relative") << QStringLiteral("482.in4") << true << true;
        QTest::newRow("to a file yet to be made") << QStringLiteral("482.in4") << true << false;
    }
    void saveThroughLinkWritesItsTarget()
    {
        QFETCH(QString, link);
        QFETCH(bool, relative);
        QFETCH(bool, targetExists);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("program")));
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("config/nubara")));
        const QString target = dir.filePath(QStringLiteral("config/nubara/482.in4"));
        if (targetExists)
            QVERIFY(writeBytes(target, "old"));
        const QString linkPath = dir.filePath(QStringLiteral("program/") + link);
        // A relative link is resolved from the folder that holds the link, here program, and not
        // from the working directory. A writer that used the text as it stands would look in the
        // wrong place.
        const QString pointsTo = relative ? QStringLiteral("../config/nubara/482.in4") : target;
        QVERIFY(::symlink(QFile::encodeName(pointsTo).constData(), QFile::encodeName(linkPath).constData()) ==
                0);

        FileCalls calls = FileCalls::system();
        QString renamedFrom;
        // Notes where the temporary file was and then does the real rename, so the save still
        // completes.
        calls.rename = [&renamedFrom](const char* from, const char* to) {
            renamedFrom = QFile::decodeName(from);
            return ::rename(from, to);
        };
        QVERIFY(!writeSettingsFile(linkPath, sampleRecord(), calls));
        // The temporary file must be next to the target, not the link: rename works only within
        // one file system, and the two folders may be on different ones.
        QCOMPARE(QFileInfo(renamedFrom).absolutePath(), QFileInfo(target).absolutePath());
        // Renaming onto the link's own path would have replaced the link with a plain file and
        // left the target untouched.
        QVERIFY(QFileInfo(linkPath).isSymLink());
        QCOMPARE(fileBytes(target), encodeSettings(sampleRecord()));
        QCOMPARE(readSettingsFile(linkPath, SettingsRecord()).fieldsRead, 77);
        QCOMPARE(leftovers(dir.filePath(QStringLiteral("config/nubara")), {QStringLiteral("482.in4")}),
                 QStringList());
    }

    void linkLoopIsAnError()
    {
        QTemporaryDir dir;
        const QByteArray a = QFile::encodeName(dir.filePath(QStringLiteral("a.in4")));
        const QByteArray b = QFile::encodeName(dir.filePath(QStringLiteral("b.in4")));
        // Each link points to the other, so following them never reaches a file. The save has to
        // give up with an error instead of looping.
        QVERIFY(::symlink(b.constData(), a.constData()) == 0);
        QVERIFY(::symlink(a.constData(), b.constData()) == 0);
        const auto error = writeSettingsFile(QFile::decodeName(a), sampleRecord());
        QVERIFY(error);
        QCOMPARE(error->number(), 76);
    }

    void otherThanAFileIsNotReplaced()
    {
        QTemporaryDir dir;
        const QString fifo = dir.filePath(QStringLiteral("482.in4"));
        QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
        const auto error = writeSettingsFile(fifo, sampleRecord());
        QVERIFY(error);
        QCOMPARE(error->number(), 75);
        struct stat st;
        // lstat looks at the entry itself. A finished rename would have put a regular file here,
        // so the FIFO type shows that the save stopped before it.
        QVERIFY(::lstat(QFile::encodeName(fifo).constData(), &st) == 0);
        QVERIFY(S_ISFIFO(st.st_mode));
        QCOMPARE(leftovers(dir.path(), {QStringLiteral("482.in4")}), QStringList());
    }
};

// No application object is created, so the helpers that start processes rely on the blocking
// QProcess calls, which need no event loop.
QTEST_APPLESS_MAIN(TestSettingsFile)
#include "tst_settingsfile.moc"
