// GetOptionInfo / SetOptionInfo: fields 1 to 65 between the settings record and the options dialog.
#include "controls/checkvalue.h"
#include "platform/vberror.h"
#include "settings/colorbutton.h"
#include "settings/frmoption.h"
#include "settings/optiontargets.h"
#include "settings/pluginpanel.h"
#include "settings/record/settingsfields.h"
#include "settings/record/settingsrecord.h"

#include "findcontrol.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

namespace {

// The two overloads let the FIELD lambdas turn a member of either kind into comparable text: the
// integer members widen to int and print in decimal, while strings get quotes, so an empty string
// shows as "" and not as nothing.
QString text(int v)
{
    return QString::number(v);
}
QString text(const QString& v)
{
    return QLatin1Char('"') + v + QLatin1Char('"');
}

// Hides a record member's type behind a function that returns text, so one loop can compare
// numbers, colours and paths alike and name the field that differs.
struct Field
{
    // The number used by setField and the fieldLimits rows, which is not the position in the list:
    // field 45 stands right after 42.
    int number;
    const char* name;
    std::function<QString(const SettingsRecord&)> value;
};

// Builds a Field from a number and a member name. #member supplies the label for failure messages,
// and the lambda captures nothing, so the static list holds no reference to a particular record.
#define FIELD(n, member)                                                                                     \
    Field                                                                                                    \
    {                                                                                                        \
        n, #member, [](const SettingsRecord& r) { return text(r.member); }                                   \
    }

// Fields 1 to 65 in the order SetOptionInfo applies them.
const QList<Field>& fieldsInApplyOrder()
{
    // The order carries meaning, since fieldLimits walks this list to decide which fields were set
    // before a refused one. It leaves numeric order in two places: 45 and 46 come before 43 and
    // 44, and 54 and 55 before 52 and 53. A change in SetOptionInfo's sequence has to be mirrored
    // here.
    static const QList<Field> fields = {
        FIELD(1, fareFolder),         FIELD(2, announcementFolder),
        FIELD(3, autoLabels),         FIELD(4, labelColorOff),
        FIELD(5, labelColorOn1),      FIELD(6, labelColorOn2),
        FIELD(7, labelScheme),        FIELD(8, labelLeadingZero),
        FIELD(9, panelsAuto),         FIELD(10, panelsOneByOne),
        FIELD(11, offPanelBuiltIn),   FIELD(12, offPanelUser),
        FIELD(13, on1PanelBuiltIn),   FIELD(14, on1PanelUser),
        FIELD(15, on2PanelBuiltIn),   FIELD(16, on2PanelUser),
        FIELD(17, offPanelFile),      FIELD(18, on1PanelFile),
        FIELD(19, on2PanelFile),      FIELD(20, cellBackColor),
        FIELD(21, cellUnlitColor),    FIELD(22, cellLitColor),
        FIELD(23, showPosition),      FIELD(24, positionCell),
        FIELD(25, positionFromZero),  FIELD(26, showTicketNumber),
        FIELD(27, ticketNumberCell),  FIELD(28, showRouteNumber),
        FIELD(29, routeNumberCell),   FIELD(30, showDataColumn),
        FIELD(31, dataColumn),        FIELD(32, dataColumnCell),
        FIELD(33, chimeiBackColor),   FIELD(34, chimeiTextColor),
        FIELD(35, chimeiFont),        FIELD(36, chimeiBold),
        FIELD(37, tsugiwaMode),       FIELD(38, tsugiwaColor),
        FIELD(39, tsugiwaFont),       FIELD(40, tsugiwaBold),
        FIELD(41, routeSound),        FIELD(42, resetSound),
        FIELD(45, stepSoundSync),     FIELD(46, stepSoundAsync),
        FIELD(43, stepSoundAlways),   FIELD(44, stepSoundByColumn),
        FIELD(47, stepSound),         FIELD(48, stepSoundColumn),
        FIELD(49, stepSound1),        FIELD(50, stepSound2),
        FIELD(51, stepSound3),        FIELD(54, preSoundSync),
        FIELD(55, preSoundAsync),     FIELD(52, preSoundAlways),
        FIELD(53, preSoundByFlag),    FIELD(56, preSound),
        FIELD(57, preSound1),         FIELD(58, preSound2),
        FIELD(59, preSound3),         FIELD(60, usePreview),
        FIELD(61, pluginFile),        FIELD(62, dateSystemEachPrint),
        FIELD(63, dateSystemAtRoute), FIELD(64, dateFixed),
        FIELD(65, fixedDate),
    };
    return fields;
}

// Every field but 64 differs from the dialog's starting value (of three options only two can change);
// paths are Japanese.
SettingsRecord nonDefaultRecord()
{
    // Lists are mostly set to their last valid entry (scheme 11, cell 69, column 149), so these
    // values also exercise the upper ends that fieldLimits steps over by one. Checks use 0, 1 or
    // 2, and options use 0 or -1.
    SettingsRecord r;
    r.fareFolder = QStringLiteral("/ホーム/運賃データ");
    r.announcementFolder = QStringLiteral("/ホーム/放送用データ");
    r.autoLabels = 0;
    r.labelColorOff = 0x112233;
    r.labelColorOn1 = 0x223344;
    r.labelColorOn2 = 0x334455;
    r.labelScheme = 11;
    r.labelLeadingZero = 1;
    // Option fields come in groups with one member at -1 and the rest at 0. Two members at -1
    // would not read back unchanged, because the later one clears the earlier.
    r.panelsAuto = 0;
    r.panelsOneByOne = -1;
    r.offPanelBuiltIn = 0;
    r.offPanelUser = -1;
    r.on1PanelBuiltIn = 0;
    r.on1PanelUser = -1;
    r.on2PanelBuiltIn = 0;
    r.on2PanelUser = -1;
    r.offPanelFile = QStringLiteral("/パネル/消灯.bmp");
    r.on1PanelFile = QStringLiteral("/パネル/点灯1.gif");
    r.on2PanelFile = QStringLiteral("/パネル/点灯2.jpg");
    r.cellBackColor = 0x010203;
    r.cellUnlitColor = 0x040506;
    r.cellLitColor = 0x070809;
    r.showPosition = 1;
    r.positionCell = 69;
    r.positionFromZero = 1;
    r.showTicketNumber = 2;
    r.ticketNumberCell = 12;
    r.showRouteNumber = 1;
    r.routeNumberCell = 33;
    r.showDataColumn = 1;
    r.dataColumn = 149;
    r.dataColumnCell = 7;
    r.chimeiBackColor = 0x0A0B0C;
    r.chimeiTextColor = 0x0D0E0F;
    r.chimeiFont = 4;
    r.chimeiBold = 1;
    r.tsugiwaMode = 2;
    r.tsugiwaColor = 0x101112;
    r.tsugiwaFont = 3;
    r.tsugiwaBold = 2;
    r.routeSound = QStringLiteral("/音/系統設定.wav");
    r.resetSound = QStringLiteral("/音/リセット.mid");
    r.stepSoundAlways = 0;
    r.stepSoundByColumn = -1;
    // The step sound is set to sync and the sound below, preSound, to async. The two pairs start
    // the opposite way round, so both really have to change.
    r.stepSoundSync = -1;
    r.stepSoundAsync = 0;
    r.stepSound = QStringLiteral("/音/送り.wav");
    r.stepSoundColumn = 149;
    r.stepSound1 = QStringLiteral("/音/値１.wav");
    r.stepSound2 = QStringLiteral("/音/値２.wav");
    r.stepSound3 = QStringLiteral("/音/値３.mid");
    r.preSoundAlways = 0;
    r.preSoundByFlag = -1;
    r.preSoundSync = 0;
    r.preSoundAsync = -1;
    r.preSound = QStringLiteral("/音/放送前.wav");
    r.preSound1 = QStringLiteral("/音/旗１.wav");
    r.preSound2 = QStringLiteral("/音/旗２.wav");
    r.preSound3 = QStringLiteral("/音/旗３.wav");
    r.usePreview = 1;
    // The path names no existing plug-in, so the capability list stays empty with this record.
    // applyOrder swaps in a real file when it needs one loaded.
    r.pluginFile = QStringLiteral("/整理券/ありません.4SP");
    // The second of the three date options is chosen. The first goes from -1 to 0, the second from
    // 0 to -1, and the third is 0 before and after, which is why field 64 is the exception in
    // recordDiffersFromStart.
    r.dateSystemEachPrint = 0;
    r.dateSystemAtRoute = -1;
    r.dateFixed = 0;
    r.fixedDate = QStringLiteral("2024/03/05");
    return r;
}

// Covers just the numbers that occur in fieldLimits_data; a new row for another field needs a case
// here too.
void setField(SettingsRecord& r, int field, int16_t value)
{
    switch (field) {
    case 3:
        r.autoLabels = value;
        break;
    case 7:
        r.labelScheme = value;
        break;
    case 23:
        r.showPosition = value;
        break;
    case 24:
        r.positionCell = value;
        break;
    case 31:
        r.dataColumn = value;
        break;
    case 32:
        r.dataColumnCell = value;
        break;
    case 35:
        r.chimeiFont = value;
        break;
    case 36:
        r.chimeiBold = value;
        break;
    case 37:
        r.tsugiwaMode = value;
        break;
    case 39:
        r.tsugiwaFont = value;
        break;
    case 48:
        r.stepSoundColumn = value;
        break;
    case 60:
        r.usePreview = value;
        break;
    default:
        // QFAIL returns from this helper alone. The calling test is marked as failed but runs on
        // with the record unchanged.
        QFAIL("no such field in the test");
    }
}

// Starts from a fresh record, so what comes back is either read from the dialog or the record's
// own default.
SettingsRecord recordOf(const frmOption& dialog)
{
    SettingsRecord r;
    dialog.GetOptionInfo(r);
    return r;
}

// Only the backlight is of interest here; onBacklight sees the dialog at the moment it is applied.
class BacklightTargets : public OptionTargets
{
  public:
    // What the dialog is told when it asks for the current backlight; an empty optional stands for
    // no state being selected.
    std::optional<Backlight> state = Backlight::Off;
    // Keeps one entry per call, so a test can check how often the backlight was applied as well as
    // which state was used.
    QList<Backlight> applied;
    std::function<void()> onBacklight;

