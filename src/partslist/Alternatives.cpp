/*
 * Turns a row's alternatives text into the content of a dialog, and the dialog's result back into
 * changes to the list. Fill parses the text, asks the supplied functions for each alternative's
 * designation and packaging unit, and rounds the quantity up. Applications later reads the same
 * filled areas, together with the texts of the input fields, to decide what is replaced or
 * inserted. Only TVisit keeps state between calls: its position in the list.
 */
#include "partslist/Alternatives.h"

#include "core/KV_Str.h"
#include "partslist/ListOps.h"
#include "platform/Exceptions.h"

#include <QStringList>

namespace Alternatives {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kArrows = QStringLiteral("\u2194  ");

QString codes(const QString &partNo, const QString &type)
{
    return partNo + u' ' + type;
}

} // namespace

// A left-out alternative leaves no gap: with types in fields 2 and 6 but none in field 4,
// alternatives 1 and 3 land at indexes 0 and 1, and the dialog areas follow that position.
std::vector<TAlternative> Parse(const QString &text)
{
    std::vector<TAlternative> shown;
    for (std::uint8_t k = 0; k < 3; ++k) {
        TAlternative a{KV_Str::GetField(text, u';', static_cast<std::uint8_t>(2 * k + 1)),
                       KV_Str::GetField(text, u';', static_cast<std::uint8_t>(2 * k + 2))};
        if (k == 0 || !a.TypeText.isEmpty())
            shown.push_back(std::move(a));
    }
    return shown;
}

QString RoundUpToPackagingUnit(const QString &quantity, std::int32_t packagingUnit)
{
    const std::optional<std::int32_t> q = ListOps::WholeNumber(quantity);
    if (!q)
        throw EConvertError(u'\'' + quantity + QStringLiteral("' is not a valid integer value"));
    // 64 bits keep packs * p from overflowing when the rounded result passes the 32-bit range.
    const std::int64_t p = packagingUnit < 1 ? 1 : packagingUnit;
    // The ceiling of q / p for either sign of q.
    std::int64_t packs = *q / p;
    // Integer division cuts toward zero, so only a positive remainder needs one more pack: 7 with
    // unit 5 goes from 1 pack to 2, giving 10, while -7 stays at -1 pack, giving -5.
    if (packs * p < *q)
        ++packs;
    return QString::number(packs * p);
}

QString ShownPackagingUnit(const QString &packagingUnit)
{
    return ListOps::WholeNumber(packagingUnit) ? packagingUnit : QStringLiteral("1");
}

TDialog Fill(const TPartsListRow &row, const QString &alternativesText, const TTexts &texts,
             const TArticleTexts &articles)
{
    const auto &s = row.SubItems;
    TDialog d;
    d.Quantity = row.Caption;
    d.PartNo = s[SubItem::PartNo];
    d.TypeCode = s[SubItem::Type];
    d.Designation = s[SubItem::Designation];
    d.PULabel = texts.PUCaption + u'=' + s[SubItem::PU];
    d.RemarksLabel = texts.RemarksCaption;
    d.Caption = d.TypeCode + kArrows + texts.Column4Description;
    d.SkipCaption = QStringLiteral("\u2BC8") + texts.Skip;
    d.SkipAllCaption = QStringLiteral("\u2BC8\u2BC8") + texts.SkipAll;
    d.CompareCaption = texts.Compare;
    d.CadCompareVisible = texts.CadCompareVisible;
    const QString rowCodes = codes(d.PartNo, d.TypeCode);

    const std::vector<TAlternative> shown = Parse(alternativesText);
    QStringList allLines;
    // Parse returns one to three entries, so k fits Areas, and the quantity is checked even when
    // the alternatives text is empty.
    for (size_t k = 0; k < shown.size(); ++k) {
        const TAlternative &a = shown[k];
        TArea &area = d.Areas[k];
        area.Shown = true;
        area.PartNo = a.PartNo;
        area.TypeText = a.TypeText;
        area.Designation = articles.Designation ? articles.Designation(a.PartNo) : QString();
        area.PackagingUnit = ShownPackagingUnit(
            articles.PackagingUnit ? articles.PackagingUnit(a.PartNo) : QString());
        area.PULabel = texts.PUCaption + u'=' + area.PackagingUnit;
        // The dereference relies on ShownPackagingUnit returning either a text that WholeNumber
        // accepted or "1".
        area.Quantity =
            RoundUpToPackagingUnit(row.Caption, *ListOps::WholeNumber(area.PackagingUnit));
        const QString altCodes = codes(a.PartNo, a.TypeText);
        area.CadCompareHint = texts.CadCompareHint + kCrLf + kCrLf + d.TypeCode +
                              QStringLiteral("  \u2194  ") + a.TypeText;
        area.ReplaceHint = texts.Replace + kCrLf + rowCodes + kCrLf + texts.With + kCrLf + altCodes;
        area.InsertHint = texts.Insert + kCrLf + altCodes + kCrLf + texts.After + kCrLf + rowCodes;
        allLines << altCodes;
    }
    // Areas are filled from the front, so the second one being shown means there is more than one
    // alternative.
    d.InsertAllVisible = d.Areas[1].Shown;
    d.InsertAllHint =
        texts.Insert + kCrLf + allLines.join(kCrLf) + kCrLf + texts.After + kCrLf + rowCodes;
    d.Difference = texts.Difference;
    d.Remark = row.Caption + QStringLiteral("x ") + rowCodes + QStringLiteral(" (") +
               texts.Difference + u')';
    return d;
}

