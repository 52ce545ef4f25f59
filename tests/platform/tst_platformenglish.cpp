/*
 * Compares the text of run-time errors and of one dialog before and after the English translation
 * is installed. Qt Test runs the slots in the order they are declared, and the installed language
 * belongs to the whole application, with no step here that takes it back. The check of the
 * Japanese texts therefore has to stay first, ahead of the tests that call useEnglish.
 */
#include "japanesetext.h"

#include "platform/dialogs/dlg100.h"
#include "platform/uilanguage.h"
#include "platform/vberror.h"

#include <QAbstractButton>
#include <QLabel>
#include <QRegularExpression>
#include <QTest>

#include <cerrno>

// The run-time errors' descriptions and the resource dialogs in English, and at the Japanese default.
class TestPlatformEnglish : public QObject
{
    Q_OBJECT

    static void useEnglish()
    {
        // Several tests and data rows call this in one process, so the translation is installed
        // once and later calls find it current.
        if (UiLanguage::current() != QStringLiteral("en"))
            QVERIFY(UiLanguage::install(*QCoreApplication::instance(), QStringLiteral("en")));
    }

    struct Described
    {
        const char* row;
        int number;
        QString japanese;
        QString english;
    };
    static QList<Described> described()
    {
        // The last row has a number with no text of its own, 1000, and expects the general
        // description in both languages.
        return {
            {"53", VbError::FileNotFound, QStringLiteral("ファイルが見つかりません。"),
             QStringLiteral("File not found.")},
            {"75", VbError::PathFileAccessError, QStringLiteral("パス名またはファイル名が無効です。"),
             QStringLiteral("Path/File access error.")},
            {"481", VbError::InvalidPicture, QStringLiteral("ピクチャが不正です。"),
             QStringLiteral("Invalid picture.")},
            {"a number without its own text", 1000,
             QStringLiteral("アプリケーション定義またはオブジェクト定義のエラーです。"),
             QStringLiteral("Application-defined or object-defined error.")},
        };
    }

  private Q_SLOTS:
    void japaneseByDefault()
    {
        for (const Described& error : described())
            QCOMPARE(VbError(error.number).description(), error.japanese);
    }

    void errorDescriptions_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("japanese");
        QTest::addColumn<QString>("english");
        for (const Described& error : described())
            QTest::newRow(error.row) << error.number << error.japanese << error.english;
    }
    void errorDescriptions()
    {
        QFETCH(int, number);
        QFETCH(QString, english);
        useEnglish();
        QCOMPARE(VbError(number).description(), english);
        // The static lookup and the object built from the number must agree.
        QCOMPARE(VbError::describe(number), english);
        // A description given by the thrower is kept as it is.
        QCOMPARE(VbError(number, QStringLiteral("x")).description(), QStringLiteral("x"));
    }

    void errnoErrorsInEnglish()
    {
        useEnglish();
        QCOMPARE(VbError::fromErrno(EACCES).description(), QStringLiteral("Path/File access error."));
        QCOMPARE(VbError::fromErrno(ENOSPC).description(), QStringLiteral("Disk full."));
    }

    void numberFormatDialogInEnglish()
    {
        useEnglish();
        Dlg100 dialog(nullptr, 4, 1, 0, 0);
        // The title, labels and buttons are gathered in one list, so a single loop can find a text
        // left in Japanese.
        QStringList texts{dialog.windowTitle()};
        for (const QLabel* label : dialog.findChildren<QLabel*>())
            texts << label->text();
        for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
            texts << button->text();
        for (const QString& text : texts)
            QVERIFY2(!hasJapanese(text), qPrintable(text));
        // The scan above would also pass on empty texts, so a few exact ones are compared too. The
        // & of the shortcut is part of a label's text.
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Number Format"));
        QVERIFY(texts.contains(QStringLiteral("&Zero rule:")));
        QVERIFY(texts.contains(QStringLiteral("Cancel")));
    }
};

QTEST_MAIN(TestPlatformEnglish)
#include "tst_platformenglish.moc"
