// The options dialog in English: every page, chooser and message is English but for what the board
// itself shows, and each page's English fits the dialog's fixed size.
#include "controls/wrapbutton.h"
#include "platform/dialogs/nb3filedlg.h"
#include "platform/uilanguage.h"
#include "platform/vberror.h"
#include "settings/frmoption.h"
#include "settings/record/settingsfile.h"

#include "findcontrol.h"
#include "japanesetext.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The prefix "次は" of the stop-name display and its "は" are what the board shows; they stay Japanese
// inside the English texts that name them.
QString withoutBoardLook(QString text)
{
    // Every occurrence goes, but the single は only together with its quotation marks, so a stray は
    // in an English text is still reported as Japanese.
    text.remove(QStringLiteral("次は"));
    text.remove(QStringLiteral("\"は\""));
    return text;
}

// Controls that hold what the board shows or the user's data, in any language: the label schemes'
// sample labels, the plug-in's own remarks, paths.
bool keepsItsLanguage(const QWidget* control)
{
    // Every line edit is passed over by type, the other two controls by object name; renaming
    // either of those would make its contents count as untranslated text.
    return control->objectName() == QStringLiteral("Combo2") ||
           control->objectName() == QStringLiteral("txtPlginComment") ||
           qobject_cast<const QLineEdit*>(control);
}

QString nameOf(const QWidget* control)
{
    // A control without an object name is reported by its class, such as QLabel, so that a failure
    // message still has something to search for.
    return control->objectName().isEmpty() ? QString::fromLatin1(control->metaObject()->className())
                                           : control->objectName();
}

// Every text a user reads on root and below, as "control: text".
QStringList textsOf(const QWidget* root)
{
    QStringList texts;
    // findChildren() returns descendants only, so root is added by hand. It comes first, which
    // lets cutTextsOf take the first entry as the control's own text.
    QList<const QWidget*> controls{root};
    for (const QWidget* child : root->findChildren<QWidget*>())
        controls.append(child);
    for (const QWidget* control : controls) {
        // Skips the control's tool tip and help texts too, not just its contents.
        if (keepsItsLanguage(control))
            continue;
        QStringList own{control->toolTip(), control->statusTip(), control->whatsThis()};
        // Only a window shows its title. A page inside the stack is not a window, so
        // pagesInEnglish adds the dialog's title itself.
        if (control->isWindow())
            own.append(control->windowTitle());
        if (const auto* label = qobject_cast<const QLabel*>(control))
            own.append(label->text());
        if (const auto* button = qobject_cast<const QAbstractButton*>(control))
            own.append(button->text());
        if (const auto* frame = qobject_cast<const QGroupBox*>(control))
            own.append(frame->title());
        // All entries are read, including those seen only when the list is opened.
        if (const auto* list = qobject_cast<const QComboBox*>(control))
            for (int i = 0; i < list->count(); ++i)
                own.append(list->itemText(i));
        if (const auto* list = qobject_cast<const QListWidget*>(control))
            for (int i = 0; i < list->count(); ++i)
                own.append(list->item(i)->text());
        for (const QString& text : own)
            if (!text.isEmpty())
                texts.append(nameOf(control) + QStringLiteral(": ") + text);
    }
    return texts;
}

// The board's words are removed only for the check; the returned text is the full one, with the
// control's name if it came from textsOf. An empty result means nothing is left to translate.
QStringList japaneseIn(const QStringList& texts)
{
    QStringList found;
    for (const QString& text : texts)
        if (hasJapanese(withoutBoardLook(text)))
            found.append(text);
    return found;
}