    // No board objects are offered, which keeps these tests to the dialog and its record.
    std::vector<QObject*> boardObjects(BoardTarget) override { return {}; }
    void SeirikenNumSet(int16_t, int16_t) override {}
    void setSeiriLabelsColor(int32_t) override {}
    std::optional<Backlight> backlightState() const override { return state; }
    void applyBacklight(Backlight s) override
    {
        // Recorded before the hook runs, so the hook already finds this call in the list.
        applied.append(s);
        if (onBacklight)
            onBacklight();
    }
};

// Stands in for the plug-in panel: it lends the dialog a list to fill and notes each preview size.
// The size call serves applyOrder as the sign that a plug-in has been loaded.
class SizePanel : public PluginPanel
{
  public:
    QComboBox list;
    QList<QSize> sizes;
    std::function<void()> onSize;

    // Hands out a pointer to a member, so the list lives exactly as long as this panel.
    QComboBox* companyList() override { return &list; }
    void setPreviewPictureSize(int w, int h) override
    {
        sizes.append(QSize(w, h));
        if (onSize)
            onSize();
    }
};

// NUBARA_SAMPLES has to expand to a string literal, because it is joined with the path by literal
// concatenation.
const QString barcodeSample = QStringLiteral(NUBARA_SAMPLES "/tickets/seiriken_barcode.4SP");

} // namespace

