#pragma once

#include <QTableView>
#include <QTimer>

class QLabel;

// The fare table with its first columns (name, ticket number and times) frozen at the left: a second view
// over the same model and selection lies over them and scrolls with the rows.
class FareTableView : public QTableView
{
    Q_OBJECT

  public:
    static constexpr int FrozenColumns = 4;

    explicit FareTableView(QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* model) override;
    QTableView* frozenView() const { return m_frozen; }

    // A note under the cell that stays until the current cell changes or a few seconds pass.
    void showCellMessage(const QModelIndex& index, const QString& message);
    QLabel* cellMessage() const { return m_message; }
    // The cell's rectangle in this view's coordinates, wherever it is drawn.
    QRect cellRect(const QModelIndex& index) const;

    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void updateGeometries() override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void hideUnfrozenColumns();
    void updateFrozenGeometry();
    int frozenWidth() const;

    QTableView* m_frozen;
    QLabel* m_message;
    QTimer m_messageTimer;
};
