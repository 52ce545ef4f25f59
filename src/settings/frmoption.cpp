/*
 * Builds the options dialog in code: six pages in a stack, a column of buttons that switches
 * between them, and an OK button. The pages are constructed around one shared chooser object and
 * one OptionFields, through which the dialog reaches their controls by SettingsRecord member.
 * load() fills the lists once the pages exist. OK runs SetProp(), hides the dialog and then emits
 * optionsApplied, while a request to close the window is ignored.
 */
#include "settings/frmoption.h"

#include "controls/wrapbutton.h"
#include "core/seirikenschemes.h"
#include "platform/apilib.h"
#include "platform/colorref.h"
#include "settings/optionchoosers.h"
#include "settings/optionfields.h"
#include "settings/optionpagechimei.h"
#include "settings/optionpagedigits.h"
#include "settings/optionpagefolders.h"
#include "settings/optionpagepanel.h"
#include "settings/optionpagepreview.h"
#include "settings/optionpagesound.h"
#include "settings/optiontargets.h"
#include "settings/pageutil.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QFont>
#include <QLineEdit>
#include <QStackedWidget>

namespace {
// The page buttons live in the strip left of this: they start at 4 and are pageLeft - 8 = 93 wide,
// so they end at 97, four pixels short of the pages.
constexpr int pageLeft = 101;
constexpr int pageTop = 4;

// Adds "1" to last, so the entry at index i reads i + 1. Entries are appended, which expects an
// empty list.
void fill(QComboBox* list, int last)
{
    for (int i = 1; i <= last; ++i)
        list->addItem(QString::number(i));
    list->setCurrentIndex(0);
}
} // namespace

// CustomizeWindowHint with only the title hint gives a title bar without a close button.
frmOption::frmOption(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_choosers(this)
{
    setWindowTitle(tr("オプション"));
    setFont(QFont(QStringLiteral("ＭＳ Ｐゴシック"), 9));
    setFixedSize(twipsToPx(9570), twipsToPx(5610));
    QPalette grey = palette();
    grey.setColor(QPalette::Window, colorFromRef(DefaultColor::lightGrey));
    grey.setColor(QPalette::Button, colorFromRef(DefaultColor::lightGrey));
    // Labels, edit fields and buttons take their text colour from different roles, so the disabled
    // grey is set for all three.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        grey.setColor(QPalette::Disabled, role, colorFromRef(DefaultColor::grey));
    setPalette(grey);
    setAutoFillBackground(true);

    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("pages"));
    m_pages->setGeometry(pageLeft, pageTop, twipsToPx(8000), twipsToPx(5000));
    // Created before the pages, whose constructors take it by reference.
    m_fields = std::make_unique<OptionFields>();
    OptionFields& fields = *m_fields;
    m_digits = new OptionPageDigits(m_choosers, fields);
    m_preview = new OptionPagePreview(m_choosers, fields);
    auto* sound = new OptionPageSound(m_choosers, fields);
    // The order here fixes the stack index: page i is opened by button i and described by
    // captions[i], so the three have to be changed together.
    for (QWidget* page : std::initializer_list<QWidget*>{
             new OptionPageFolders(m_choosers, fields), new OptionPagePanel(m_choosers, fields), m_digits,
             new OptionPageChimei(m_choosers, fields), sound, m_preview})
        m_pages->addWidget(page);
    fields.checkComplete();
    connect(m_digits, &OptionPageDigits::previewColorsChanged, this, &frmOption::previewColorsChanged);
    m_preview->setPluginChosen([this](const QString& path) { loadChosenPlugin(path); });

    const QString captions[6] = {tr("運賃データと\u3000放送用データ"),
                                 tr("パネルと整理券番号表示"),
                                 tr("デジタル部品と情報用数字"),
                                 tr("停名の設定"),
                                 tr("サウンド"),
                                 tr("\u3000\u3000整理券\u3000\u3000\u3000プレビュー")};
    auto* group = new QButtonGroup(this);
    const int buttonHeight = 50;
    for (int i = 0; i < 6; ++i) {
        auto* pageButton = new WrapButton(captions[i], this);
        pageButton->setObjectName(indexedName("Option1", i));
        pageButton->setCheckable(true);
        // Buttons are 54 pixels apart: the first starts at 10, the second at 64, the sixth at 280.
        pageButton->setGeometry(4, pageTop + 6 + i * (buttonHeight + 4), pageLeft - 8, buttonHeight);
        // Checked before toggled is connected, so no page switch happens here; the stack already
        // shows its first page.
        pageButton->setChecked(i == 0);
        group->addButton(pageButton, i);
        connect(pageButton, &QPushButton::toggled, this, [this, i](bool on) {
            // The group is exclusive, so one click toggles two buttons; only the one going on may
            // choose the page.
            if (on)
                m_pages->setCurrentIndex(i);
        });
    }

    auto* ok = new QPushButton(tr("OK"), this);
    ok->setObjectName(QStringLiteral("Command4"));
    ok->setGeometry(width() - 4 - 90, pageTop + m_pages->height() + 6, 90, 26);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &frmOption::applyAndHide);

    for (int n = 0; n < 11; ++n)
        m_soundBoxes[size_t(n)] = sound->soundBox(n);
    // Comes last because it looks up lists that belong to the pages.
    load();
}

frmOption::~frmOption() = default;

void frmOption::load()
{
    using R = SettingsRecord;
    // These members share the type int16_t, so one loop over member pointers serves all four
    // lists.
    for (int16_t R::*cell : {&R::positionCell, &R::ticketNumberCell, &R::routeNumberCell, &R::dataColumnCell})
        fill(m_fields->list(cell), 70);
    fill(m_fields->list(&R::stepSoundColumn), 150);
    fill(m_fields->list(&R::dataColumn), 150);
    AddComboItem();
    // Today's date is taken when load() runs and does not follow the calendar afterwards.
    m_fields->setText(&SettingsRecord::fixedDate,
                      QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd")));
}

void frmOption::AddComboItem()
{
    QComboBox* schemes = m_fields->list(&SettingsRecord::labelScheme);
    schemes->addItems(seirikenSchemeItems());
    schemes->setCurrentIndex(0);
}

QString frmOption::GetPathString(const QString& strDefPath)
{
    return m_choosers.GetPathString(strDefPath);
}

bool frmOption::GetBtnColor(ColorButton* objBtn)
{
    return m_choosers.GetBtnColor(objBtn);
}

void frmOption::applyAndHide()
{
    SetProp();
    hide();
    // Emitted last, so a directly connected slot runs after SetProp() and finds the dialog hidden.
    Q_EMIT optionsApplied();
}

void frmOption::closeEvent(QCloseEvent* event)
{
    // The base class would reject and hide the dialog here; ignoring the event leaves it open.
    event->ignore();
}

void frmOption::applyModelDefaults()
{
    // Only the fields are written here; SetProp() is left to the OK button.
    m_fields->setValue(&SettingsRecord::autoLabels, 1);
    m_fields->setColor(&SettingsRecord::labelColorOff, DefaultColor::white);
    m_fields->setColor(&SettingsRecord::labelColorOn1, DefaultColor::paleGreen);
    m_fields->setColor(&SettingsRecord::labelColorOn2, DefaultColor::paleGreen);
}

QWidget* frmOption::previewSlot() const
{
    return m_digits->previewSlot();
}
