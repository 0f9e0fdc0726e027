#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>

// The parts of a row that most rows leave empty: the nine additional-information texts
// (index 1..9) and an additional product's links. They take no room until one is set;
// reading an unset one gives an empty one.
class TRowExtras
{
public:
    TRowExtras() = default;
    TRowExtras(const TRowExtras &other) : m_extras(copy(other)) {}
    TRowExtras &operator=(const TRowExtras &other)
    {
        if (this != &other)
            m_extras = copy(other);
        return *this;
    }
    TRowExtras(TRowExtras &&) noexcept = default;
    TRowExtras &operator=(TRowExtras &&) noexcept = default;

    // Information text k.
    const QString &operator[](size_t k) const { return (m_extras ? *m_extras : none()).Texts[k]; }
    QString &operator[](size_t k) { return extras().Texts[k]; }
    // The same as setting text k; an empty text on a row without extras makes none.
    void SetText(size_t k, QString text)
    {
        if (m_extras || !text.isEmpty())
            extras().Texts[k] = std::move(text);
    }

    const QString &DataSheetLink() const { return (m_extras ? *m_extras : none()).DataSheetLink; }
    const QByteArray &DocLink() const { return (m_extras ? *m_extras : none()).DocLink; }
    void SetDataSheetLink(QString link)
    {
        if (m_extras || !link.isEmpty())
            extras().DataSheetLink = std::move(link);
    }
    void SetDocLink(QByteArray link)
    {
        if (m_extras || !link.isEmpty())
            extras().DocLink = std::move(link);
    }

private:
    struct Extras
    {
        std::array<QString, 10> Texts;
        QString DataSheetLink;
        QByteArray DocLink;
    };
    static std::unique_ptr<Extras> copy(const TRowExtras &other)
    {
        return other.m_extras ? std::make_unique<Extras>(*other.m_extras) : nullptr;
    }
    static const Extras &none()
    {
        static const Extras empty;
        return empty;
    }
    Extras &extras()
    {
        if (!m_extras)
            m_extras = std::make_unique<Extras>();
        return *m_extras;
    }
    std::unique_ptr<Extras> m_extras;
};

// Flags 0..15 in two bytes, read and set by index as an array of bools is.
class TRowFlags
{
public:
    class Ref
    {
    public:
        Ref(std::uint16_t &bits, std::uint16_t mask) : m_bits(bits), m_mask(mask) {}
        Ref(const Ref &) = default;
        operator bool() const { return (m_bits & m_mask) != 0; }
        Ref &operator=(bool on)
        {
            m_bits = static_cast<std::uint16_t>(on ? m_bits | m_mask : m_bits & ~m_mask);
            return *this;
        }
        Ref &operator=(const Ref &other) { return *this = static_cast<bool>(other); }

    private:
        std::uint16_t &m_bits;
        std::uint16_t m_mask;
    };
    bool operator[](size_t k) const { return ((m_bits >> k) & 1u) != 0; }
    Ref operator[](size_t k) { return Ref(m_bits, static_cast<std::uint16_t>(1u << k)); }
    bool operator==(const TRowFlags &) const = default;

private:
    std::uint16_t m_bits = 0;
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
    // Information columns 1..9 (result columns 5..13); also holds the links below.
    TRowExtras AddInfo;
    // Order when sorted by the Type column.
    std::int32_t SortKey = 0;
    // 1..5 the product-tree nodes of levels 1 to 5, 6..10 customer tree nodes. Slot 1 holds
    // 9000 + n - 1 for rows of additional-products file n and 9999 for phased-out rows.
    std::array<std::int16_t, 11> TreeNodeIds{};
    bool IsGroupRow = false;
    bool IsChildRow = false;
    TRowFlags InFilterList; // filter buttons 1..9

    // Links of additional products only.
    const QString &DataSheetLink() const { return AddInfo.DataSheetLink(); }
    const QByteArray &DocLink() const { return AddInfo.DocLink(); } // 8-bit text
    void SetDataSheetLink(QString link) { AddInfo.SetDataSheetLink(std::move(link)); }
    void SetDocLink(QByteArray link) { AddInfo.SetDocLink(std::move(link)); }
};

// Rows are made by the ten thousand: the small members pack behind the texts.
static_assert(sizeof(TProductData) <= 10 * sizeof(QString) + 40);

using PProductData = TProductData *;

// First tree node ids that mark rows from outside the catalogue.
constexpr int kAdditionalProductsNodeBase = 9000; // + file number - 1
constexpr int kOutdatedProductsNodeId = 9999;
// Rows whose first tree node is at or above this id have no catalogue picture.
constexpr int kCustomerNodeBase = 8500;
