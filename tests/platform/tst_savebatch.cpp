/*
 * Runs SaveBatch on real files, each test in a temporary directory of its own. Files are staged
 * with add(), which returns an empty string on success and otherwise the reason for refusal;
 * commit() then puts them in place. The tests compare contents and also the whole directory
 * listing. That listing takes in hidden files, so a leftover temporary fails a test just as a
 * missing file does.
 */
#include "platform/savefile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A file that is missing or cannot be opened reads the same as an empty one, so the tests compare
// with non-empty contents.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QStringList entries(const QString& folder)
{
    // Without QDir::Hidden, names that begin with a dot, as the temporaries do, would not be
    // listed. Sorting by name lets the result be compared with a fixed list.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

} // namespace

// Many files saved at once: each written beside its place, all put on the disk together, then each
// takes its place; nothing of a batch left uncommitted.
class TestSaveBatch : public QObject
{
    Q_OBJECT

  private Q_SLOTS:
    void committedFilesTakeTheirPlaces()
    {
        QTemporaryDir dir;
        QVERIFY(write(dir.filePath(QStringLiteral("a.csv")), "old a"));
        SaveBatch batch;
        QVERIFY(batch.add(dir.filePath(QStringLiteral("a.csv")), "new a").isEmpty());
        QVERIFY(batch.add(dir.filePath(QStringLiteral("b.csv")), "new b").isEmpty());
        // Until the commit the old files are as they were.
        QCOMPARE(readAll(dir.filePath(QStringLiteral("a.csv"))), QByteArray("old a"));
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("b.csv"))));
        QVERIFY(batch.commit().isEmpty());
        QCOMPARE(readAll(dir.filePath(QStringLiteral("a.csv"))), QByteArray("new a"));
        QCOMPARE(readAll(dir.filePath(QStringLiteral("b.csv"))), QByteArray("new b"));
        QCOMPARE(entries(dir.path()), (QStringList{QStringLiteral("a.csv"), QStringLiteral("b.csv")}));
    }

    void aBatchNotCommittedLeavesNothing()
    {
        QTemporaryDir dir;
        QVERIFY(write(dir.filePath(QStringLiteral("a.csv")), "old a"));
        {
            // The inner scope destroys the batch before the checks below, since it is its
            // destruction without a commit that is tested.
            SaveBatch batch;
            QVERIFY(batch.add(dir.filePath(QStringLiteral("a.csv")), "new a").isEmpty());
            QVERIFY(batch.add(dir.filePath(QStringLiteral("b.csv")), "new b").isEmpty());
        }
        QCOMPARE(entries(dir.path()), QStringList{QStringLiteral("a.csv")});
        QCOMPARE(readAll(dir.filePath(QStringLiteral("a.csv"))), QByteArray("old a"));
    }

    void whatCannotBeWrittenIsRefusedAtOnce()
    {
        QTemporaryDir dir;
        SaveBatch batch;
        QVERIFY(batch.add(dir.filePath(QStringLiteral("a.csv")), "a").isEmpty());
        // The folder "missing" is not created anywhere, so the reason has to come from add()
        // itself and not wait for commit().
        const QString refused = batch.add(dir.filePath(QStringLiteral("missing/b.csv")), "b");
        QVERIFY2(refused.contains(QStringLiteral("フォルダーがありません")), qPrintable(refused));
        QVERIFY(batch.add(dir.path(), "a folder").contains(QStringLiteral("フォルダーです")));
        // The others are still saved.
        QVERIFY(batch.commit().isEmpty());
        QCOMPARE(readAll(dir.filePath(QStringLiteral("a.csv"))), QByteArray("a"));
    }

    void manyFilesAreCommittedOnTheWay()
    {
        QTemporaryDir dir;
        SaveBatch batch;
        // Five more than one full group: 0.csv belongs to the group that is committed on the way,
        // and the last file waits for commit(). With a limit of 100 that is 105 files, 0 to 104,
        // and 104.csv must not exist yet. This holds while MaxStaged is above 5, so that the rest
        // do not fill a second group.
        const int count = SaveBatch::MaxStaged + 5;
        for (int k = 0; k < count; ++k)
            QVERIFY(
                batch.add(dir.filePath(QStringLiteral("%1.csv").arg(k)), QByteArray::number(k)).isEmpty());
        // The first MaxStaged are in place before the commit; the open files stayed few.
        QCOMPARE(readAll(dir.filePath(QStringLiteral("0.csv"))), QByteArray("0"));
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("%1.csv").arg(count - 1))));
        QVERIFY(batch.commit().isEmpty());
        QCOMPARE(int(entries(dir.path()).size()), count);
        QCOMPARE(readAll(dir.filePath(QStringLiteral("%1.csv").arg(count - 1))),
                 QByteArray::number(count - 1));
    }

    void staleTemporariesAreClearedOnCommit()
    {
        QTemporaryDir dir;
        QVERIFY(write(dir.filePath(QStringLiteral(".a.csv.1x9z")), "left by a killed save"));
        // Same form of name, but for other.csv, which is not in the batch: clearing goes by the
        // name of the file saved, and this one has to survive.
        QVERIFY(write(dir.filePath(QStringLiteral(".other.csv.1x9z")), "another file's"));
        SaveBatch batch;
        QVERIFY(batch.add(dir.filePath(QStringLiteral("a.csv")), "a").isEmpty());
        QVERIFY(batch.commit().isEmpty());
        QCOMPARE(entries(dir.path()),
                 (QStringList{QStringLiteral(".other.csv.1x9z"), QStringLiteral("a.csv")}));
    }
};

QTEST_GUILESS_MAIN(TestSaveBatch)
#include "tst_savebatch.moc"
