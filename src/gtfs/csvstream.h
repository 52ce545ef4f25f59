#pragma once

#include "platform/csvreader.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>

namespace Gtfs {

// Splits CSV bytes that arrive in pieces into runs of whole records, so that each run can go through
// Csv::Reader on its own with the lines numbered as in the whole text. Quoted fields may hold line
// breaks; a run never ends inside one.
class CsvStream
{
  public:
    // Takes each record; false stops the reading.
    using RecordHandler = std::function<bool(const Csv::Record& record)>;
    static constexpr qsizetype MaxRecordBytes = 16 * 1024 * 1024;

    CsvStream(Csv::Dialect dialect, RecordHandler handle);

    // False when the handler stopped, the text is no UTF-8 or a record is too long (see error()).
    bool add(QByteArrayView piece);
    // The rest after the last piece.
    bool finish();
    // Empty after the handler stopped; else the reason add or finish failed.
    QString error() const { return m_error; }
    int errorLine() const { return m_errorLine; } // 0: the error is the whole text's

  private:
    qsizetype lastRecordEnd() const;
    bool process(qsizetype length);

    Csv::Dialect m_dialect;
    RecordHandler m_handle;
    QByteArray m_pending;
    int m_lineOffset = 0;
    bool m_first = true;
    QString m_error;
    int m_errorLine = 0;
};

} // namespace Gtfs
