/*
 * Shows one model through two table views: this one draws the whole table, and a child view laid
 * over its left edge draws the first columns again so that they stay put when the table scrolls
 * sideways. The two share a selection and keep their vertical scroll bars and column widths in
 * step. Keyboard focus passes between them at the border, and cells that land under the overlay
 * are scrolled out from beneath it. The class also places a timed note beside a cell.
 */
#include "faretableview.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollBar>

#include <utility>

namespace {

constexpr int kNameWidth = 168;
constexpr int kNumberWidth = 52;
constexpr int kTimeWidth = 64;
constexpr int kMessageMs = 8000;

} // namespace

FareTableView::FareTableView(QWidget* parent) : QTableView(parent), m_frozen(new QTableView(this))
{
    setHorizontalScrollMode(ScrollPerPixel);
    setVerticalScrollMode(ScrollPerPixel);
    setSelectionMode(ExtendedSelection);
    setEditTriggers(DoubleClicked | EditKeyPressed | AnyKeyPressed);
    horizontalHeader()->setDefaultSectionSize(52);
    verticalHeader()->setDefaultSectionSize(24);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);

    m_frozen->setObjectName(QStringLiteral("frozenColumns"));
    m_frozen->setFrameShape(QFrame::NoFrame);
    m_frozen->verticalHeader()->hide();
    // Must equal the row height of the outer view, and both are fixed, or the rows of the two
    // halves would no longer line up.
    m_frozen->verticalHeader()->setDefaultSectionSize(24);
    m_frozen->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_frozen->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_frozen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_frozen->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Both views scroll by pixel, so a scroll bar value means the same offset in each and can be
    // copied across.
    m_frozen->setVerticalScrollMode(ScrollPerPixel);
    m_frozen->setEditTriggers(editTriggers());
    m_frozen->setStyleSheet(QStringLiteral("QTableView { border-right: 2px solid #707070; }"));
    viewport()->stackUnder(m_frozen);
    m_frozen->installEventFilter(this);

    // The bars drive each other without looping, because setting a value a bar already has emits
    // nothing.
    connect(m_frozen->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(),
            &QAbstractSlider::setValue);
    connect(verticalScrollBar(), &QAbstractSlider::valueChanged, m_frozen->verticalScrollBar(),
            &QAbstractSlider::setValue);
    // The frozen view learns its row range later than this one does.
    connect(m_frozen->verticalScrollBar(), &QAbstractSlider::rangeChanged, this,
            [this] { m_frozen->verticalScrollBar()->setValue(verticalScrollBar()->value()); });
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column, int, int size) {
        if (column < FrozenColumns) {
            m_frozen->setColumnWidth(column, size);
            updateFrozenGeometry();
        }
    });

    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("cellMessage"));
    m_message->setWordWrap(true);
    m_message->setMargin(6);
    m_message->setStyleSheet(
        QStringLiteral("QLabel { background: #fff4c0; color: #000000; border: 1px solid #b08000; }"));
    m_message->hide();
    m_messageTimer.setSingleShot(true);
    m_messageTimer.setInterval(kMessageMs);
    connect(&m_messageTimer, &QTimer::timeout, m_message, &QWidget::hide);
}

// The base call gives this view a new selection model, so the sharing has to come after it. The
// overlay drops its own selection for this one, which makes the current cell common to both.
void FareTableView::setModel(QAbstractItemModel* model)
{
    QTableView::setModel(model);
    m_frozen->setModel(model);
    m_frozen->setSelectionModel(selectionModel());
    m_frozen->setSelectionMode(selectionMode());
    // A column the model adds would appear in the overlay as well, so the hiding is repeated after
    // insertions and resets.
    connect(model, &QAbstractItemModel::columnsInserted, this, &FareTableView::hideUnfrozenColumns);
    connect(model, &QAbstractItemModel::modelReset, this, &FareTableView::hideUnfrozenColumns);
    hideUnfrozenColumns();
    for (const auto& [column, width] :
         {std::pair{0, kNameWidth}, {1, kNumberWidth}, {2, kTimeWidth}, {3, kTimeWidth}}) {
        setColumnWidth(column, width);
        m_frozen->setColumnWidth(column, width);
    }
    updateFrozenGeometry();
}

void FareTableView::hideUnfrozenColumns()
{
    if (!model())
        return;
    for (int column = 0; column < model()->columnCount(); ++column)
        m_frozen->setColumnHidden(column, column >= FrozenColumns);
}

// Sums the widths of this view, which still lays out the columns beneath the overlay. With the
// widths from setModel that is 168 + 52 + 64 + 64 = 348.
int FareTableView::frozenWidth() const
{
    int width = 0;
    for (int column = 0; column < FrozenColumns; ++column)
        width += columnWidth(column);
    return width;
}

