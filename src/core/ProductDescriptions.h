#pragma once

#include "platform/HashedStringList.h"

#include <QString>

// The product texts of the result-list rows in another language. The product-text table
// holds 31 language blocks of equal length; line i of a block is the text of the key on
// line i of the key table.
class TProductDescriptions
{
public:
    static constexpr int kBlocks = 31;

    // block: the 1-based product-text block of the language; packSizeWord: its word for
    // the pack size (the quantity box's help keyword).
    TProductDescriptions(const THashedStringList &keys, const THashedStringList &productStrings,
                         int block, QString packSizeWord);

    // The description of a row with the key in this language: its product text with the
    // pack size of the old description; "XXX" when the key has no text. A row without a
    // key keeps its description.
    QString Rewrite(const QString &key, const QString &description) const;

private:
    const THashedStringList &m_keys;
    const THashedStringList &m_texts;
    int m_firstLine;
    int m_blockLength;
    QString m_packSizeWord;
};
