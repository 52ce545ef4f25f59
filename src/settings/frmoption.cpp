#include "settings/frmoption.h"

#include "controls/wrapbutton.h"
#include "core/seirikenschemes.h"
#include "platform/apilib.h"
#include "platform/colorref.h"
#include "settings/checkvalue.h"
#include "settings/colorbutton.h"
#include "settings/optionpagechimei.h"
#include "settings/optionpagedigits.h"
#include "settings/optionpagefolders.h"
#include "settings/optionpagepanel.h"
#include "settings/optionpagepreview.h"
#include "settings/optionpagesound.h"
#include "settings/optiontargets.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStackedWidget>

namespace {
constexpr int pageLeft = 101;
constexpr int pageTop = 4;

QStringList numberItems(int last)
{
    QStringList items;
    for (int i = 1; i <= last; ++i)
        items.append(QString::number(i));
    return items;
}

void fill(QComboBox* list, int last)
{
    list->addItems(numberItems(last));
    list->setCurrentIndex(0);
}

int selectedIndex(std::initializer_list<const QRadioButton*> options)
{
    int index = 0;
    for (const QRadioButton* option : options) {
        if (option->isChecked())
            return index;
        ++index;
    }
    return -1;
}
} // namespace

frmOption::frmOption(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_choosers(this)
{
    setWindowTitle(QStringLiteral("オプション"));
    setFont(QFont(QStringLiteral("ＭＳ Ｐゴシック"), 9));
    setFixedSize(twipsToPx(9570), twipsToPx(5610));
    QPalette grey = palette();
    grey.setColor(QPalette::Window, colorFromRef(0x00C0C0C0));
    grey.setColor(QPalette::Button, colorFromRef(0x00C0C0C0));
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        grey.setColor(QPalette::Disabled, role, colorFromRef(0x00808080));
    setPalette(grey);
    setAutoFillBackground(true);

    m_pages = new QStackedWidget(this);
    m_pages->setGeometry(pageLeft, pageTop, twipsToPx(8000), twipsToPx(5000));
    m_folders = new OptionPageFolders(m_choosers);
    m_panel = new OptionPagePanel(m_choosers);
    m_digits = new OptionPageDigits(m_choosers);
    m_chimei = new OptionPageChimei(m_choosers);
    m_sound = new OptionPageSound(m_choosers);
    m_preview = new OptionPagePreview(m_choosers);
    for (QWidget* page :
         std::initializer_list<QWidget*>{m_folders, m_panel, m_digits, m_chimei, m_sound, m_preview})
        m_pages->addWidget(page);
    connect(m_digits, &OptionPageDigits::previewColorsChanged, this, &frmOption::previewColorsChanged);
    m_preview->setPluginChosen([this](const QString& path) { Command1_Chosen(path); });

    const QString captions[6] = {QStringLiteral("運賃データと\u3000放送用データ"),
                                 QStringLiteral("パネルと整理券番号表示"),
                                 QStringLiteral("デジタル部品と情報用数字"),
                                 QStringLiteral("停名の設定"),
                                 QStringLiteral("サウンド"),
                                 QStringLiteral("\u3000\u3000整理券\u3000\u3000\u3000プレビュー")};
    auto* group = new QButtonGroup(this);
    const int buttonHeight = 50;
    for (int i = 0; i < 6; ++i) {
        auto* button = new WrapButton(captions[i], this);
        button->setCheckable(true);
        button->setGeometry(4, pageTop + 6 + i * (buttonHeight + 4), pageLeft - 8, buttonHeight);
        group->addButton(button, i);
        m_option1[size_t(i)] = button;
        connect(button, &QPushButton::toggled, this, [this, i](bool on) {
            if (on)
                m_pages->setCurrentIndex(i);
        });
    }
    m_option1[0]->setChecked(true);

    m_command4 = new QPushButton(QStringLiteral("OK"), this);
    m_command4->setGeometry(width() - 4 - 90, pageTop + m_pages->height() + 6, 90, 26);
    m_command4->setDefault(true);
    connect(m_command4, &QPushButton::clicked, this, &frmOption::Command4_Click);

    Form_Load();
}

frmOption::~frmOption() = default;

void frmOption::Form_Load()
{
    for (int i = 0; i < 4; ++i)
        fill(m_digits->combo4(i), 70);
    fill(m_sound->combo1(), 150);
    fill(m_digits->combo4(4), 150);
    AddComboItem();
    m_preview->label10()->setText(QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd")));
}

void frmOption::AddComboItem()
{
    m_panel->combo2()->addItems(seirikenSchemeItems());
    m_panel->combo2()->setCurrentIndex(0);
}

QString frmOption::GetPathString(const QString& strDefPath)
{
    return m_choosers.GetPathString(strDefPath);
}

bool frmOption::GetBtnColor(ColorButton* objBtn)
{
    return m_choosers.GetBtnColor(objBtn);
}

void frmOption::SetProp()
{
    if (!m_targets)
        return;
    OptionTargets& t = *m_targets;
    t.setSeiriLabelsVisible(checkValue(m_panel->check1()) != 0);
    t.SeirikenNumSet(int16_t(m_panel->combo2()->currentIndex()), int16_t(checkValue(m_panel->check2())));

    const int state = t.backlightState();
    const int32_t labelColour = state >= 0 && state <= 2 ? m_panel->command5(state)->BackColor() : 0;
    t.setSeiriLabelsColor(labelColour);

    const int32_t back = m_digits->command8(0)->BackColor();
    const int32_t base = m_digits->command8(1)->BackColor();
    const int32_t lit = m_digits->command8(2)->BackColor();
    for (int cell = 1; cell <= 70; ++cell)
        t.setFareCellColors(cell, back, base, lit);
    for (int clock = 0; clock <= 1; ++clock)
        t.setClockCellColors(clock, back, base, lit);

    t.setChimeiBackColor(m_chimei->command9(0)->BackColor());
    t.setChimeiForeColor(m_chimei->command9(1)->BackColor());
    t.setChimeiFontMode(m_chimei->combo3()->currentIndex());
    t.setChimeiFontBold(checkValue(m_chimei->check4()) == 1);
    t.setChimeiTsugiwaMode(m_chimei->combo6()->currentIndex());
    t.setChimeiTsugiwaColor(m_chimei->command9(2)->BackColor());
    t.setChimeiTsugiwaFontMode(m_chimei->combo5()->currentIndex());
    t.setChimeiTsugiwaBold(checkValue(m_chimei->check5()) == 1);

    t.applyBacklight(int16_t(state == 0 ? 0 : state == 1 ? 1 : 2));
}

void frmOption::Command4_Click()
{
    SetProp();
    hide();
    Q_EMIT optionsApplied();
}

void frmOption::closeEvent(QCloseEvent* event)
{
    event->ignore();
}

BacklightChoice frmOption::backlightChoice(int state) const
{
    BacklightChoice choice;
    choice.labelColour = m_panel->command5(state)->BackColor();
    choice.individual = m_panel->option3(1)->isChecked();
    choice.userPicture = m_panel->option3(OptionPagePanel::userOptionIndex(state))->isChecked();
    choice.picturePath = m_panel->txtSelectPanel(state)->text();
    return choice;
}

int frmOption::currentPage() const
{
    return m_pages->currentIndex();
}

// OptionsPort

QString frmOption::fareFolder() const
{
    return text2(0)->text();
}
QString frmOption::announcementFolder() const
{
    return text2(1)->text();
}
QString frmOption::soundFile(int n) const
{
    return txtSelectSound(n)->text();
}
bool frmOption::stepSoundAlways() const
{
    return option2(0)->isChecked();
}
bool frmOption::stepSoundSync() const
{
    return option6(0)->isChecked();
}
int frmOption::stepSoundColumn() const
{
    return combo1()->currentIndex();
}
int frmOption::infoCheck(int i) const
{
    return checkValue(check3(i));
}
int frmOption::infoList(int i) const
{
    return combo4(i)->currentIndex();
}
int frmOption::ticketDateOption() const
{
    return selectedIndex({option4(0), option4(1), option4(2)});
}
QString frmOption::fixedDate() const
{
    return label10()->text();
}
int frmOption::usePreview() const
{
    return checkValue(chkUseSeiriPrev());
}
QString frmOption::pluginPath() const
{
    return txtSeiriPlgDir()->text();
}
int frmOption::tsugiwaOption() const
{
    return combo6()->currentIndex();
}

// Controls

QLineEdit* frmOption::text2(int i) const
{
    return m_folders->text2(i);
}
QPushButton* frmOption::command3(int i) const
{
    return m_folders->command3(i);
}
QPushButton* frmOption::command10(int i) const
{
    return m_folders->command10(i);
}

QCheckBox* frmOption::check1() const
{
    return m_panel->check1();
}
QCheckBox* frmOption::check2() const
{
    return m_panel->check2();
}
QComboBox* frmOption::combo2() const
{
    return m_panel->combo2();
}
ColorButton* frmOption::command5(int i) const
{
    return m_panel->command5(i);
}
QRadioButton* frmOption::option3(int i) const
{
    return m_panel->option3(i);
}
QLineEdit* frmOption::txtSelectPanel(int i) const
{
    return m_panel->txtSelectPanel(i);
}
QPushButton* frmOption::command6(int i) const
{
    return m_panel->command6(i);
}
QWidget* frmOption::seiriFrame() const
{
    return m_panel->seiriFrame();
}
QWidget* frmOption::panelStateFrame(int state) const
{
    return m_panel->stateFrame(state);
}

ColorButton* frmOption::command8(int i) const
{
    return m_digits->command8(i);
}
QCheckBox* frmOption::check3(int i) const
{
    return m_digits->check3(i);
}
QComboBox* frmOption::combo4(int i) const
{
    return m_digits->combo4(i);
}
QWidget* frmOption::previewSlot() const
{
    return m_digits->previewSlot();
}

ColorButton* frmOption::command9(int i) const
{
    return m_chimei->command9(i);
}
QComboBox* frmOption::combo3() const
{
    return m_chimei->combo3();
}
QComboBox* frmOption::combo5() const
{
    return m_chimei->combo5();
}
QComboBox* frmOption::combo6() const
{
    return m_chimei->combo6();
}
QCheckBox* frmOption::check4() const
{
    return m_chimei->check4();
}
QCheckBox* frmOption::check5() const
{
    return m_chimei->check5();
}

QLineEdit* frmOption::txtSelectSound(int n) const
{
    return m_sound->txtSelectSound(n);
}
QPushButton* frmOption::cmdSelectSound(int n) const
{
    return m_sound->cmdSelectSound(n);
}
QRadioButton* frmOption::option2(int i) const
{
    return m_sound->option2(i);
}
QRadioButton* frmOption::option6(int i) const
{
    return m_sound->option6(i);
}
QRadioButton* frmOption::option7(int i) const
{
    return m_sound->option7(i);
}
QPushButton* frmOption::option5(int i) const
{
    return m_sound->option5(i);
}
QComboBox* frmOption::combo1() const
{
    return m_sound->combo1();
}
int frmOption::soundSubPanel() const
{
    return m_sound->subPanel();
}

QCheckBox* frmOption::chkUseSeiriPrev() const
{
    return m_preview->chkUseSeiriPrev();
}
QLineEdit* frmOption::txtSeiriPlgDir() const
{
    return m_preview->txtSeiriPlgDir();
}
QPushButton* frmOption::command1() const
{
    return m_preview->command1();
}
QPushButton* frmOption::command11() const
{
    return m_preview->command11();
}
QPushButton* frmOption::command7() const
{
    return m_preview->command7();
}
QListWidget* frmOption::list1() const
{
    return m_preview->list1();
}
QPlainTextEdit* frmOption::txtPlginComment() const
{
    return m_preview->txtPlginComment();
}
QRadioButton* frmOption::option4(int i) const
{
    return m_preview->option4(i);
}
QLabel* frmOption::label10() const
{
    return m_preview->label10();
}
QWidget* frmOption::pluginFrame() const
{
    return m_preview->pluginFrame();
}
QWidget* frmOption::dateFrame() const
{
    return m_preview->dateFrame();
}
