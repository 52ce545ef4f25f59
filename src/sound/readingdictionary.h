#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

// Readings a route's author ships beside the announcement files (readings.csv): written form,
// reading in kana. Applied to a text before it is read, the longest written form first.
class ReadingDictionary
{
  public:
    struct Entry
    {
        QString written;
        QString reading;
    };

    // UTF-8 (with or without byte order mark) when the bytes are valid UTF-8, code page 932
    // otherwise. Blank lines and lines starting with "#" are skipped, as are lines whose reading is
    // not kana; a later line for the same written form wins.
    static ReadingDictionary parse(const QByteArray& bytes);
    // An empty dictionary for a missing or unreadable file.
    static ReadingDictionary load(const QString& path);

    // At most maxLength characters of the result are made (never half a pair), whatever the readings'
    // lengths: a long reading would otherwise multiply a long text.
    QString apply(const QString& text, qsizetype maxLength = -1) const;

    const QList<Entry>& entries() const { return m_entries; }
    bool isEmpty() const { return m_entries.isEmpty(); }

    static bool isKanaReading(const QString& reading);

  private:
    QList<Entry> m_entries; // longest written form first
    QHash<QString, QString> m_readingOf;
    QList<qsizetype> m_lengths; // of the written forms, longest first
};