// Each test builds its own frmOption, so the tests share no state and can run singly or in any
// order. The slots ending in _data supply the rows for the test of the same name.
class TestOptionInfo : public QObject
{
    Q_OBJECT
  private Q_SLOTS:
    void bindingsNameOneControlEach();
    void everyControlHasItsOwnName();
    void recordDiffersFromStart();
    void roundTrip();
    void fieldsReachTheirControls();
    void getLeavesOtherFields();
    void applyOrder();
    void playModeBeforeSoundChoice();
    void backlightState_data();
    void backlightState();
    void fieldLimits_data();
    void fieldLimits();
    void optionGroups_data();
    void optionGroups();
    void handlersRun();
};

// Checks the optionBindings table against the real dialog: a name that is misspelt, used twice or
// attached to the wrong kind of widget fails here, with the control's name in most of the
// messages.
void TestOptionInfo::bindingsNameOneControlEach()
{
    frmOption dialog;
    QSet<QString> names;
    for (const SettingsField& b : optionBindings) {
        const QString name = QLatin1String(b.control);
        QVERIFY2(!names.contains(name), b.control);
        names.insert(name);
        // The search goes through the whole widget tree. A count of 0 means the name is wrong, and
        // 2 or more means the binding would be ambiguous.
        const QList<QWidget*> found = dialog.findChildren<QWidget*>(name);
        QCOMPARE(found.size(), 1);
        const QWidget* control = found.first();
        switch (b.kind) {
        case OptionKind::Check:
            QVERIFY2(qobject_cast<const QCheckBox*>(control), b.control);
            break;
        case OptionKind::List:
            QVERIFY2(qobject_cast<const QComboBox*>(control), b.control);
            break;
        case OptionKind::Option:
            QVERIFY2(qobject_cast<const QRadioButton*>(control), b.control);
            break;
        case OptionKind::Text:
            // Text may sit in a label as well as in an edit: the fixed date is shown in Label10,
            // which is a QLabel.
            QVERIFY2(qobject_cast<const QLineEdit*>(control) || qobject_cast<const QLabel*>(control),
                     b.control);
            break;
        case OptionKind::Color:
            QVERIFY2(qobject_cast<const ColorButton*>(control), b.control);
            break;
        case OptionKind::None:
            QFAIL(b.control);
        }
        // A binding has to point at exactly one record member, whether number, colour or text.
        // With none the control would be bound to nothing, and with two it would be unclear which
        // one it carries.
        const int members = (b.value ? 1 : 0) + (b.color ? 1 : 0) + (b.text ? 1 : 0);
        QVERIFY2(members == 1, b.control);
    }
    // Each field of the record is bound once: a record with every field changed reads back whole.
    for (size_t i = 0; i < optionBindings.size(); ++i)
        for (size_t j = i + 1; j < optionBindings.size(); ++j) {
            const SettingsField& a = optionBindings[i];
            const SettingsField& b = optionBindings[j];
            // The leading test for a set member matters: two colour bindings both leave value and
            // text unset, and without it those equal empty entries would count as a duplicate.
            QVERIFY(!(a.value && a.value == b.value) && !(a.color && a.color == b.color) &&
                    !(a.text && a.text == b.text));
        }
}

