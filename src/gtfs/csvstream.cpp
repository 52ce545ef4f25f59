/*
 * Buffers incoming bytes and passes on complete records as soon as their end is certain. Each add
 * appends a piece, scans the buffer from its start, then decodes and parses the part up to the
 * last record end; the rest waits for more bytes. finish parses what is left, including a last
 * record without a line break. After either returns false the bytes it worked on are still
 * buffered, so the caller must stop there.
 */
#include "csvstream.h"

#include <QCoreApplication>
#include <QStringDecoder>

namespace Gtfs {

CsvStream::CsvStream(Csv::Dialect dialect, RecordHandler handle)
    : m_dialect(dialect), m_handle(std::move(handle))
{
}

// Where the last complete record of the pending bytes ends, by the reader's own rules; 0 if none does.
// The state at the start of the pending bytes is always the start of a record.
qsizetype CsvStream::lastRecordEnd() const
{
    enum class State { FieldStart, Unquoted, Quoted, AfterQuote, SkipToLineEnd };
    State state = State::FieldStart;
    // With a,b CR LF c,"d pending, the CR LF ends a record at offset 5; the quote after it is
    // still open, so 5 is returned.
    qsizetype last = 0;
    const char* data = m_pending.constData();
    const qsizetype size = m_pending.size();
    // The last byte is left alone: a CR or a quote there needs the byte after it.
    for (qsizetype i = 0; i + 1 < size; ++i) {
        const char c = data[i];
        const bool blank = c == ' ' || c == '\t';
        const bool lineBreak = c == '\r' || c == '\n';
        switch (state) {
        case State::FieldStart:
            if (blank && m_dialect.trimBlanks)
                continue;
            if (c == '"') {
                state = State::Quoted;
                continue;
            }
            // A comma or line break here ends an empty field, so the byte goes on to the unquoted
            // case.
            state = State::Unquoted;
            [[fallthrough]];
        case State::Unquoted:
            if (c == ',')
                state = State::FieldStart;
            break;
        case State::Quoted:
            if (c == '"') {
                if (data[i + 1] == '"')
                    ++i;
                else
                    state = State::AfterQuote;
                continue;
            }
            if (!lineBreak || m_dialect.multilineQuotes)
                continue;
            // Without multiline quotes the line break ends the record even inside quotes; leaving
            // the quoted state lets the check below see it.
            state = State::Unquoted;
            break;
        case State::AfterQuote:
            if (c == ',')
                state = State::FieldStart;
            else if (!(blank && m_dialect.trimBlanks) && !lineBreak)
                state = State::SkipToLineEnd;
            break;
        case State::SkipToLineEnd:
            break;
        }
        if (lineBreak && state != State::Quoted) {
            if (c == '\r' && data[i + 1] == '\n')
                ++i;
            last = i + 1;
            state = State::FieldStart;
        }
    }
    return last;
}

bool CsvStream::process(qsizetype length)
{
    const QByteArrayView bytes(m_pending.constData(), length);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError()) {
        m_error = QCoreApplication::translate("CsvStream", "UTF-8 のテキストではありません");
        return false;
    }
    // A byte order mark is dropped at the start of the text only.
    if (!m_first && text.startsWith(QChar(0xFEFF)))
        text.prepend(QChar(0xFEFF));
    m_first = false;
    Csv::Reader reader(std::move(text), m_dialect);
    Csv::Record record;
    while (reader.next(&record)) {
        record.line += m_lineOffset;
        if (!m_handle(record))
            return false;
    }
    // Counts lines, not records, so breaks inside quoted fields count too. CR LF counts once, at
    // the LF. bytes views the buffer, so the removal has to come after.
    for (qsizetype i = 0; i < length; ++i) {
        const char c = bytes[i];
        if (c == '\n' || (c == '\r' && (i + 1 >= length || bytes[i + 1] != '\n')))
            ++m_lineOffset;
    }
    m_pending.remove(0, length);
    return true;
}

bool CsvStream::add(QByteArrayView piece)
{
    m_pending.append(piece);
    const qsizetype end = lastRecordEnd();
    if (end == 0) {
        // Tested only when no record ended, so a large piece of many short records passes.
        if (m_pending.size() > MaxRecordBytes) {
            m_error =
                QCoreApplication::translate("CsvStream", "%1 バイトを超える行があります").arg(MaxRecordBytes);
            m_errorLine = m_lineOffset + 1;
            return false;
        }
        return true;
    }
    return process(end);
}

bool CsvStream::finish()
{
    return m_pending.isEmpty() || process(m_pending.size());
}

} // namespace Gtfs
