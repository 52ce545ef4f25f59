/*
 * Checks how UiLanguage chooses, stores and installs the language of the interface.
 * XDG_CONFIG_HOME is pointed at a temporary directory before the first test, so the stored choice
 * goes there and not into the user's own settings. The tests share that one language.ini and run
 * in the order declared, so those that depend on its content first set or remove it. install()
 * changes the translations and default locale of the whole process and comes last.
 */
#include "settingsfilecheck.h"

#include "platform/uilanguage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

#include <vector>

using namespace Qt::StringLiterals;

class TestUiLanguage : public QObject
{
    Q_OBJECT

    QTemporaryDir m_home;

    // Builds an argv as main() would get it. bytes owns the characters and argv only points into
    // them, so both must live until chosen() returns. The first entry takes the place of the
    // program name, which puts the arguments under test at argv[1] and after.
    static QString chosenFrom(const QStringList& arguments)
    {
        std::vector<QByteArray> bytes{QByteArrayLiteral("482")};
        for (const QString& argument : arguments)
            bytes.push_back(argument.toLocal8Bit());
        std::vector<char*> argv;
        for (QByteArray& argument : bytes)
            argv.push_back(argument.data());
        return UiLanguage::chosen(int(argv.size()), argv.data());
    }

    QString languageFile() const { return m_home.filePath(u"nubara/language.ini"_s); }

  private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        // Has to be set before the first call to UiLanguage; initTestCase() runs ahead of the
        // other slots.
        qputenv("XDG_CONFIG_HOME", m_home.path().toLocal8Bit());
    }

    void chosenLanguage_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("nothing: Japanese") << QString() << QStringList() << u"ja"_s;
        QTest::newRow("asked") << QString() << QStringList{u"--zoom"_s, u"2"_s, u"--lang"_s, u"en"_s}
                               << u"en"_s;
        QTest::newRow("asked with =") << QString() << QStringList{u"--lang=en"_s} << u"en"_s;
        QTest::newRow("asked for an unknown one, kept for the caller's message")
            << QString() << QStringList{u"--lang"_s, u"xx"_s} << u"xx"_s;
        QTest::newRow("stored") << u"en"_s << QStringList() << u"en"_s;
        QTest::newRow("asking beats the stored choice")
            << u"en"_s << QStringList{u"--lang"_s, u"ja"_s} << u"ja"_s;
        // Unlike an unknown language given with --lang, which is returned as it is, an unknown
        // stored one falls back to Japanese.
        QTest::newRow("a stored language no longer installed") << u"xx"_s << QStringList() << u"ja"_s;
        // The option is the last argument, so there is no value to read after it; it counts as not
        // given and the stored "en" decides.
        QTest::newRow("--lang without its value") << u"en"_s << QStringList{u"--lang"_s} << u"en"_s;
    }

    void chosenLanguage()
    {
        QFETCH(QString, stored);
        QFETCH(QStringList, arguments);
        QFETCH(QString, chosen);
        // Rows without a stored language store the empty string, which clears what the row before
        // left, so the order of rows does not matter.
        QVERIFY(UiLanguage::store(stored));
        QCOMPARE(UiLanguage::stored(), stored);
        QCOMPARE(chosenFrom(arguments), chosen);
    }

    // language.ini as written before is read, and written as it was read.
    void storedFile_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("written");
        QTest::newRow("English") << QByteArray("[General]\nlanguage=en\n") << u"en"_s << true;
        QTest::newRow("Japanese") << QByteArray("[General]\nlanguage=ja\n") << u"ja"_s << true;
        QTest::newRow("none stored") << QByteArray("[General]\nlanguage=\n") << QString() << true;
        // Empty bytes mean that no file is made, and false skips the comparison of the file
        // afterwards, so the row does not settle whether storing nothing creates one.
        QTest::newRow("no file") << QByteArray() << QString() << false;
        QTest::newRow("other keys beside")
            << QByteArray("[General]\nlanguage=en\n\n[later]\nx=1\n") << u"en"_s << true;
    }
    void storedFile()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, stored);
        QFETCH(bool, written);
        // The file is written directly here, without store(), so its folder must exist. mkpath()
        // also succeeds when it already does.
        QVERIFY(QDir(m_home.path()).mkpath(u"nubara"_s));
        const QString ini = languageFile();
        // Removes the file of the row before. The result is ignored because there may be none.
        QFile::remove(ini);
        if (!file.isEmpty())
            QVERIFY(SettingsFileCheck::write(ini, file));
        QCOMPARE(UiLanguage::stored(), stored);
        QVERIFY(UiLanguage::store(stored));
        // The whole text is compared, so in the last row store() has to keep the [later] section
        // and its key.
        if (written)
            QCOMPARE(SettingsFileCheck::lines(SettingsFileCheck::content(ini)), file);
        QCOMPARE(UiLanguage::stored(), stored);
    }

    void storedFileOnAFullDiskOrAFifo()
    {
        const QString ini = languageFile();
        QFile::remove(ini);
        // The path is ignored because store() finds its file through XDG_CONFIG_HOME. "en" differs
        // from the "ja" on the disk, so a save that took effect would show in the file.
        const auto save = [](const QString&) { return UiLanguage::store(u"en"_s); };
        SettingsFileCheck::fullDiskKeepsTheFile(ini, "[General]\nlanguage=ja\n", save);
        // remove() fails on a missing file, so this also checks that one is still there after the
        // failed save.
        QVERIFY(QFile::remove(ini));
        SettingsFileCheck::fifoIsNoFile(
            ini, [](const QString&) { return UiLanguage::stored().isEmpty(); }, save);
        QVERIFY(QFile::remove(ini));
    }

    void availableLanguages()
    {
        const QStringList languages = UiLanguage::available();
        // value(0) gives an empty string for an empty list, so the comparison fails instead of
        // reading out of range.
        QCOMPARE(languages.value(0), QStringLiteral("ja"));
        QVERIFY2(languages.contains(QStringLiteral("en")), qPrintable(languages.join(u' ')));
        QCOMPARE(UiLanguage::nativeName(QStringLiteral("ja")), QStringLiteral("日本語"));
        QCOMPARE(UiLanguage::nativeName(QStringLiteral("en")), QStringLiteral("English"));
    }

    void install()
    {
        // Translates anew at each call, so it shows the translator in force at that moment. The
        // source text is Japanese, and translate() returns it unchanged when no translation is
        // found.
        const auto fileNotFound = [] {
            return QCoreApplication::translate("VbError", "ファイルが見つかりません。");
        };
        QCOMPARE(UiLanguage::current(), QStringLiteral("ja"));
        // A failed install must leave the current language as it was, which the next line checks.
        QVERIFY(!UiLanguage::install(*QCoreApplication::instance(), QStringLiteral("xx")));
        QCOMPARE(UiLanguage::current(), QStringLiteral("ja"));
        QVERIFY(UiLanguage::install(*QCoreApplication::instance(), QStringLiteral("en")));
        QCOMPARE(UiLanguage::current(), QStringLiteral("en"));
        QCOMPARE(QLocale().language(), QLocale::English);
        QCOMPARE(fileNotFound(), QStringLiteral("File not found."));
        // A second install replaces the first.
        QVERIFY(UiLanguage::install(*QCoreApplication::instance(), QStringLiteral("ja")));
        QCOMPARE(QLocale().language(), QLocale::Japanese);
        QCOMPARE(fileNotFound(), QStringLiteral("ファイルが見つかりません。"));
    }
};

QTEST_GUILESS_MAIN(TestUiLanguage)
#include "tst_uilanguage.moc"