void FareTableView::updateFrozenGeometry()
{
    // Starts right of the row numbers and covers the header height too, so the overlay's own
    // headers lie over those of the same columns.
    m_frozen->setGeometry(verticalHeader()->width() + frameWidth(), frameWidth(), frozenWidth(),
                          viewport()->height() + horizontalHeader()->height());
}

void FareTableView::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    updateFrozenGeometry();
}

void FareTableView::updateGeometries()
{
    // The base call can change the size of the headers, on which the overlay's position depends,
    // so the overlay follows it.
    QTableView::updateGeometries();
    updateFrozenGeometry();
}

QModelIndex FareTableView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex current = QTableView::moveCursor(cursorAction, modifiers);
    // The base class takes a cell beneath the overlay for visible. With 348 frozen pixels and the
    // cell at 320, the bar goes back by 28, which brings the cell's left edge to the border.
    if (cursorAction == MoveLeft && current.column() >= FrozenColumns &&
        visualRect(current).topLeft().x() < frozenWidth()) {
        const int value = horizontalScrollBar()->value() + visualRect(current).topLeft().x() - frozenWidth();
        horizontalScrollBar()->setValue(value);
    }
    return current;
}

void FareTableView::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    if (index.column() >= FrozenColumns) {
        QTableView::scrollTo(index, hint);
        // A cell that came to lie under the frozen columns is moved out from under them.
        const int left = visualRect(index).left();
        if (left < frozenWidth())
            horizontalScrollBar()->setValue(horizontalScrollBar()->value() + left - frozenWidth());
    } else {
        // The overlay scrolls vertically and its bar carries this view along; frozen columns need
        // no sideways scrolling.
        m_frozen->scrollTo(index, hint);
    }
}

void FareTableView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    if (current.row() != previous.row() || current.column() != previous.column())
        m_message->hide();
    // Keys for a frozen cell go to the view that shows it, so that its editor is not hidden under it.
    if (current.isValid() && current.column() < FrozenColumns && hasFocus())
        m_frozen->setFocus();
}

bool FareTableView::eventFilter(QObject* watched, QEvent* event)
{
    // To the overlay its last column is the end, as the rest are hidden there. Right or Tab from
    // it therefore hands focus and the current cell to this view, and true keeps the overlay from
    // handling the key as well.
    if (watched == m_frozen && event->type() == QEvent::KeyPress && model()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QModelIndex current = currentIndex();
        const bool onward = key->key() == Qt::Key_Right || key->key() == Qt::Key_Tab;
        if (onward && current.column() == FrozenColumns - 1 && model()->columnCount() > FrozenColumns &&
            key->modifiers() == Qt::NoModifier) {
            setFocus();
            const QModelIndex next = model()->index(current.row(), FrozenColumns);
            setCurrentIndex(next);
            scrollTo(next);
            return true;
        }
    }
    return QTableView::eventFilter(watched, event);
}

QRect FareTableView::cellRect(const QModelIndex& index) const
{
    // Each view reports rectangles relative to its own viewport, so the one that shows the cell is
    // asked and the result mapped from there.
    if (index.column() < FrozenColumns) {
        const QRect r = m_frozen->visualRect(index);
        return r.translated(m_frozen->viewport()->mapTo(this, QPoint(0, 0)));
    }
    return visualRect(index).translated(viewport()->mapTo(this, QPoint(0, 0)));
}

void FareTableView::showCellMessage(const QModelIndex& index, const QString& message)
{
    // Comes before the rectangle is read, since scrolling moves the cell.
    if (index.isValid())
        scrollTo(index);
    const QRect cell =
        index.isValid() ? cellRect(index) : QRect(viewport()->geometry().topLeft(), QSize(0, 0));
    m_message->setText(message);
    // One line when it fits in half the view, else wrapped at that width.
    const int padding = 2 * (m_message->margin() + m_message->frameWidth()) + 4;
    const int natural = m_message->fontMetrics().horizontalAdvance(message) + padding;
    // In a view 800 wide, a text needing 250 stays on one line and one needing 900 wraps at 400.
    // The height depends on the width, so it is set second.
    m_message->setFixedWidth(qMin(natural, qMax(240, width() / 2)));
    m_message->setFixedHeight(m_message->heightForWidth(m_message->width()));
    QPoint at(cell.left(), cell.bottom() + 2);
    // The note goes above the cell if it would run off the bottom: in a view 600 high, a note of
    // 60 under a cell at 550 to 573 would end at 635, so it moves up to 488. The limits below then
    // keep it from starting outside the view.
    if (at.y() + m_message->height() > height())
        at.setY(cell.top() - m_message->height() - 2);
    at.setX(qBound(0, at.x(), qMax(0, width() - m_message->width())));
    at.setY(qMax(0, at.y()));
    m_message->move(at);
    m_message->show();
    m_message->raise();
    m_messageTimer.start();
}
