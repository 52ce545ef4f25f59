/*
 * Cuts the text at blanks, lets MeCab split each piece into words, and joins their pronunciations,
 * with one blank between pieces. The tagger is owned for the object's whole life, and each parse
 * reuses it.
 */
#include "kanareader.h"

#include <QByteArray>
#include <QList>

#include <mecab.h>

namespace {

// Zero-based, so this is the ninth of the comma-separated features. Entries with fewer fields, or
// "*" there, fall back to the written form.
constexpr int PronunciationField = 8;

} // namespace

std::unique_ptr<KanaReader> KanaReader::create()
{
    mecab_t* tagger = mecab_new2("");
    if (tagger == nullptr)
        return nullptr;
    return std::unique_ptr<KanaReader>(new KanaReader(tagger));
}

KanaReader::KanaReader(void* tagger) : m_tagger(tagger) {}

KanaReader::~KanaReader()
{
    mecab_destroy(static_cast<mecab_t*>(m_tagger));
}

QString KanaReader::read(const QString& text)
{
    QString out;
    // MeCab drops blanks between words; keep line structure and pauses by reading piece by piece.
    const QList<QStringView> pieces = QStringView(text).split(QChar(u' '), Qt::SkipEmptyParts);
    for (QStringView piece : pieces) {
        if (!out.isEmpty())
            out += QChar(u' ');
        // Must outlive the walk over the nodes, because their surface pointers point into this
        // buffer.
        const QByteArray utf8 = piece.toUtf8();
        const mecab_node_t* node =
            mecab_sparse_tonode2(static_cast<mecab_t*>(m_tagger), utf8.constData(), std::size_t(utf8.size()));
        for (; node != nullptr; node = node->next) {
            if (node->stat == MECAB_BOS_NODE || node->stat == MECAB_EOS_NODE)
                continue;
            // The surface is not zero-terminated; its length in bytes marks where the word ends.
            const QString surface = QString::fromUtf8(node->surface, node->length);
            const QStringList fields = QString::fromUtf8(node->feature).split(QChar(u','));
            if (fields.size() > PronunciationField && fields.at(PronunciationField) != QLatin1String("*"))
                out += fields.at(PronunciationField);
            else
                out += surface;
        }
    }
    return out;
}
