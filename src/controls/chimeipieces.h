#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

// A stop name cut into the pieces the strip draws, along character boundaries of its code page 932
// form: a double-byte character is a piece; two single-byte characters in a row share one; a
// single-byte character followed by a double-byte one, or last, is a piece by itself.
class ChimeiPieces
{
  public:
    ChimeiPieces() = default;
    explicit ChimeiPieces(const QString& text);

    int count() const { return int(m_starts.size()); }
    int bytes() const { return int(m_bytes.size()); }
    // Piece i (0-based) turned back into text.
    QString text(int i) const;
    QByteArray pieceBytes(int i) const;

  private:
    QByteArray m_bytes;
    std::vector<int> m_starts; // byte offset of each piece
};
