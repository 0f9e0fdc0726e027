#pragma once

#include <QString>
#include <functional>

// Ident codes: the two parts of an order code (ID1, ID2) as the material-information
// service knows them. The search splits an entry into them, asks the service for the
// article and tries the service's candidates in the result list.
namespace IdCodeSearch {

struct TIdCodes
{
    QString ID1;
    QString ID2;
};

// The trimmed text split at the first kind of separator it holds, in this order: TAB,
// CR LF, "|", ";". ID2 runs up to the next separator of the same kind. Both are trimmed.
TIdCodes Split(const QString &text);

// The text between the first and the second occurrence of the tag followed by ">" (so
// "Optimal" reads "<Optimal>12</Optimal>" as "12"), with every "</" removed; empty when
// the tag is not there twice.
QString AnswerValue(const QString &answer, const QString &tag);

// Whether an answer counts as none.
bool IsErrorAnswer(const QString &answer);

// Asks the service for ID1 and ID2 (the answer, "ERROR" on failure).
using AskFunction = std::function<QString(const QString &id1, const QString &id2)>;
// Searches the result list for a candidate part number; true when a row was selected.
using SearchFunction = std::function<bool(const QString &partNo)>;

struct TLookup
{
    bool Found = false;
    QString ID1;        // as sent last (a decimal separator may have been swapped)
    QString LastAnswer; // the answer of the last request made
};

// Asks for the codes, once more with the decimal separator of ID1 swapped when the answer
// is an error, and tries the answer's "Optimal" and then its "Variant" part number (leading
// zeros removed). When neither selects a row and the ID2 field holds text, one more request
// is made with that text as ID2. The lookup is filled as the steps go, so that it tells
// what was found also when a step raises.
void Resolve(const TIdCodes &codes, const QString &editID2Text, const AskFunction &ask,
             const SearchFunction &search, TLookup &lookup);

} // namespace IdCodeSearch