// Looks at the input widgets from the dialog's side, bound or not, and so catches a control that
// was added without a name or with one already taken.
void TestOptionInfo::everyControlHasItsOwnName()
{
    frmOption dialog;
    QSet<QString> names;
    const QList<QWidget*> all = dialog.findChildren<QWidget*>();
    int controls = 0;
    for (const QWidget* w : all) {
        // QAbstractButton takes in check boxes, radio buttons and push buttons alike. Frames and
        // plain labels match none of these types and are passed over.
        const bool control = qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QComboBox*>(w) ||
                             qobject_cast<const QLineEdit*>(w) || qobject_cast<const QListWidget*>(w) ||
                             qobject_cast<const QPlainTextEdit*>(w);
        if (!control)
            continue;
        ++controls;
        QVERIFY2(!w->objectName().isEmpty(), w->metaObject()->className());
        QVERIFY2(!names.contains(w->objectName()), qPrintable(w->objectName()));
        names.insert(w->objectName());
    }
    // 64 bound (the 65th, Label10, is a label), the page buttons, OK, the folder choosers and browsers,
    // the picture and sound choosers, the sub-panel switches, the plug-in and date buttons, the
    // capability list, the remarks and sound box 2.
    QCOMPARE(controls, 65 - 1 + 6 + 1 + 2 + 2 + 3 + 11 + 2 + 3 + 1 + 1 + 1);
}

// Guards the other tests: if a field of nonDefaultRecord equalled the dialog's starting value,
// roundTrip could pass without that field ever being applied.
void TestOptionInfo::recordDiffersFromStart()
{
    frmOption dialog;
    const SettingsRecord start = recordOf(dialog);
    const SettingsRecord other = nonDefaultRecord();
    QCOMPARE(fieldsInApplyOrder().size(), 65);
    for (const Field& f : fieldsInApplyOrder())
        QVERIFY2((f.value(start) != f.value(other)) == (f.number != 64), f.name);
    // These starting values are pinned by number because the loop above only shows that they
    // differ from the other record. -1 means no entry for the font list, but selected for the two
    // option fields.
    QCOMPARE(start.autoLabels, int16_t(1));
    QCOMPARE(start.labelScheme, int16_t(0));
    QCOMPARE(start.chimeiFont, int16_t(-1));
    QCOMPARE(start.panelsAuto, int16_t(-1));
    QCOMPARE(start.stepSoundAsync, int16_t(-1));
    QCOMPARE(start.cellLitColor, int32_t(0x0072D2F8));
}

// Sends the record through two dialogs in turn. The second one sees nothing but what the first
// returned, so a value that is altered on reading or on writing shows up in one of the two
// comparisons.
void TestOptionInfo::roundTrip()
{
    const SettingsRecord wanted = nonDefaultRecord();
    frmOption first;
    first.SetOptionInfo(wanted);
    const SettingsRecord taken = recordOf(first);
    frmOption second;
    second.SetOptionInfo(taken);
    const SettingsRecord again = recordOf(second);
    for (const Field& f : fieldsInApplyOrder()) {
        // Held in a named variable because QVERIFY2 is given a pointer into it; the text reads
        // like "7 labelScheme".
        const QByteArray what = QByteArray::number(f.number) + ' ' + f.name;
        QVERIFY2(f.value(taken) == f.value(wanted), what.constData());
        QVERIFY2(f.value(again) == f.value(wanted), what.constData());
    }
}

