/*
 * Encodes the text once and notes where each piece starts; a piece is then the bytes up to the
 * next start, or to the end for the last.
 */
#include "chimeipieces.h"

#include "platform/encoding.h"

ChimeiPieces::ChimeiPieces(const QString& text) : m_bytes(Cp932::encode(text))
{
    const int size = int(m_bytes.size());
    // A lead byte at the very end counts as one byte, so the walk cannot pass the end.
    auto charLength = [&](int at) { return at + 1 < size && Cp932::isLeadByte(uchar(m_bytes[at])) ? 2 : 1; };
    m_starts.reserve(size_t(size / 2 + 1));
    for (int at = 0; at < size;) {
        m_starts.push_back(at);
        const int first = charLength(at);
        if (first == 1 && at + 1 < size && charLength(at + 1) == 1)
            at += 2;
        else
            at += first;
    }
}

QByteArray ChimeiPieces::pieceBytes(int i) const
{
    const int start = m_starts[size_t(i)];
    const int end = i + 1 < count() ? m_starts[size_t(i + 1)] : bytes();
    return m_bytes.mid(start, end - start);
}

QString ChimeiPieces::text(int i) const
{
    return Cp932::decode(pieceBytes(i));
}
