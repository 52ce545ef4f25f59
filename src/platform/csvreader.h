#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Comma-separated text (RFC 4180) as the project's files use it: fields may be quoted, "" inside
// quotes is one quote, CR LF, LF and CR all end a line, a leading byte order mark is dropped.
namespace Csv {

struct Dialect
{
    bool multilineQuotes = true; // a quoted field may hold line breaks
    bool trimBlanks = false;     // blanks around a field are dropped (inside quotes they stay)
    bool comments = false;       // lines whose first non-blank character is "#" are skipped
};

struct Record
{
    int line = 0; // 1-based line the record starts on
    QStringList fields;
    bool blank = false; // an empty line: fields holds one empty field
    QString error;      // not empty: the record is malformed and its fields are incomplete
};

class Reader
{
  public:
    explicit Reader(QString text, Dialect dialect = {});

    // The next record; false at the end of the text. A malformed record is returned with its error
    // and reading goes on after it.
    bool next(Record* record);

  private:
    void endLine();
    bool atLineEnd() const;

    QString m_text;
    Dialect m_dialect;
    qsizetype m_pos = 0;
    int m_line = 1;
};

// UTF-8 (byte order mark dropped) when the bytes are valid UTF-8, code page 932 otherwise.
QString decodeText(const QByteArray& bytes);

// A reader's message about the record on the line: "3 行目: ...".
QString atLine(int line, const QString& why);

// The field as a writer puts it: quoted when it holds a comma, a quote or a line break.
QString quoted(const QString& field);

} // namespace Csv