// A round trip cannot notice two fields swapped the same way in both directions. This test ties
// values to named controls, and its numbers and paths mostly differ within one family of controls
// so that a swap is visible.
void TestOptionInfo::fieldsReachTheirControls()
{
    frmOption dialog;
    dialog.SetOptionInfo(nonDefaultRecord());
    QCOMPARE(control<QLineEdit>(&dialog, "Text2", 1)->text(), QStringLiteral("/ホーム/放送用データ"));
    QCOMPARE(control<QComboBox>(&dialog, "Combo2")->currentIndex(), 11);
    // Four buttons named Option3 are checked at once, so the shared name does not make them one
    // exclusive group; the groups are smaller than the name suggests.
    QVERIFY(control<QRadioButton>(&dialog, "Option3", 1)->isChecked() &&
            control<QRadioButton>(&dialog, "Option3", 6)->isChecked() &&
            control<QRadioButton>(&dialog, "Option3", 2)->isChecked() &&
            control<QRadioButton>(&dialog, "Option3", 5)->isChecked());
    QCOMPARE(control<QLineEdit>(&dialog, "txtSelectPanel", 0)->text(), QStringLiteral("/パネル/消灯.bmp"));
    QCOMPARE(control<ColorButton>(&dialog, "Command5", 2)->BackColor(), 0x334455);
    QCOMPARE(control<ColorButton>(&dialog, "Command8", 1)->BackColor(), 0x040506);
    // 2 is the greyed state of a check box. It has to survive as its own value and not collapse
    // into 1.
    QCOMPARE(checkValue(control<QCheckBox>(&dialog, "Check3", 1)), 2);
    QCOMPARE(checkValue(control<QCheckBox>(&dialog, "Check3", 4)), 1);
    // The indexes run against the field order: Combo4(4) holds the data column (149), while
    // Combo4(3) holds the cell it is shown in (7).
    QCOMPARE(control<QComboBox>(&dialog, "Combo4", 4)->currentIndex(), 149);
    QCOMPARE(control<QComboBox>(&dialog, "Combo4", 3)->currentIndex(), 7);
    QCOMPARE(control<ColorButton>(&dialog, "Command9", 1)->BackColor(), 0x0D0E0F);
    QCOMPARE(control<QComboBox>(&dialog, "Combo3")->currentIndex(), 4);
    QCOMPARE(control<QComboBox>(&dialog, "Combo6")->currentIndex(), 2);
    QCOMPARE(control<QComboBox>(&dialog, "Combo5")->currentIndex(), 3);
    QCOMPARE(checkValue(control<QCheckBox>(&dialog, "Check5")), 2);
    QVERIFY(control<QRadioButton>(&dialog, "Option6", 0)->isChecked() &&
            control<QRadioButton>(&dialog, "Option2", 1)->isChecked());
    QVERIFY(control<QRadioButton>(&dialog, "Option7", 1)->isChecked() &&
            control<QRadioButton>(&dialog, "Option2", 3)->isChecked());
    // The step sounds take boxes 7 to 10 and the sounds in preSound to preSound3 take boxes 3 to
    // 6, so the group with the lower field numbers has the higher indexes.
    QCOMPARE(control<QLineEdit>(&dialog, "txtSelectSound", 7)->text(), QStringLiteral("/音/送り.wav"));
    QCOMPARE(control<QLineEdit>(&dialog, "txtSelectSound", 10)->text(), QStringLiteral("/音/値３.mid"));
    QCOMPARE(control<QLineEdit>(&dialog, "txtSelectSound", 3)->text(), QStringLiteral("/音/放送前.wav"));
    QCOMPARE(control<QLineEdit>(&dialog, "txtSelectSound", 6)->text(), QStringLiteral("/音/旗３.wav"));
    QCOMPARE(control<QComboBox>(&dialog, "Combo1")->currentIndex(), 149);
    QCOMPARE(control<QLineEdit>(&dialog, "txtSeiriPlgDir")->text(), QStringLiteral("/整理券/ありません.4SP"));
    QVERIFY(control<QRadioButton>(&dialog, "Option4", 1)->isChecked());
    QCOMPARE(control<QLabel>(&dialog, "Label10")->text(), QStringLiteral("2024/03/05"));
    QCOMPARE(control<QListWidget>(&dialog, "List1")->count(), 0); // the plug-in does not exist
}

