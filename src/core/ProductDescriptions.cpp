/*
 * Finds a text by line number: the key's line in m_keys, counted from the start of the language's
 * block in m_texts. Both lists are held by reference and must outlive this object.
 */
#include "core/ProductDescriptions.h"

#include "core/LanguageFields.h"

TProductDescriptions::TProductDescriptions(const THashedStringList &keys,
                                           const THashedStringList &productStrings, int block,
                                           QString packSizeWord)
    : m_keys(keys), m_texts(productStrings), m_blockLength(productStrings.Count() / kBlocks),
      m_packSizeWord(std::move(packSizeWord))
{
    m_firstLine = (block - 1) * m_blockLength;
}

QString TProductDescriptions::Rewrite(const QString &key, const QString &description) const
{
    if (key.isEmpty())
        return description;
    const int i = m_keys.IndexOf(key);
    // A block number outside the table reads as no text, like an unknown key.
    if (i < 0 || m_firstLine < 0 || m_firstLine + i >= m_texts.Count())
        return QStringLiteral("XXX");
    return m_texts[m_firstLine + i] + PackSizeSuffix(description, m_packSizeWord);
}
