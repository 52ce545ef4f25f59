/*
 * Moves stops and their times between the command and the table model: put hands them over and
 * empties the command's lists, take fetches them back. redo and undo must alternate, as QUndoStack
 * makes them, since each relies on what the other left.
 */
#include "stoprowscommand.h"

#include <QCoreApplication>

#include "faretablemodel.h"

StopRowsCommand* StopRowsCommand::insert(FareTableModel* model, int row, std::vector<StopRecord> stops)
{
    // The size is read before the move below empties stops.
    auto* command = new StopRowsCommand(model, true, row, int(stops.size()),
                                        QCoreApplication::translate("StopRowsCommand", "停留所の挿入"));
    // applyInsert gets one StopTimes per stop; new stops start with default ones.
    command->m_times.resize(stops.size());
    command->m_stops = std::move(stops);
    return command;
}

StopRowsCommand* StopRowsCommand::remove(FareTableModel* model, int row, int count)
{
    return new StopRowsCommand(model, false, row, count,
                               QCoreApplication::translate("StopRowsCommand", "停留所の削除"));
}

StopRowsCommand::StopRowsCommand(FareTableModel* model, bool inserting, int row, int count,
                                 const QString& text)
    : QUndoCommand(text), m_model(model), m_inserting(inserting), m_row(row), m_count(count)
{
}

void StopRowsCommand::redo()
{
    if (m_inserting)
        put();
    else
        take();
}

void StopRowsCommand::undo()
{
    if (m_inserting)
        take();
    else
        put();
}

void StopRowsCommand::put()
{
    m_model->applyInsert(m_row, m_stops, m_times);
    m_stops.clear();
    m_times.clear();
}

void StopRowsCommand::take()
{
    std::tie(m_stops, m_times) = m_model->applyRemove(m_row, m_count);
}