std::vector<TApplication> Applications(int result, const TDialog &dialog,
                                       const std::array<QString, 3> &quantities,
                                       const QString &remarkField,
                                       const QString &column4Description)
{
    QString insertRemark = QStringLiteral("\u21B3  ") + column4Description;
    if (!dialog.Difference.isEmpty())
        insertRemark += QStringLiteral(" (") + dialog.Difference + u')';
    const auto insert = [&](int k) {
        return TApplication{k, false, quantities[static_cast<size_t>(k)], insertRemark};
    };

    std::vector<TApplication> out;
    // Result codes are matched per area: 7 replaces the row with the second area's article, 4
    // inserts that article, and 3 inserts the article of each shown area in turn. A code belonging
    // to an area that is not shown yields nothing.
    for (int k = 0; k < 3; ++k) {
        if (!dialog.Areas[static_cast<size_t>(k)].Shown)
            continue;
        if (result == Result::Replace[k])
            out.push_back({k, true, quantities[static_cast<size_t>(k)], kArrows + remarkField});
        else if (result == Result::Insert[k] || result == Result::InsertAll)
            out.push_back(insert(k));
    }
    return out;
}

int TVisit::Next(int rowCount, const std::function<bool(int)> &takesPart)
{
    if (m_ended)
        return -1;
    // Counting up before the test makes row 0 the first candidate. After row 2 was returned, one
    // call of Inserted moves the index to 3, so the search resumes at 4.
    while (++m_index < rowCount) {
        if (takesPart(m_index)) {
            m_found = true;
            return m_index;
        }
    }
    // The end is final: later calls return -1 even if the row count has grown, while m_found keeps
    // its value.
    m_ended = true;
    return -1;
}

TMessage NoSelectionMessage(const QString &noLineSelected, const QString &column4Description)
{
    return {column4Description, noLineSelected};
}

TMessage NoneFoundMessage(int selectedCount, const QString &linesSelected,
                          const QString &noAlternative)
{
    return {noAlternative,
            QString::number(selectedCount) + u' ' + linesSelected + kCrLf + kCrLf + noAlternative};
}

QString CompareLink(const QString &shopBase, const QString &countryPath, const QString &rowPartNo,
                    const std::vector<TAlternative> &shown, const QString &andSuffix)
{
    QString link =
        shopBase + countryPath + QStringLiteral("/article-comparison?articles=") + rowPartNo;
    for (const TAlternative &a : shown)
        link += u',' + a.PartNo;
    return link + andSuffix;
}

} // namespace Alternatives
