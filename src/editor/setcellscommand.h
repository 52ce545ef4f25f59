#pragma once

#include <QList>
#include <QUndoCommand>
#include <QVariant>

class FareTableModel;

// Sets cells of the fare table (one edit or a fill); undo puts the old values back.
class SetCellsCommand : public QUndoCommand
{
  public:
    struct Change
    {
        int row = 0;
        int column = 0; // model column: name, ticket number, fares
        QVariant before;
        QVariant after;
    };

    SetCellsCommand(FareTableModel* model, QList<Change> changes, const QString& text);
    void redo() override;
    void undo() override;

  private:
    FareTableModel* m_model;
    QList<Change> m_changes;
};
