/*
 * Splits text held in memory into records of fields, one record per call, and offers helpers to
 * decode bytes, word an error and quote a field. Reader::next moves m_pos forward only: it passes
 * comment lines, then takes quoted or plain fields up to the line's end. Line breaks are stepped
 * over by endLine, which keeps m_line in step with the position.
 */
#include "csvreader.h"

#include "encoding.h"

#include <QCoreApplication>
#include <QStringDecoder>

namespace Csv {

namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

bool isLineBreak(QChar c)
{
    return c == u'\r' || c == u'\n';
}

} // namespace

Reader::Reader(QString text, Dialect dialect) : m_text(std::move(text)), m_dialect(dialect)
{
    if (m_text.startsWith(QChar(0xFEFF)))
        m_pos = 1;
}

bool Reader::atLineEnd() const
{
    return m_pos >= m_text.size() || isLineBreak(m_text.at(m_pos));
}

// Steps over the line break at the current position, if any.
void Reader::endLine()
{
    if (m_pos >= m_text.size())
        return;
    // CR LF counts as one break: the CR is passed here, the LF below, and m_line rises by one.
    if (m_text.at(m_pos) == u'\r' && m_pos + 1 < m_text.size() && m_text.at(m_pos + 1) == u'\n')
        ++m_pos;
    ++m_pos;
    ++m_line;
}

bool Reader::next(Record* record)
{
    const qsizetype size = m_text.size();
    while (true) {
        if (m_pos >= size)
            return false;
        if (!m_dialect.comments)
            break;
        qsizetype i = m_pos;
        while (i < size && isBlank(m_text.at(i)))
            ++i;
        if (i >= size || m_text.at(i) != u'#')
            break;
        // Moved only once a # is found, so blanks before an ordinary field are left to the
        // trimBlanks rule.
        m_pos = i;
        while (!atLineEnd())
            ++m_pos;
        endLine();
    }

    record->line = m_line;
    record->fields.clear();
    record->error.clear();
    record->blank = atLineEnd();
    if (record->blank) {
        record->fields.append(QString());
        endLine();
        return true;
    }

    const QChar* data = m_text.constData();
    // Each pass reads one field. The line a,"b""c", yields a, then b"c, then an empty field, since
    // the last comma starts one more pass.
    while (true) {
        qsizetype start = m_pos;
        if (m_dialect.trimBlanks)
            while (start < size && isBlank(data[start]))
                ++start;
        if (start < size && data[start] == u'"') {
            QString field;
            m_pos = start + 1;
            bool closed = false;
            while (m_pos < size) {
                const QChar c = data[m_pos];
                if (c == u'"') {
                    if (m_pos + 1 < size && data[m_pos + 1] == u'"') {
                        field += c;
                        m_pos += 2;
                        continue;
                    }
                    ++m_pos;
                    closed = true;
                    break;
                }
                if (isLineBreak(c)) {
                    if (!m_dialect.multilineQuotes)
                        break;
                    const qsizetype before = m_pos;
                    endLine();
                    // The break goes in as written, so CR LF stays two characters; endLine has
                    // already counted it, which keeps the line numbers of later records right.
                    field += QStringView(data + before, m_pos - before);
                    continue;
                }
                field += c;
                ++m_pos;
            }
            record->fields.append(field);
            if (!closed) {
                // Reached at the end of the text, or at the first line break when multilineQuotes
                // is off.
                record->error = QCoreApplication::translate("Csv", "引用符で始まる欄が閉じていません");
                endLine();
                return true;
            }
            if (m_dialect.trimBlanks)
                while (m_pos < size && isBlank(data[m_pos]))
                    ++m_pos;
            if (!atLineEnd() && data[m_pos] != u',') {
                // For "a"b the field a is kept and the rest of the line is passed over, so the
                // next record starts on a fresh line.
                record->error = QCoreApplication::translate("Csv", "閉じる引用符の後に文字があります");
                while (!atLineEnd())
                    ++m_pos;
                endLine();
                return true;
            }
        } else {
            m_pos = start;
            while (m_pos < size && data[m_pos] != u',' && !isLineBreak(data[m_pos]))
                ++m_pos;
            QStringView field(data + start, m_pos - start);
            record->fields.append(m_dialect.trimBlanks ? field.trimmed().toString() : field.toString());
        }
        if (atLineEnd()) {
            endLine();
            return true;
        }
        ++m_pos; // the comma
    }
}

QString decodeText(const QByteArray& bytes)
{
    // UTF-8 goes first because its decoder reports bad bytes; Cp932::decode only marks them with
    // U+FFFD and returns a text either way.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text.startsWith(QChar(0xFEFF)) ? text.mid(1) : text;
    return Cp932::decode(bytes);
}

QString atLine(int line, const QString& why)
{
    return QCoreApplication::translate("Csv", "%1 行目: %2").arg(QString::number(line), why);
}

QString quoted(const QString& field)
{
    if (!field.contains(u',') && !field.contains(u'"') && !field.contains(u'\n') && !field.contains(u'\r'))
        return field;
    QString out = field;
    // Quotes are doubled before the outer pair is added: a"b becomes "a""b".
    out.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + out + u'"';
}

} // namespace Csv
