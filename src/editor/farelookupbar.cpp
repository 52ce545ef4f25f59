/*
 * Answers a fare question from the live fare table while the user types. Edits to either stop
 * field or to the child unit, and changes to the model, lead to update(), which rebuilds the
 * answer from the model's current stops. Model changes pass through stopsChanged() first, which
 * refreshes the name list that both completers share. The fare rules given to setFareSources() add
 * a note on where a fare came from, looked up by alighting stop and ticket number.
 */
#include "farelookupbar.h"

#include "faretablemodel.h"

#include "core/farequery.h"
#include "gtfs/faresourcefile.h"

#include <QComboBox>
#include <QCompleter>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QStringListModel>
#include <QVBoxLayout>

FareLookupBar::FareLookupBar(const FareTableModel& model, QWidget* parent)
    : QWidget(parent), m_model(model), m_from(new QLineEdit), m_to(new QLineEdit), m_childUnit(new QComboBox),
      m_answer(new QLabel), m_names(new QStringListModel(this))
{
    setObjectName(QStringLiteral("fareLookup"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 2, 0, 2);
    outer->setSpacing(2);
    auto* layout = new QHBoxLayout;
    outer->addLayout(layout);
    layout->addWidget(new QLabel(tr("運賃を調べる　乗車：")));
    for (QLineEdit* edit : {m_from, m_to}) {
        auto* completer = new QCompleter(m_names, edit);
        completer->setCaseSensitivity(Qt::CaseInsensitive);
        completer->setFilterMode(Qt::MatchContains);
        edit->setCompleter(completer);
        edit->setClearButtonEnabled(true);
        edit->setPlaceholderText(tr("停留所名か番号"));
        edit->setMaximumWidth(200);
        connect(edit, &QLineEdit::textChanged, this, &FareLookupBar::update);
    }
    m_from->setObjectName(QStringLiteral("fareFrom"));
    m_to->setObjectName(QStringLiteral("fareTo"));
    layout->addWidget(m_from);
    layout->addWidget(new QLabel(tr("降車：")));
    layout->addWidget(m_to);
    m_childUnit->setObjectName(QStringLiteral("fareChildUnit"));
    // The item data holds the unit that update() reads back. The first item added becomes current,
    // so 10 yen is the starting unit.
    for (int unit : {10, 5, 1})
        m_childUnit->addItem(tr("小児は %1 円単位").arg(unit), unit);
    connect(m_childUnit, &QComboBox::currentIndexChanged, this, &FareLookupBar::update);
    layout->addWidget(m_childUnit);
    m_answer->setObjectName(QStringLiteral("fareAnswer"));
    m_answer->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_answer->setTextFormat(Qt::PlainText);
    m_answer->setWordWrap(true);
    layout->addStretch(1);
    outer->addWidget(m_answer);

    connect(&model, &QAbstractItemModel::dataChanged, this, &FareLookupBar::stopsChanged);
    connect(&model, &QAbstractItemModel::modelReset, this, &FareLookupBar::stopsChanged);
    // These two signals share one signature and so fit in one list; rowsMoved has other parameters
    // and needs its own connect below.
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(&model, signal, this, &FareLookupBar::stopsChanged);
    connect(&model, &QAbstractItemModel::rowsMoved, this, &FareLookupBar::stopsChanged);
    stopsChanged();
}

void FareLookupBar::setFareSources(const QList<Gtfs::FareSource>& sources)
{
    m_sources = Gtfs::FareSourceFile::byCell(sources);
    update();
}

void FareLookupBar::setStops(const QString& from, const QString& to)
{
    // Setting a changed text runs update() through textChanged, so the answer may briefly pair the
    // new boarding stop with the old alighting stop.
    m_from->setText(from);
    m_to->setText(to);
}

QString FareLookupBar::answerText() const
{
    return m_answer->text();
}

void FareLookupBar::stopsChanged()
{
    QStringList names;
    QSet<QString> seen;
    for (const StopRecord& stop : m_model.stops())
        if (!stop.Chimei.isEmpty() && !seen.contains(stop.Chimei)) {
            seen.insert(stop.Chimei);
            names << stop.Chimei;
        }
    // This also runs for plain fare edits, which leave the names as they were. Setting the list
    // resets the completers' model, so it is done only on a real difference, while the answer is
    // recomputed either way.
    if (names != m_names->stringList())
        m_names->setStringList(names);
    update();
}

void FareLookupBar::update()
{
    m_answer->clear();
    m_answer->setToolTip({});
    if (m_from->text().trimmed().isEmpty() || m_to->text().trimmed().isEmpty())
        return;
    const std::vector<StopRecord>& stops = m_model.stops();
    QString error;
    // Stop numbers start at 1 and 0 means none was found. The alighting search runs only once
    // boarding is resolved and is given that number, so the error shown belongs to the first
    // lookup that failed.
    const int from = FareQuery::findStop(stops, m_from->text(), 0, &error);
    const int to = from > 0 ? FareQuery::findStop(stops, m_to->text(), from, &error) : 0;
    if (to == 0) {
        m_answer->setText(error);
        return;
    }
    const FareQuery::Answer answer = FareQuery::between(stops, from, to, m_childUnit->currentData().toInt());
    if (!answer.error.isEmpty()) {
        m_answer->setText(answer.error);
        return;
    }
    QString text = tr("%1 → %2（整理券 %3）　運賃 %4 円　小児 %5 円")
                       .arg(from)
                       .arg(to)
                       .arg(answer.ticket)
                       .arg(answer.fare)
                       .arg(answer.child);
    // A cell is keyed by the alighting stop's number and the ticket number, not by the boarding
    // stop. A route without rules finds nothing and shows the fare alone.
    const auto source = m_sources.constFind(std::pair(to, answer.ticket));
    if (source != m_sources.constEnd()) {
        QString rule = Gtfs::FareSourceFile::describe(*source);
        // The rule keeps the price it had on import. If that was 210 and the table now says 230,
        // the note reports 230 as a later change; a rule with no basis has no price to compare.
        if (source->basis != Gtfs::FareBasis::None && source->price != answer.fare)
            rule += tr("（取り込んだ後に %1 円に変えられています）").arg(answer.fare);
        text += QStringLiteral("  ") + rule;
    }
    m_answer->setText(text);
    m_answer->setToolTip(text);
}
