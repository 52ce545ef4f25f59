/*
 * Writes a list of cell changes to the fare table model through applyCell; QUndoStack::push calls
 * redo, so building the command leaves the table as it is.
 */
#include "setcellscommand.h"

#include "faretablemodel.h"

SetCellsCommand::SetCellsCommand(FareTableModel* model, QList<Change> changes, const QString& text)
    : QUndoCommand(text), m_model(model), m_changes(std::move(changes))
{
}

void SetCellsCommand::redo()
{
    for (const Change& change : std::as_const(m_changes))
        m_model->applyCell(change.row, change.column, change.after);
}

void SetCellsCommand::undo()
{
    for (const Change& change : std::as_const(m_changes))
        m_model->applyCell(change.row, change.column, change.before);
}
