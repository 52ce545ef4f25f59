/*
 * Opens the help window in each language and checks the title, the text and the pictures of the
 * page it shows. The pages come from the program's resources, so a picture left out of them is
 * found here and not by a reader. The other tests move the browser to another page, once by a
 * relative link and once by a whole address, and check that the window follows or returns.
 */
#include "help/helpwindow.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <QTextBrowser>

class tst_HelpWindow : public QObject
{
    Q_OBJECT
  private Q_SLOTS:
    void pagesShowWithEveryPicture_data();
    void pagesShowWithEveryPicture();
    void theOtherLanguageIsOneLinkAway();
    void presentReturnsToTheFirstPage();
};

void tst_HelpWindow::pagesShowWithEveryPicture_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("word");
    QTest::newRow("ja") << "ja"
                        << "ヌバラ ヘルプ"
                        << "はじめての運行";
    QTest::newRow("en") << "en"
                        << "Nubara Help"
                        << "A first run";
    // A language without a page must still open a usable window, the same one as for "ja".
    QTest::newRow("unknown falls back to ja") << "xx"
                                              << "ヌバラ ヘルプ"
                                              << "はじめての運行";
}

void tst_HelpWindow::pagesShowWithEveryPicture()
{
    QFETCH(QString, language);
    QFETCH(QString, title);
    QFETCH(QString, word);
    HelpWindow window(language);
    QCOMPARE(window.windowTitle(), title);
    QVERIFY(window.browser()->toPlainText().contains(word));

    // Every picture the page names is in the resources: the docs and the window share the files.
    QFile page(window.browser()->source().toString().replace(QLatin1String("qrc:"), QLatin1String(":")));
    QVERIFY(page.open(QIODevice::ReadOnly));
    // The file's own HTML is searched, so the src values are the ones written in the page.
    const QString html = QString::fromUtf8(page.readAll());
    const QRegularExpression img(QStringLiteral("<img[^>]* src=\"([^\"]+)\""));
    int pictures = 0;
    for (const QRegularExpressionMatch& m : img.globalMatch(html)) {
        // The src is relative to the page, so it is resolved against the page's address, as the
        // browser does.
        const QUrl url = window.browser()->source().resolved(QUrl(m.captured(1)));
        const QVariant picture = window.browser()->loadResource(QTextDocument::ImageResource, url);
        // A missing resource gives an invalid value; the second check also catches a picture file
        // with no bytes.
        QVERIFY2(picture.isValid() && !picture.value<QByteArray>().isEmpty(), qPrintable(url.toString()));
        ++pictures;
    }
    // Without this, a page with no match for the pattern would pass, as the loop would check
    // nothing.
    QVERIFY(pictures > 0);
}

void tst_HelpWindow::theOtherLanguageIsOneLinkAway()
{
    HelpWindow window(QStringLiteral("ja"));
    // Setting the source stands in for a click on the link; the title must change with the page.
    window.browser()->setSource(window.browser()->source().resolved(QUrl(QStringLiteral("help-en.html"))));
    QCOMPARE(window.windowTitle(), QStringLiteral("Nubara Help"));
    QVERIFY(window.browser()->toPlainText().contains(QStringLiteral("Where settings live")));
}

void tst_HelpWindow::presentReturnsToTheFirstPage()
{
    HelpWindow window(QStringLiteral("en"));
    // The window starts in English and is moved to the Japanese page, so present() has to show it
    // and also go back to its own first page.
    window.browser()->setSource(HelpWindow::pageUrl(QStringLiteral("ja")));
    window.present();
    QVERIFY(window.isVisible());
    QCOMPARE(window.browser()->source(), HelpWindow::pageUrl(QStringLiteral("en")));
}

QTEST_MAIN(tst_HelpWindow)
#include "tst_helpwindow.moc"