// Why a shown control cannot show its whole text at its size; empty when it can.
QString cutText(const QWidget* control)
{
    // geometry() is in the parent's coordinates, so it is held against the parent's rect(), which
    // starts at 0,0. In a parent 100 wide, a child at x 90 with width 20 ends at 110 and is
    // reported.
    const QWidget* parent = control->parentWidget();
    if (parent && !parent->rect().contains(control->geometry()))
        return QStringLiteral("reaches out of its parent");
    const QSize size = control->size();
    if (const auto* label = qobject_cast<const QLabel*>(control)) {
        if (label->text().isEmpty())
            return {};
        // A wrapping label can trade width for height, so the question is whether the lines needed
        // at its present width fit its height.
        if (label->wordWrap())
            return label->heightForWidth(size.width()) > size.height() ? QStringLiteral("too low")
                                                                       : QString();
        const QSize needed = label->sizeHint();
        return needed.width() > size.width() || needed.height() > size.height() ? QStringLiteral("too small")
                                                                                : QString();
    }
    if (const auto* button = qobject_cast<const QPushButton*>(control)) {
        if (button->text().isEmpty())
            return {};
        QStyleOptionButton option;
        option.initFrom(button);
        // The style's contents rectangle leaves out the button's frame, so the caption is measured
        // against the space it can really use.
        const QRect room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        // A WrapButton wraps its caption at word boundaries; another button's one line is as high in
        // every language, so only its width counts.
        if (qobject_cast<const WrapButton*>(button)) {
            // Wrapping is tried two pixels in from each side: a room 100 wide breaks lines at 96.
            // A single word that is longer cannot be broken and makes the result wider than the
            // room, which is then reported.
            const QRect needed = button->fontMetrics().boundingRect(room.adjusted(2, 0, -2, 0),
                                                                    Qt::AlignCenter | Qt::TextWordWrap,
                                                                    WrapButton::displayText(button->text()));
            return needed.width() > room.width() || needed.height() > room.height()
                       ? QStringLiteral("too small")
                       : QString();
        }
        // TextShowMnemonic keeps the & of a shortcut from being counted as a visible character.
        return button->fontMetrics().size(Qt::TextShowMnemonic, button->text()).width() > room.width()
                   ? QStringLiteral("too narrow")
                   : QString();
    }
    // Must follow the QPushButton branch, because a push button is a QAbstractButton as well. What
    // arrives here are check boxes, radio buttons and the like.
    if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
        if (button->text().isEmpty())
            return {};
        if (button->hasHeightForWidth())
            return button->heightForWidth(size.width()) > size.height() ? QStringLiteral("too low")
                                                                        : QString();
        return button->sizeHint().width() > size.width() ? QStringLiteral("too narrow") : QString();
    }
    // Eight pixels of the frame's width are kept free of the title, so a frame 200 wide accepts a
    // title of up to 192.
    if (const auto* frame = qobject_cast<const QGroupBox*>(control))
        return frame->fontMetrics().horizontalAdvance(frame->title()) > size.width() - 8
                   ? QStringLiteral("title too long")
                   : QString();
    if (const auto* list = qobject_cast<const QComboBox*>(control)) {
        // A combo box with equal minimum and maximum width is accepted as it is; its size hint
        // counts only where the width is left open.
        const bool fixedWidth = list->minimumWidth() == list->maximumWidth();
        return !fixedWidth && list->sizeHint().width() > size.width() ? QStringLiteral("too narrow")
                                                                      : QString();
    }
    // Other kinds of control are judged only by whether they lie inside their parent.
    return {};
}

QStringList cutTextsOf(const QWidget* root)
{
    QStringList cut;
    for (const QWidget* control : root->findChildren<QWidget*>()) {
        // Controls on the other pages of the stack are not visible and are skipped, so one call
        // measures the open page and what surrounds it. The dialog must be shown first, or nothing
        // would be measured at all.
        if (!control->isVisible())
            continue;
        const QString why = cutText(control);
        // value(0) gives an empty string if the control has no text, as when it is reported only
        // for its position.
        if (!why.isEmpty())
            cut.append(nameOf(control) + QStringLiteral(" ") + why + QStringLiteral(": ") +
                       textsOf(control).value(0));
    }
    return cut;
}

} // namespace

// The language is installed once, then each test row gets a new dialog with its hidden frames
// opened and the sample plug-in loaded. Text checks go through textsOf and japaneseIn, size checks
// through cutTextsOf, and the chooser and error tests replace the dialog's handlers to catch what
// would be shown.
class TestOptionsEnglish : public QObject
{
    Q_OBJECT
  private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void pagesInEnglish_data();
    void pagesInEnglish();
    void choosersInEnglish_data();
    void choosersInEnglish();
    void pluginErrorInEnglish();
    void settingsErrorInEnglish();

  private:
    // Opens page (and on the sound page sub-panel) with every frame of the page shown.
    void openPage(int page, int subPanel);

    std::unique_ptr<frmOption> m_dialog;
};

void TestOptionsEnglish::initTestCase()
{
    // Runs before init() builds the first dialog. If it fails, Qt Test runs none of the tests, so
    // Japanese texts are not reported one by one.
    QVERIFY(UiLanguage::install(*QCoreApplication::instance(), QStringLiteral("en")));
}

void TestOptionsEnglish::init()
{
    m_dialog = std::make_unique<frmOption>();
    frmOption& dialog = *m_dialog;
    // The frames that start hidden, the capability list of a plug-in with every capability.
    control<QRadioButton>(&dialog, "Option3(1)")->setChecked(true);
    control<QCheckBox>(&dialog, "chkUseSeiriPrev")->setChecked(true);
    // The sample with barcode fills all ten capability lines, including the four that a plain
    // ticket lacks, so their English is checked as well.
    QCOMPARE(dialog.SetPlgin(QStringLiteral(NUBARA_SAMPLES "/tickets/seiriken_barcode.4SP")), 2);
    QCOMPARE(control<QListWidget>(&dialog, "List1")->count(), 10);
    dialog.show();
    // Visibility and final sizes are what cutTextsOf works on, so the tests wait until the window
    // is really on screen.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
}

void TestOptionsEnglish::cleanup()
{
    // Runs after every row. The replaced handlers go with the dialog, so none that refers to a
    // finished test's local variables reaches the next one.
    m_dialog.reset();
}

void TestOptionsEnglish::openPage(int page, int subPanel)
{
    // Goes through the page button as a user would. A negative subPanel leaves the sound page's
    // sub-panel as it is.
    control<QPushButton>(m_dialog.get(), "Option1", page)->click();
    if (subPanel >= 0)
        control<QPushButton>(m_dialog.get(), "Option5", subPanel)->click();
    // Lets pending layout and show events finish before texts are measured.
    QCoreApplication::processEvents();
}

