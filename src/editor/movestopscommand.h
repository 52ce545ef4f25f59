#pragma once

#include <QUndoCommand>

class FareTableModel;

// Moves a block of stops before another row, as QAbstractItemModel::moveRows counts it.
class MoveStopsCommand : public QUndoCommand
{
  public:
    MoveStopsCommand(FareTableModel* model, int sourceRow, int count, int destinationChild);
    void redo() override;
    void undo() override;

  private:
    FareTableModel* m_model;
    int m_sourceRow;
    int m_count;
    int m_destinationChild;
};
