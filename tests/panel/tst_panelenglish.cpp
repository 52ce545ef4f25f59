/*
 * Builds the console and the voice settings dialog as real widgets and checks that captions fit
 * their controls in Japanese and English, and that no Japanese is left where English is expected.
 * The helpers at the top walk the widget tree and return lines of the form "name: text", so an
 * empty list is a pass and a filled one serves as the failure message. The installed language is
 * state shared by the whole process: nothing here switches back, so the Japanese case has to run
 * before the first call of useEnglish.
 */
#include "japanesetext.h"
#include "panelrig.h"

#include "panel/consolekeys.h"
#include "panel/keypadpanel.h"
#include "panel/versiontext.h"

#include "controls/wrapbutton.h"
#include "platform/uilanguage.h"
#include "sound/announcementtape.h"
#include "sound/audiomixer.h"
#include "sound/espeakspeechengine.h"
#include "sound/ui/voicesettingsdialog.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QTemporaryDir>
#include <QTextBoundaryFinder>
#include <QtTest>

namespace {

// Every text a user reads in the window: captions, titles, tooltips, list entries and menu entries.
QStringList shownTexts(const QWidget& window)
{
    QList<QWidget*> widgets = window.findChildren<QWidget*>();
    // findChildren leaves out the widget it is called on, so the window is put in front; without
    // this its own title and tooltip would go unchecked.
    widgets.prepend(const_cast<QWidget*>(&window));
    QStringList texts;
    for (const QWidget* widget : widgets) {
        const QString where = widget->objectName() + QStringLiteral(": ");
        if (widget->isWindow())
            texts << where + widget->windowTitle();
        if (!widget->toolTip().isEmpty())
            texts << where + widget->toolTip();
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
            texts << where + button->text();
        if (const auto* label = qobject_cast<const QLabel*>(widget))
            texts << where + label->text();
        if (const auto* group = qobject_cast<const QGroupBox*>(widget))
            texts << where + group->title();
        // Every entry is taken, not just the current one, because the others can be read as soon
        // as the list is opened.
        if (const auto* list = qobject_cast<const QComboBox*>(widget))
            for (int i = 0; i < list->count(); ++i)
                texts << where + list->itemText(i);
        // Menu entries are actions, not widgets, so findChildren does not reach them and they are
        // read through their menu.
        if (const auto* menu = qobject_cast<const QMenu*>(widget))
            for (const QAction* action : menu->actions())
                texts << where + action->text();
    }
    return texts;
}

QStringList japaneseIn(const QStringList& texts)
{
    QStringList found;
    for (const QString& text : texts)
        if (hasJapanese(text))
            found << text;
    return found;
}

// Where a caption does not fit its control: the control's name and the caption.
QStringList overflowing(const QWidget& window)
{
    QStringList found;
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        const QFontMetrics metrics(widget->font());
        QString text;
        // Starts as the full width; each branch below takes off what the caption cannot use. A
        // widget of a type not handled here leaves the text empty and is passed over.
        int room = widget->width();
        if (const auto* wrapped = qobject_cast<const WrapButton*>(widget)) {
            // It wraps where a line may break: each piece between those places must fit.
            const QString caption = wrapped->text();
            QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, caption);
            // toNextBoundary returns -1 after the last boundary, which ends the loop; an empty
            // caption ends it at once. "Display Clear" has boundaries at 8 and 13, so the pieces
            // are "Display " and "Clear", and trimming drops the space that a line break would
            // swallow.
            for (qsizetype from = 0, to = breaks.toNextBoundary(); to > 0;
                 from = to, to = breaks.toNextBoundary()) {
                const QString piece = caption.mid(from, to - from).trimmed();
                // A piece must leave 8 pixels of the width free: one that is 60 pixels long fits a
                // button of 68 but not one of 67.
                if (metrics.horizontalAdvance(piece) > room - 8)
                    found << widget->objectName() + QStringLiteral(": ") + piece;
            }
            continue;
        }
        if (const auto* box = qobject_cast<const QCheckBox*>(widget)) {
            text = box->text();
            // The indicator and the gap beside it take their room from the caption, and the box's
            // own style says how wide they are.
            room -= box->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, box) +
                    box->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, box);
        } else if (const auto* button = qobject_cast<const QPushButton*>(widget)) {
            text = button->text();
            // A masked button is visible only inside its mask, so the mask's width counts, not the
            // widget's. A button without a mask has an empty region here and keeps its full width.
            if (!button->mask().isEmpty())
                room = button->mask().boundingRect().width();
            room -= 4;
        } else if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            text = label->text();
        } else if (const auto* group = qobject_cast<const QGroupBox*>(widget)) {
            text = group->title();
            room -= 8;
        }
        if (!text.isEmpty() && metrics.horizontalAdvance(text) > room)
            found << widget->objectName() + QStringLiteral(": ") + text;
    }
    return found;
}

} // namespace

// The console and its dialogs with the English catalog installed, and at the Japanese default.
class TestPanelEnglish : public QObject
{
    Q_OBJECT

    static void useEnglish()
    {
        if (UiLanguage::current() != QStringLiteral("en"))
            QVERIFY(UiLanguage::install(*QCoreApplication::instance(), QStringLiteral("en")));
    }

