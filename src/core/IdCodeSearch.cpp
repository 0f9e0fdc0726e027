/*
 * Splits an entry into two ident codes and looks for the matching article through two callbacks,
 * one that asks the service and one that searches the result list. Resolve makes at most three
 * requests, and the first candidate accepted by the search ends the work. Its steps write straight
 * into the caller's lookup, which keeps the last request's ID1 and answer.
 */
#include "core/IdCodeSearch.h"

#include "core/KV_Str.h"
#include "core/SearchPasses.h"
#include "core/SearchText.h"

namespace IdCodeSearch {

TIdCodes Split(const QString &text)
{
    // Trimming first means a TAB or line break at either end does not count as a separator.
    const QString t = text.trimmed();
    static const QString separators[] = {QStringLiteral("\t"), QStringLiteral("\r\n"),
                                         QStringLiteral("|"), QStringLiteral(";")};
    TIdCodes codes;
    codes.ID1 = t;
    // The order of the list decides, not the position in the text: "A;B|C" splits at "|" into
    // "A;B" and "C".
    for (const QString &separator : separators) {
        if (!t.contains(separator))
            continue;
        codes.ID1 = KV_Str::GetToken(t, separator, 1);
        codes.ID2 = KV_Str::GetToken(t, separator, 2);
        break;
    }
    codes.ID1 = codes.ID1.trimmed();
    codes.ID2 = codes.ID2.trimmed();
    return codes;
}

QString AnswerValue(const QString &answer, const QString &tag)
{
    // The marker leaves out the "<", so it matches the opening and the closing tag. In
    // "<Optimal>12</Optimal>" the text between the two matches is "12</", which is why "</" is
    // removed at the end.
    const QString marker = tag + u'>';
    const qsizetype first = answer.indexOf(marker);
    if (first < 0)
        return QString();
    const qsizetype start = first + marker.size();
    const qsizetype second = answer.indexOf(marker, start);
    if (second < 0)
        return QString();
    return KV_Str::ReplaceAll(answer.mid(start, second - start), u"</", u"");
}

bool IsErrorAnswer(const QString &answer)
{
    // Matches the capitals anywhere in the answer, not only at its start.
    return answer.contains(QStringLiteral("ERROR"));
}

namespace {

bool tryCandidates(const QString &answer, const SearchFunction &search)
{
    for (const QString &tag : {QStringLiteral("Optimal"), QStringLiteral("Variant")}) {
        // A tag missing from the answer still leads to a search, made from an empty value, so the
        // callback has to cope with that.
        if (search(SearchText::TrimLeadingZeros(AnswerValue(answer, tag))))
            return true;
    }
    return false;
}

} // namespace

void Resolve(const TIdCodes &codes, const QString &editID2Text, const AskFunction &ask,
             const SearchFunction &search, TLookup &lookup)
{
    // Clears an earlier result first, since the caller may pass in a used lookup.
    lookup = TLookup();
    lookup.ID1 = codes.ID1;
    lookup.LastAnswer = ask(lookup.ID1, codes.ID2);
    if (!IsErrorAnswer(lookup.LastAnswer)) {
        lookup.Found = tryCandidates(lookup.LastAnswer, search);
    } else {
        const QString swapped = SearchPasses::AlternativeDecimalForm(lookup.ID1);
        if (!swapped.isEmpty()) {
            // The swapped form stays in ID1 even if its answer is an error too, so the request
            // with the ID2 field's text below uses it as well.
            lookup.ID1 = swapped;
            lookup.LastAnswer = ask(lookup.ID1, codes.ID2);
            if (!IsErrorAnswer(lookup.LastAnswer))
                lookup.Found = tryCandidates(lookup.LastAnswer, search);
        }
    }
    if (!lookup.Found && !editID2Text.isEmpty()) {
        lookup.LastAnswer = ask(lookup.ID1, editID2Text);
        if (!IsErrorAnswer(lookup.LastAnswer))
            lookup.Found = tryCandidates(lookup.LastAnswer, search);
    }
}

} // namespace IdCodeSearch