void TestOptionsEnglish::pagesInEnglish_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("subPanel");
    QTest::newRow("folders") << 0 << -1;
    QTest::newRow("panel and ticket numbers") << 1 << -1;
    QTest::newRow("digit cells") << 2 << -1;
    QTest::newRow("stop name") << 3 << -1;
    // The sound page appears twice, since only one of its two sub-panels is measured at a time; -1
    // stands for pages without any.
    QTest::newRow("sounds on stepping") << 4 << 1;
    QTest::newRow("sounds before announcements") << 4 << 0;
    QTest::newRow("ticket preview") << 5 << -1;
}

void TestOptionsEnglish::pagesInEnglish()
{
    QFETCH(int, page);
    QFETCH(int, subPanel);
    openPage(page, subPanel);
    auto* pages = control<QStackedWidget>(m_dialog.get(), "pages");
    QCOMPARE(pages->currentIndex(), page);

    QStringList texts = textsOf(pages->currentWidget());
    // Guards against passing on a page where hardly any text was collected.
    QVERIFY(texts.size() > 3);
    // The title and the six page buttons lie outside the current page, so textsOf has not seen
    // them.
    texts.append(m_dialog->windowTitle());
    for (int i = 0; i < 6; ++i)
        texts.append(control<QPushButton>(m_dialog.get(), "Option1", i)->text());
    const QStringList stillJapanese = japaneseIn(texts);
    QVERIFY2(stillJapanese.isEmpty(), qPrintable(stillJapanese.join(QStringLiteral("\n"))));

    // Takes the whole dialog rather than the page, so the page buttons are measured too.
    const QStringList cut = cutTextsOf(m_dialog.get());
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("\n"))));
}

void TestOptionsEnglish::choosersInEnglish_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("page");
    QTest::newRow("fare folder") << QStringLiteral("Command3(0)") << 0;
    QTest::newRow("panel picture") << QStringLiteral("Command6(1)") << 1;
    QTest::newRow("sound") << QStringLiteral("cmdSelectSound(7)") << 4;
    QTest::newRow("plug-in") << QStringLiteral("Command1") << 5;
}

void TestOptionsEnglish::choosersInEnglish()
{
    QFETCH(QString, button);
    QFETCH(int, page);
    QStringList asked;
    OptionDialogs& dialogs = m_dialog->dialogs();
    // Both handlers note their texts and return an empty string, which counts as cancelling, so
    // the click ends without changing a setting. Whichever chooser the button opens, its texts
    // land in the same list.
    dialogs.fileDlg = [&asked](QWidget*, int, const QByteArray& filter, const QString&,
                               const QString& title) {
        // The filter arrives as raw bytes; Nb3NameFilters turns it into the list of names a user
        // would read.
        asked.append(Nb3NameFilters(filter));
        asked.append(title);
        return QString();
    };
    dialogs.folderDlg = [&asked](QWidget*, const QString& prompt) {
        asked.append(prompt);
        return QString();
    };
    openPage(page, -1);
    control<QPushButton>(m_dialog.get(), button)->click();
    // Blank texts are dropped first, so the next check proves that a chooser was opened and had
    // something to say.
    asked.removeAll(QString());
    QVERIFY(!asked.isEmpty());
    const QStringList stillJapanese = japaneseIn(asked);
    QVERIFY2(stillJapanese.isEmpty(), qPrintable(stillJapanese.join(QStringLiteral("\n"))));
}

void TestOptionsEnglish::pluginErrorInEnglish()
{
    QTemporaryDir dir;
    const QString notPlugin = dir.filePath(QStringLiteral("notes.4SP"));
    QFile file(notPlugin);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not a ticket template");
    // The file object lives on to the end of the test, so it is closed here to have its text on
    // disk before the dialog reads it.
    file.close();

    QStringList shown;
    OptionDialogs& dialogs = m_dialog->dialogs();
    dialogs.fileDlg = [&](QWidget*, int, const QByteArray&, const QString&, const QString&) {
        return notPlugin;
    };
    dialogs.errorBox = [&shown](QWidget*, const QString& text, const QString& title) {
        shown << text << title;
    };
    openPage(5, -1);
    control<QPushButton>(m_dialog.get(), "Command1")->click();
    // Two entries mean exactly one error box, its text and its title.
    QCOMPARE(shown.size(), 2);
    QVERIFY2(japaneseIn(shown).isEmpty(), qPrintable(shown.join(QStringLiteral(" / "))));
}

void TestOptionsEnglish::settingsErrorInEnglish()
{
    const VbError error(VbError::FileNotFound);
    QString text = settingsErrorText(error);
    // The number must appear in the message, so an error can be identified in either language.
    QVERIFY(text.contains(QString::number(error.number())));
    // The error's own description belongs to the table of run-time errors.
    text.remove(error.description());
    QVERIFY2(!hasJapanese(text), qPrintable(text));
}

QTEST_MAIN(TestOptionsEnglish)
#include "tst_optionsenglish.moc"
