#pragma once

#include <QString>

#include <memory>

// Turns Japanese text into its spoken kana with MeCab: each word's pronunciation (katakana, long
// vowels as "ー"), the written form for words the dictionary does not know.
class KanaReader
{
  public:
    // Nothing when MeCab or its dictionary cannot be loaded.
    static std::unique_ptr<KanaReader> create();
    ~KanaReader();
    KanaReader(const KanaReader&) = delete;
    KanaReader& operator=(const KanaReader&) = delete;

    QString read(const QString& text);

  private:
    explicit KanaReader(void* tagger);
    void* m_tagger; // mecab_t
};