// GetOptionInfo fills in a record that the caller already holds, so it must write its 65 fields
// and nothing else. The settings kept outside the dialog get unusual values here and must come
// through untouched.
void TestOptionInfo::getLeavesOtherFields()
{
    SettingsRecord r;
    r.entryPanel = 1;
    r.scrollSpeed = 77;
    r.scrollInterval = 88;
    r.lateNight = 2;
    r.previewOpen = 1;
    r.panelLeft = 1500;
    r.panelTop = 3000;
    r.boardLeft = 45;
    r.boardTop = -30;
    r.customColors.fill(0x00ABCDEF);
    r.cellRecordCount = 3;
    r.cells.fill(CellRecord{1, 2, 3});
    const SettingsRecord before = r;
    frmOption dialog;
    dialog.GetOptionInfo(r);
    QCOMPARE(r.fareFolder, QString()); // the head was taken
    QCOMPARE(r.autoLabels, int16_t(1));
    // A second name for the same record and not a copy, so the checks below see what is there
    // after the call.
    const SettingsRecord& tail = r;
    QCOMPARE(tail.entryPanel, int16_t(1));
    QCOMPARE(tail.scrollSpeed, 77);
    QCOMPARE(tail.scrollInterval, 88);
    QCOMPARE(tail.lateNight, int16_t(2));
    QCOMPARE(tail.previewOpen, int16_t(1));
    QCOMPARE(tail.panelLeft, 1500);
    QCOMPARE(tail.panelTop, 3000);
    QCOMPARE(tail.boardLeft, 45);
    QCOMPARE(tail.boardTop, -30);
    QCOMPARE(tail.customColors, before.customColors);
    QCOMPARE(tail.cellRecordCount, int16_t(3));
    QVERIFY(tail.cells == before.cells);
}

// Tests when SetOptionInfo causes its side effects. Each hook notes controls set just before and
// just after the expected moment, so the text in seen shows between which two fields the effect
// took place.
void TestOptionInfo::applyOrder()
{
    QTemporaryDir dir;
    const QString plugin = dir.filePath(QStringLiteral("券.4SP"));
    // The sample is copied to a file with a Japanese name, so loading the plug-in also proves that
    // such a path works. The temporary folder goes away with dir.
    QVERIFY(QFile::copy(barcodeSample, plugin));
    SettingsRecord r = nonDefaultRecord();
    r.pluginFile = plugin;

    frmOption dialog;
    BacklightTargets targets;
    SizePanel panel;
    dialog.setTargets(&targets);
    dialog.setPluginPanel(&panel);
    QStringList seen;
    // Expected between fields 19 and 20: the third panel file is already in its box, while the
    // cell background still has its starting colour 808080.
    targets.onBacklight = [&] {
        seen.append(QStringLiteral("backlight panel2=%1 back=%2")
                        .arg(control<QLineEdit>(&dialog, "txtSelectPanel", 2)->text())
                        .arg(control<ColorButton>(&dialog, "Command8", 0)->BackColor(), 0, 16));
    };
    // The lambda runs directly inside the emit, as sender and receiver share a thread, and so sees
    // the dialog half filled. The event belongs between field 32 (cell list at 7) and field 33
    // (chimei background still 808080).
    connect(&dialog, &frmOption::previewColorsChanged, this, [&](int32_t b, int32_t f, int32_t l) {
        seen.append(QStringLiteral("preview %1 %2 %3 cell=%4 chimei=%5")
                        .arg(b, 0, 16)
                        .arg(f, 0, 16)
                        .arg(l, 0, 16)
                        .arg(control<QComboBox>(&dialog, "Combo4", 3)->currentIndex())
                        .arg(control<ColorButton>(&dialog, "Command9", 0)->BackColor(), 0, 16));
    });
    // The date is field 65 and the plug-in path field 61, yet the date is expected to be in place
    // already: the preview size is set only after the last field has been applied.
    panel.onSize = [&] {
        seen.append(QStringLiteral("plugin date=%1 list=%2")
                        .arg(control<QLabel>(&dialog, "Label10")->text())
                        .arg(control<QListWidget>(&dialog, "List1")->count()));
    };
    dialog.SetOptionInfo(r);
    // Comparing the whole list fixes the number of events too, so a second backlight or preview
    // call would fail. Colours are printed without leading zeros, so 0x010203 appears as 10203.
    QCOMPARE(seen, (QStringList{QStringLiteral("backlight panel2=/パネル/点灯2.jpg back=808080"),
                                QStringLiteral("preview 10203 40506 70809 cell=7 chimei=808080"),
                                QStringLiteral("plugin date=2024/03/05 list=10")}));
    QCOMPARE(panel.sizes, QList<QSize>{QSize(220, 112)});
    QCOMPARE(panel.list.count(), 3);
    QCOMPARE(control<QLineEdit>(&dialog, "txtSeiriPlgDir")->text(), plugin);
}

