#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>

// The nine additional-information texts of a row (index 1..9). Most rows have none, so the
// texts take no room until one is set; reading an unset text gives an empty one.
class TAddInfoTexts
{
public:
    TAddInfoTexts() = default;
    TAddInfoTexts(const TAddInfoTexts &other) : m_texts(copy(other)) {}
    TAddInfoTexts &operator=(const TAddInfoTexts &other)
    {
        if (this != &other)
            m_texts = copy(other);
        return *this;
    }
    TAddInfoTexts(TAddInfoTexts &&) noexcept = default;
    TAddInfoTexts &operator=(TAddInfoTexts &&) noexcept = default;

    const QString &operator[](size_t k) const { return m_texts ? (*m_texts)[k] : empty(); }
    QString &operator[](size_t k)
    {
        if (!m_texts)
            m_texts = std::make_unique<std::array<QString, 10>>();
        return (*m_texts)[k];
    }

private:
    using Texts = std::array<QString, 10>;
    static std::unique_ptr<Texts> copy(const TAddInfoTexts &other)
    {
        return other.m_texts ? std::make_unique<Texts>(*other.m_texts) : nullptr;
    }
    static const QString &empty()
    {
        static const QString none;
        return none;
    }
    std::unique_ptr<Texts> m_texts;
};

// The record behind every row of the result list. A new record has every text empty, every
// number 0 and every flag false. Arrays are indexed from 1 as the columns and filter
// buttons are numbered; element 0 is unused.
struct TProductData
{
    // Comma-separated accessory link ids (the article's line of AccDataArticleIDtoLink).
    QString AccLinkIds;
    QString PartNo;
    // The type code; the key's "ID1 | ID2" in customer-key rows; the caption with its
    // count in group rows.
    QString TypeCode;
    // Text of column 4: the packing unit without the pack size.
    QString PackingUnit;
    // Order when sorted by the Type column.
    std::int32_t SortKey = 0;
    QString PictureName;
    QString SymbolName;
    // The row kind: the BTN_ value ("F", "X", "KZU" or empty), "A" additional product,
    // "O" phased-out product, "T" customer-key row shown by its customer part number.
    QString ButtonCode;
    // Product-family number (XYNO_), the source of the description.
    QString Bnn;
    // "A" quick delivery, else the BTN_ value or "W"; "Y" phased out; "C"/"Z" additional.
    QString RangeCode;
    QString Description;
    QString DataSheetLink;
    QByteArray DocLink; // 8-bit text, additional products only
    bool IsGroupRow = false;
    bool IsChildRow = false;
    // 1..5 the product-tree nodes of levels 1 to 5, 6..10 customer tree nodes. Slot 1 holds
    // 9000 + n - 1 for rows of additional-products file n and 9999 for phased-out rows.
    std::array<std::int16_t, 11> TreeNodeIds{};
    TAddInfoTexts AddInfo;               // information columns 1..9 (result columns 5..13)
    std::array<bool, 10> InFilterList{}; // filter buttons 1..9
};

using PProductData = TProductData *;

// First tree node ids that mark rows from outside the catalogue.
constexpr int kAdditionalProductsNodeBase = 9000; // + file number - 1
constexpr int kOutdatedProductsNodeId = 9999;
// Rows whose first tree node is at or above this id have no catalogue picture.
constexpr int kCustomerNodeBase = 8500;
