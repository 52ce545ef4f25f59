#pragma once

#include "faretablemodel.h"

#include <QUndoCommand>

#include <vector>

// Inserts stops at a row, or removes them; undo does the opposite.
class StopRowsCommand : public QUndoCommand
{
  public:
    static StopRowsCommand* insert(FareTableModel* model, int row, std::vector<StopRecord> stops);
    static StopRowsCommand* remove(FareTableModel* model, int row, int count);

    void redo() override;
    void undo() override;

  private:
    StopRowsCommand(FareTableModel* model, bool inserting, int row, int count, const QString& text);
    void put();
    void take();

    FareTableModel* m_model;
    bool m_inserting;
    int m_row;
    int m_count;
    std::vector<StopRecord> m_stops; // the stops and their times while they are out of the table
    std::vector<StopTimes> m_times;
};
