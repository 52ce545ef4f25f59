#pragma once

#include "gtfs/gtfsimport.h"

#include <QHash>
#include <QWidget>

#include <utility>

class FareTableModel;
class QComboBox;
class QCompleter;
class QLabel;
class QLineEdit;
class QStringListModel;

// "How much from here to there": a boarding and an alighting stop by name, with completion, and the
// fare the board shows for the ride, the child fare and, for an imported route, the feed's fare rule.
class FareLookupBar : public QWidget
{
    Q_OBJECT

  public:
    explicit FareLookupBar(const FareTableModel& model, QWidget* parent = nullptr);

    // The fare rules of the route's cells; empty for a route that was not imported.
    void setFareSources(const QList<Gtfs::FareSource>& sources);
    void setStops(const QString& from, const QString& to);
    QString answerText() const;

  private:
    void stopsChanged();
    void update();

    const FareTableModel& m_model;
    QHash<std::pair<int, int>, Gtfs::FareSource> m_sources;
    QLineEdit* m_from;
    QLineEdit* m_to;
    QComboBox* m_childUnit;
    QLabel* m_answer;
    QStringListModel* m_names;
};