    static void showConsole(PanelRig& rig)
    {
        // The keys are shaped before anything is measured, so overflowing compares their captions
        // with the narrower masked width. The announcements group gets the caption it has when
        // sound is available in place of its starting one.
        rig.panel->shapeKeys();
        rig.panel->setRunPanelShown(true);
        rig.panel->setTapeGroupCaption(AnnouncementTape::captionAvailable());
        rig.panel->show();
        QVERIFY(QTest::qWaitForWindowExposed(rig.panel.get()));
    }

  private Q_SLOTS:
    void initTestCase() { useJapaneseFaces(); }

    void captionsFit_data()
    {
        QTest::addColumn<QString>("language");
        // Has to stay the first row of the first test: it installs nothing and relies on the
        // language the process starts with.
        QTest::newRow("Japanese") << QStringLiteral("ja");
        QTest::newRow("English") << QStringLiteral("en");
    }
    void captionsFit()
    {
        QFETCH(QString, language);
        if (language == QStringLiteral("en"))
            useEnglish();
        PanelRig rig;
        showConsole(rig);
        const QStringList found = overflowing(*rig.panel);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
    }

    void consoleInEnglish_data()
    {
        QTest::addColumn<int>("entryPanel");
        QTest::newRow("keypad in front") << 1;
        QTest::newRow("lists in front") << 0;
    }
    void consoleInEnglish()
    {
        QFETCH(int, entryPanel);
        useEnglish();
        PanelRig rig;
        showConsole(rig);
        rig.panel->setEntryPanel(entryPanel);
        // A reset and a step: the run's texts as they are after a route is loaded.
        for (int key : {KeypadPanel::RouteKey, 1, 2, KeypadPanel::SectionKey, 1})
            control<QPushButton>(rig.panel.get(), "CommandButton1", key)->click();
        // The reset has to come first, because the step button is disabled until a route is loaded
        // and click() does nothing on a disabled button. click() also works on a covered button,
        // so the same keys serve for both values of entryPanel.
        control<QPushButton>(rig.panel.get(), "Command1", 1)->click();
        control<QPushButton>(rig.panel.get(), "Command2", 1)->click();
        control<QPushButton>(rig.panel.get(), "Check4")->click(); // the preview's pane open

        QStringList texts = shownTexts(*rig.panel);
        texts << ConsoleKeys::keyList();
        const QStringList found = japaneseIn(texts);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
        QCOMPARE(rig.panel->windowTitle(), QStringLiteral("Operator Console"));
        QCOMPARE(control<QPushButton>(rig.panel.get(), "Command1", entryPanel)->text(),
                 QStringLiteral("Reset"));
        // An empty list also shows that the route was loaded; a failed reset would have left its
        // message here, and the texts checked above would not be those of a run.
        QCOMPARE(rig.host.messages, QStringList());
    }

    void resetMessagesInEnglish_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("message");
        QTest::newRow("no such route") << QStringLiteral("99") << QStringLiteral("1")
                                       << QStringLiteral("There is no data for this route...");
        // Route 12 of the fixture has three stops, so section 9 lies past the end while the route
        // itself is found.
        QTest::newRow("section beyond the stops")
            << QStringLiteral("12") << QStringLiteral("9")
            << QStringLiteral(
                   "This section is beyond the number of stops...\r\n  Fix: enter a correct section.");
    }
    void resetMessagesInEnglish()
    {
        QFETCH(QString, route);
        QFETCH(QString, section);
        QFETCH(QString, message);
        useEnglish();
        PanelRig rig;
        rig.runner->reset(route, section);
        QCOMPARE(rig.host.messages, QStringList{message});
    }

    void versionTextInEnglish()
    {
        useEnglish();
        const QString text = versionText(QStringLiteral("482"), 2031);
        QVERIFY2(text.startsWith(QStringLiteral("Model: 482\r\nVersion: ")), qPrintable(text));
        QVERIFY(text.endsWith(QStringLiteral(" 2007-2031\r\n")));
        // The program's name is the one Japanese word left.
        QVERIFY2(!hasJapanese(QString(text).remove(QStringLiteral("ヌバラ"))), qPrintable(text));
    }

    void voiceSettingsInEnglish()
    {
        useEnglish();
        QTemporaryDir dir;
        AudioMixer mixer;
        // The settings path lies in a fresh temporary folder, so no user's file is touched. The
        // folder and the mixer are declared before the engine and the dialog, and so outlive them.
        auto engine = EspeakSpeechEngine::create(mixer, dir.filePath(QStringLiteral("voice.ini")));
        QVERIFY(engine);
        VoiceSettingsDialog dialog(*engine, nullptr);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QStringList texts = shownTexts(dialog);
        for (const QLabel* label : dialog.findChildren<QLabel*>())
            texts << label->text();
        const QStringList found = japaneseIn(texts);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Voice Settings"));
        QCOMPARE(dialog.testButton()->text(), QStringLiteral("Test"));
        QCOMPARE(AnnouncementTape::settingsCaption(), QStringLiteral("Voice Settings"));
    }
};

QTEST_MAIN(TestPanelEnglish)
#include "tst_panelenglish.moc"