// Shows the reordering of fields 43 to 46 and 52 to 55 from outside: in each group the sync or
// async button has to switch on before the button that chooses how the sound is picked.
void TestOptionInfo::playModeBeforeSoundChoice()
{
    frmOption dialog;
    QStringList selected;
    for (const char* name : {"Option2(1)", "Option2(3)", "Option6(0)", "Option7(1)"}) {
        auto* option = control<QRadioButton>(&dialog, name);
        // The pointer name is captured by value and refers to a string literal, so it stays valid
        // after the loop. The order of connecting has no effect on the result; selected follows
        // the order in which the buttons switch on.
        connect(option, &QRadioButton::toggled, this, [&selected, name](bool on) {
            if (on)
                selected.append(QLatin1String(name));
        });
    }
    dialog.SetOptionInfo(nonDefaultRecord());
    QCOMPARE(selected, (QStringList{QStringLiteral("Option6(0)"), QStringLiteral("Option2(1)"),
                                    QStringLiteral("Option7(1)"), QStringLiteral("Option2(3)")}));
}

// The column state is what the targets report and applied is what the dialog must send back. A
// negative state becomes an empty optional, for which ON2 is expected.
void TestOptionInfo::backlightState_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("applied");
    QTest::newRow("OFF") << 0 << 0;
    QTest::newRow("ON1") << 1 << 1;
    QTest::newRow("ON2") << 2 << 2;
    QTest::newRow("none selected") << -1 << 2;
}

void TestOptionInfo::backlightState()
{
    QFETCH(int, state);
    QFETCH(int, applied);
    frmOption dialog;
    BacklightTargets targets;
    targets.state = state < 0 ? std::nullopt : std::optional(Backlight(state));
    dialog.setTargets(&targets);
    dialog.SetOptionInfo(nonDefaultRecord());
    // Comparing with a one-element list also requires that the backlight is applied exactly once
    // per SetOptionInfo.
    QCOMPARE(targets.applied, QList<Backlight>{Backlight(applied)});
}

// Check boxes accept 0 to 2. Lists accept -1 for no entry up to the last index, so the scheme list
// with its last entry at 11 takes -1 and refuses both 12 and -2.
void TestOptionInfo::fieldLimits_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("check 3") << 3 << 3 << false;
    QTest::newRow("check -1") << 23 << -1 << false;
    QTest::newRow("check greyed") << 36 << 2 << true;
    QTest::newRow("preview check 3") << 60 << 3 << false;
    QTest::newRow("scheme 12") << 7 << 12 << false;
    QTest::newRow("scheme -2") << 7 << -2 << false;
    QTest::newRow("scheme none") << 7 << -1 << true;
    QTest::newRow("cell 70") << 24 << 70 << false;
    QTest::newRow("cell 69") << 24 << 69 << true;
    QTest::newRow("column 150") << 31 << 150 << false;
    QTest::newRow("value cell none") << 32 << -1 << true;
    QTest::newRow("font 5") << 35 << 5 << false;
    QTest::newRow("tsugiwa mode 3") << 37 << 3 << false;
    QTest::newRow("tsugiwa font 4") << 39 << 4 << false;
    QTest::newRow("step column 150") << 48 << 150 << false;
    QTest::newRow("step column none") << 48 << -1 << true;
}

// A refused value stops SetOptionInfo part way with error 380. The test pins what is left behind:
// earlier fields keep their new values, while the refused field and those after it stay as they
// were.
void TestOptionInfo::fieldLimits()
{
    QFETCH(int, field);
    QFETCH(int, value);
    QFETCH(bool, accepted);
    SettingsRecord r = nonDefaultRecord();
    setField(r, field, int16_t(value));
    frmOption dialog;
    BacklightTargets targets;
    dialog.setTargets(&targets);
    // Taken before anything is applied; it is the expected content of the fields that are not
    // reached.
    const SettingsRecord start = recordOf(dialog);
    int error = 0;
    try {
        dialog.SetOptionInfo(r);
    } catch (const VbError& e) {
        error = e.number();
        QCOMPARE(e.description(), QStringLiteral("プロパティの値が無効です。"));
    }
    QCOMPARE(error, accepted ? 0 : 380);
    const SettingsRecord now = recordOf(dialog);
    bool reached = false;
    for (const Field& f : fieldsInApplyOrder()) {
        // Switches over at the refused field and stays on for the rest of the walk. With field 48
        // refused, fields 45, 46, 43, 44 and 47 are expected from r, and 48, 49 and onwards from
        // start. For an accepted value it stays false.
        reached = reached || (!accepted && f.number == field);
        const SettingsRecord& expected = reached ? start : r;
        QVERIFY2(f.value(now) == f.value(expected), f.name);
    }
    // The backlight follows field 19. A refusal at field 7 therefore comes before it and gives no
    // call, while a refusal at field 23 comes after it and leaves one call behind.
    const bool backlightApplied = accepted || (field > 19);
    QCOMPARE(targets.applied.size(), backlightApplied ? 1 : 0);
}

