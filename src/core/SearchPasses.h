#pragma once

#include "core/Records.h"
#include "core/SearchKeyTable.h"
#include "core/SearchRows.h"
#include "core/SearchText.h"

#include <QList>
#include <QLocale>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>
#include <vector>

class TProductNode;
class TProductRowStore;

// What a search takes besides the rows and the text.
struct TSearchOptions
{
    // A hand-over from another window: exact matches only, codes written to the fields,
    // X-length templates tried. Off for the typed search.
    bool ShowDetails = false;
    bool KeepInput = false;
    // The match-code option: type codes compared without separators in the first pass.
    bool MatchCode = false;
    // Customer part numbers searched when no part number begins with the entry.
    bool ShowFastType = false;
    const TSearchKeyTable *SearchKeys = nullptr;
    SearchText::TypeCodeExclusions Exclusions;
};

// The row a search found and what the caller writes into the input fields, in this order.
struct TSearchResult
{
    enum class Pass { None, N1, N2, N3, T1, T2, T3 };

    TProductNode *Node = nullptr;
    Pass FoundBy = Pass::None;
    // The template pass refused the entry: the search ends without its final steps.
    bool Abandoned = false;
    // KeepInput as it stands after the passes (a template match clears it).
    bool KeepInput = false;
    std::optional<QString> EditID1;
    bool ClearEditID2 = false;
    std::optional<QString> EditX;

    bool Found() const { return Node != nullptr; }
};

// The two calls of the typed search (FindTypedRow).
struct TTypedSearchResults
{
    TSearchResult First;
    // Only when First found nothing and the match-code option is on.
    std::optional<TSearchResult> WithoutSeparators;
};

namespace SearchPasses {

// Blanks and controls trimmed at both ends, then one leading apostrophe, one leading "-"
// and one leading double quote removed, each only when it stands first.
QString NormaliseEntry(const QString &text);
// The entry with every "." made ",", else every "," made "."; empty without either.
QString AlternativeDecimalForm(const QString &text);

// The row the entry selects, by the part-number passes for a whole number and by the
// type-code passes otherwise. The text is normalised here; an empty one finds nothing.
TSearchResult FindRow(const TSearchRows &rows, const QString &text, const TSearchOptions &options);

// The typed search of the main window's catalogue step: FindRow of the text, and, when that
// finds nothing and the match-code option is on, FindRow of the text without its type-code
// separators. Both calls are evaluated in one walk over the rows.
TTypedSearchResults FindTypedRow(const TSearchRows &rows, const QString &text,
                                 const TSearchOptions &options);

// The first row whose part number (whole number) or upper-cased type code equals the text,
// after one leading apostrophe, "-" and double quote are removed.
TProductNode *FindProductNode(const TSearchRows &rows, const QString &text);

// The row of a type code as the quick add compares it. Normalised: the first row whose type
// code without "-", " ", "." and "," is the letters and digits of the entry; the entry then
// becomes that type code. Otherwise X-length templates only: the entry becomes the template
// with its length filled in. Excluded type-code families give none.
TProductNode *FindNodeByTypeCode(const TSearchRows &rows, QString &typeCode, bool normalised,
                                 const SearchText::TypeCodeExclusions &exclusions,
                                 const QLocale &numberFormat = QLocale());

} // namespace SearchPasses
