// What the editor remembers between runs: its file where QSettings kept it before, read as written
// before and written as it was read.

#include "settingsfilecheck.h"

#include "editor/editorsettings.h"

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// Lets QTest carry the settings in a data column; it has to stand outside any namespace and before
// the first use.
Q_DECLARE_METATYPE(EditorSettings)

namespace {

QString described(const EditorSettings& s)
{
    // Keeps a feed that is absent apart from one that is empty: the first reads "feed (none)", the
    // second ends after "feed ". Giving all values to one arg call also keeps a %1 inside a folder
    // name from being replaced.
    return u"fares %1 announcements %2 feed %3"_s.arg(s.fareFolder, s.announcementFolder,
                                                      s.feed ? *s.feed : u"(none)"_s);
}

} // namespace

class TestEditorSettings : public QObject
{
    Q_OBJECT

    QTemporaryDir m_home;

  private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        // Set before the first QSettings is made, so that its file lands in the temporary folder.
        qputenv("XDG_CONFIG_HOME", m_home.path().toLocal8Bit());
    }

    // The file the editor's QSettings of "nubara" "nubara-editor" kept is the one read now.
    void readsWhereTheEditorKeptIt()
    {
        {
            // The inner scope matters: QSettings writes its file when it is destroyed, and load
            // has to find it on disk.
            QSettings before(u"nubara"_s, u"nubara-editor"_s);
            before.setValue(u"import/fareFolder"_s, u"/data/運賃"_s);
            before.setValue(u"import/announcementFolder"_s, u"/data/voice"_s);
            before.setValue(u"import/feed"_s, u"/feeds/bus.zip"_s);
        }
        QCOMPARE(EditorSettings::defaultPath(), m_home.filePath(u"nubara/nubara-editor.conf"_s));
        const EditorSettings read = EditorSettings::load(EditorSettings::defaultPath());
        QCOMPARE(described(read), described({u"/data/運賃"_s, u"/data/voice"_s, u"/feeds/bus.zip"_s}));
    }

    void file_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<EditorSettings>("values");
        // True where saving the values has to give back the very bytes of the file column; false
        // where only the values have to survive.
        QTest::addColumn<bool>("written");
        QTest::newRow("all three")
            << QByteArray("[import]\nannouncementFolder=/a\nfareFolder=/f\nfeed=/x/feed.zip\n")
            << EditorSettings{u"/f"_s, u"/a"_s, u"/x/feed.zip"_s} << true;
        // QSettings takes a bare comma as the separator of a list, so a folder with a comma in its
        // name has to be quoted.
        QTest::newRow("a folder with a comma, quoted")
            << QByteArray("[import]\nannouncementFolder=\nfareFolder=\"/a, b\"\nfeed=\n")
            << EditorSettings{u"/a, b"_s, QString(), QString()} << true;
        QTest::newRow("a feed left empty")
            << QByteArray("[import]\nannouncementFolder=/a\nfareFolder=/f\nfeed=\n")
            << EditorSettings{u"/f"_s, u"/a"_s, QString()} << true;
        QTest::newRow("no file") << QByteArray() << EditorSettings{} << false;
        // Without a feed line the feed is absent, not empty as in the row "a feed left empty".
        QTest::newRow("a feed never imported")
            << QByteArray("[import]\nannouncementFolder=/a\nfareFolder=/f\n")
            << EditorSettings{u"/f"_s, u"/a"_s, {}} << false;
    }
    void file()
    {
        QFETCH(QByteArray, file);
        QFETCH(EditorSettings, values);
        QFETCH(bool, written);
        const QString read = m_home.filePath(u"read.conf"_s);
        QVERIFY(SettingsFileCheck::write(read, file));
        QCOMPARE(described(EditorSettings::load(read)), described(values));
        const QString saved = m_home.filePath(u"saved.conf"_s);
        // The rows share this file name, so what an earlier row saved is removed first.
        QFile::remove(saved);
        QVERIFY(values.save(saved));
        if (written)
            QCOMPARE(SettingsFileCheck::lines(SettingsFileCheck::content(saved)), file);
        // Checked for each row, also where the bytes may differ: what was saved has to load as the
        // same values.
        QCOMPARE(described(EditorSettings::load(saved)), described(values));
    }

    void fullDiskAndFifo()
    {
        const auto save = [](const QString& path) {
            return EditorSettings{u"/f"_s, u"/a"_s, u"/x.zip"_s}.save(path);
        };
        SettingsFileCheck::fullDiskKeepsTheFile(m_home.filePath(u"full.conf"_s), "[import]\nfeed=/old.zip\n",
                                                save);
        // A plain open of a FIFO for reading waits for a writer. Loading one is expected to give
        // the same as having no settings.
        SettingsFileCheck::fifoIsNoFile(
            m_home.filePath(u"fifo.conf"_s),
            [](const QString& path) { return described(EditorSettings::load(path)) == described({}); }, save);
    }
};

QTEST_GUILESS_MAIN(TestEditorSettings)
#include "tst_editorsettings.moc"