// The column before names the option checked beforehand. It differs from the expected one in each
// row, so the result cannot simply be left over from the start.
void TestOptionInfo::optionGroups_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<QList<int>>("values");
    QTest::addColumn<int>("selected"); // -1 for none
    QTest::newRow("first") << 2 << QList<int>{-1, 0, 0} << 0;
    QTest::newRow("last") << 0 << QList<int>{0, 0, -1} << 2;
    QTest::newRow("any non-zero is true") << 0 << QList<int>{0, 1, 0} << 1;
    // Options are applied in order and exclude each other, so setting the second one clears the
    // first.
    QTest::newRow("two true: the later wins") << 0 << QList<int>{-1, -1, 0} << 1;
    // Radio buttons that exclude each other do not normally give up the last checked one, so
    // ending with none selected needs a row of its own, tried from either end of the group.
    QTest::newRow("all false clear the first") << 0 << QList<int>{0, 0, 0} << -1;
    QTest::newRow("all false clear the last") << 2 << QList<int>{0, 0, 0} << -1;
}

void TestOptionInfo::optionGroups()
{
    QFETCH(int, before);
    QFETCH(QList<int>, values);
    QFETCH(int, selected);
    frmOption dialog;
    control<QRadioButton>(&dialog, "Option4", before)->setChecked(true);
    SettingsRecord r = nonDefaultRecord();
    r.dateSystemEachPrint = int16_t(values[0]);
    r.dateSystemAtRoute = int16_t(values[1]);
    r.dateFixed = int16_t(values[2]);
    dialog.SetOptionInfo(r);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(control<QRadioButton>(&dialog, "Option4", i)->isChecked(), i == selected);
    const SettingsRecord now = recordOf(dialog);
    // Reading back gives the plain form of a group, -1 for the selected option and 0 for the
    // others: {0, 1, 0} returns as {0, -1, 0}, and so does {-1, -1, 0}.
    QCOMPARE((QList<int>{now.dateSystemEachPrint, now.dateSystemAtRoute, now.dateFixed}),
             (QList<int>{selected == 0 ? -1 : 0, selected == 1 ? -1 : 0, selected == 2 ? -1 : 0}));
}

// Values set from a record must have the same effect on dependent controls as a user's click. The
// test compares which parts are enabled or shown at the start, after the changed record and after
// going back.
void TestOptionInfo::handlersRun()
{
    frmOption dialog;
    const SettingsRecord start = recordOf(dialog);
    auto states = [&] {
        // Uses isHidden and not isVisible, because the dialog is never shown here and isVisible
        // would be false for its child widgets whatever the handlers did. The position in the list
        // matters, since the expected lists below follow it.
        return QList<bool>{control<QWidget>(&dialog, "labelFrame")->isEnabled(),
                           control<QComboBox>(&dialog, "Combo4", 0)->isEnabled(),
                           control<QCheckBox>(&dialog, "Check3", 4)->isEnabled(),
                           control<QComboBox>(&dialog, "Combo4", 1)->isEnabled(),
                           control<QComboBox>(&dialog, "Combo4", 2)->isEnabled(),
                           control<QComboBox>(&dialog, "Combo4", 3)->isEnabled(),
                           control<QComboBox>(&dialog, "Combo4", 4)->isEnabled(),
                           !control<QWidget>(&dialog, "pictureFrame", 0)->isHidden(),
                           control<QWidget>(&dialog, "pictureFrame", 2)->isEnabled(),
                           !control<QWidget>(&dialog, "pluginFrame")->isHidden(),
                           control<QWidget>(&dialog, "dateFrame")->isEnabled()};
    };
    const QList<bool> atStart = states();
    QCOMPARE(atStart,
             (QList<bool>{true, false, false, false, false, false, false, false, false, false, false}));
    dialog.SetOptionInfo(nonDefaultRecord());
    // Check1 off; Check3(1) greyed keeps its list disabled.
    QCOMPARE(states(), (QList<bool>{false, true, true, false, true, true, true, true, true, true, true}));
    // Applying the starting record must undo the changes, so the handlers have to work in both
    // directions. It also shows that the dialog accepts its own starting values, including the -1
    // of an empty list selection.
    dialog.SetOptionInfo(start);
    QCOMPARE(states(), atStart);
}

// Supplies main with the application object that widgets need. The moc file is included below
// because the class with Q_OBJECT is defined in this source and not in a header.
QTEST_MAIN(TestOptionInfo)
#include "tst_optioninfo.moc"
