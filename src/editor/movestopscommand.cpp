/*
 * An undoable move of a block of stops; both directions go through the model's applyMove.
 */
#include "movestopscommand.h"

#include "faretablemodel.h"

#include <QCoreApplication>

MoveStopsCommand::MoveStopsCommand(FareTableModel* model, int sourceRow, int count, int destinationChild)
    : QUndoCommand(QCoreApplication::translate("MoveStopsCommand", "停留所の移動")), m_model(model),
      m_sourceRow(sourceRow), m_count(count), m_destinationChild(destinationChild)
{
}

void MoveStopsCommand::redo()
{
    m_model->applyMove(m_sourceRow, m_count, m_destinationChild);
}

// Rows 1 and 2 moved before 5 land at 3, so undo moves 3 before 1. Rows 5 and 6 moved before 1 go
// back before 7.
void MoveStopsCommand::undo()
{
    // Where the block went, and the row before which it goes back.
    if (m_destinationChild < m_sourceRow)
        m_model->applyMove(m_destinationChild, m_count, m_sourceRow + m_count);
    else
        m_model->applyMove(m_destinationChild - m_count, m_count, m_sourceRow);
}
