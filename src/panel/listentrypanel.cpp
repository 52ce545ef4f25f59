/*
 * Builds the entry panel in which each digit of the route code and the section is picked from its
 * own list of 0 to 9. A click and a key press that changes the digit both end in the same signal,
 * one for the route lists and one for the section lists. The signals carry no value; the text is
 * joined from the current selections whenever it is asked for.
 */
#include "listentrypanel.h"

#include "twips.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <functional>

namespace {

// A digit list that says when a key (an arrow, Home, End, a digit) chose another digit in it.
class DigitList : public QListWidget
{
  public:
    using QListWidget::QListWidget;
    // Called after the new row is current; may be empty.
    std::function<void()> chosenByKey;

  protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        // The row is compared around the base class's handling, so a key that moves nothing, such
        // as Up on the first digit, is not reported.
        const int before = currentRow();
        QListWidget::keyPressEvent(event);
        if (currentRow() != before && chosenByKey)
            chosenByKey();
    }
};

constexpr int kListTop = 915;
constexpr int kListHeight = 315;

// Joins the lists in array order. A list without a selection leaves no placeholder, so 1, nothing,
// 3 gives "13" and the later digits move up.
QString joinedSelection(const auto& lists)
{
    QString text;
    for (const QListWidget* list : lists) {
        const QList<QListWidgetItem*> selected = list->selectedItems();
        if (!selected.isEmpty())
            text += selected.first()->text();
    }
    return text;
}

} // namespace

ListEntryPanel::ListEntryPanel(QWidget* parent) : EntryFrame(parent)
{
    auto* heading = new QLabel(tr("系統設定"), this);
    placeTwips(heading, 105, 195, 1845, 255);
    heading->setAlignment(Qt::AlignCenter);
    auto* route = new QLabel(tr("系　統"), this);
    placeTwips(route, 90, 645, 975, 240);
    route->setAlignment(Qt::AlignCenter);
    auto* section = new QLabel(tr("区間"), this);
    placeTwips(section, 1230, 645, 705, 240);
    section->setAlignment(Qt::AlignCenter);

    // The lists are 195 apart but 465 wide, so each one covers all but the left 195 of the one
    // before. They must be created from left to right for the digits to stay visible.
    const int routeLefts[5] = {90, 285, 480, 675, 870};
    for (int i = 0; i < 5; ++i) {
        QListWidget* list = makeList(routeLefts[i], 465, [this] { Q_EMIT routeListClicked(); });
        connect(list, &QListWidget::itemClicked, this, &ListEntryPanel::routeListClicked);
        list->setObjectName(QStringLiteral("List2(%1)").arg(i));
        m_routeDigitLists[std::size_t(i)] = list;
    }
    const int sectionLefts[3] = {1230, 1470, 1710};
    for (int i = 0; i < 3; ++i) {
        QListWidget* list = makeList(sectionLefts[i], 225, [this] { Q_EMIT sectionListClicked(); });
        connect(list, &QListWidget::itemClicked, this, &ListEntryPanel::sectionListClicked);
        list->setObjectName(QStringLiteral("List3(%1)").arg(i));
        m_sectionDigitLists[std::size_t(i)] = list;
    }
    // Created after the route lists, so it lies over their right edge as a divider.
    auto* divider = new QWidget(this);
    // Without its own fill the divider would let the fifth route list, which reaches from 870 to
    // 1335, show through.
    divider->setAutoFillBackground(true);
    placeTwips(divider, 1065, 825, 165, 465);

    m_reset = new QPushButton(tr("リセット"), this);
    m_reset->setObjectName(QStringLiteral("Command1(0)"));
    placeTwips(m_reset, 105, 1455, 1845, 315);
    connect(m_reset, &QPushButton::clicked, this, &ListEntryPanel::resetClicked);
}

QListWidget* ListEntryPanel::makeList(int left, int width, std::function<void()> chosenByKey)
{
    auto* list = new DigitList(this);
    list->chosenByKey = std::move(chosenByKey);
    QFont font(QStringLiteral("ＭＳ ゴシック"));
    font.setPointSizeF(12.75);
    list->setFont(font);
    // Added in order, so a row number equals its digit.
    for (int digit = 0; digit <= 9; ++digit)
        list->addItem(QString::number(digit));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    // The lists are one entry high: the wheel and the arrow keys roll the digits.
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Starts with no digit chosen, so both texts are empty until the operator picks one, and the
    // first digit picked by key counts as a change.
    list->setCurrentRow(-1);
    list->clearSelection();
    placeTwips(list, left, kListTop, width, kListHeight);
    return list;
}

QString ListEntryPanel::routeCodeText() const
{
    return joinedSelection(m_routeDigitLists);
}

QString ListEntryPanel::sectionText() const
{
    return joinedSelection(m_sectionDigitLists);
}

QAbstractButton* ListEntryPanel::resetButton() const
{
    return m_reset;
}
