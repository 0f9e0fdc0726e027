// The search passes against the reference (each pass a walk of its own) over the whole sample
// catalogue: the same row, pass and field texts for entries taken from the rows and for the
// entries at the edges of the passes, under every option the passes read.
#include "core/ProductListColumns.h"
#include "core/ProductRowBuilder.h"
#include "core/ProductRows.h"
#include "core/SearchPasses.h"
#include "core/SearchText.h"
#include "support/SampleCatalogue.h"
#include "support/SearchPassesReference.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using ReferenceSearchPasses::TReferenceSearchRows;

const TProductRowStore &catalogueRows()
{
    // Built on the first call and shared by the tests here, since filling it from the whole
    // catalogue is the costly part. The store is never deleted, so node pointers taken from it
    // stay valid until the program ends.
    static TProductRowStore *rows = [] {
        auto *store = new TProductRowStore;
        TRowBuildOptions o;
        o.Range = TProductRangeKind::Worldwide;
        o.QuickDelivery = &SampleTable("LFP_EMEA");
        o.LanguageBlock = 6;
        o.PackSizeLabel = QStringLiteral("Pack size");
        o.WithOutdatedProducts = true;
        IProductRowSources none;
        TProductRowBuilder(SampleArticleTables(), o, none).Build(*store);
        // What the catalogue lacks: customer-key rows, rows without a type code or with
        // separators only, and the group and child rows of an expansion, which the passes
        // skip (a child with the part number of a later row among them).
        const auto add = [store](TProductNode *parent, const QString &partNo,
                                 const QString &typeCode, bool group, bool child) {
            TProductData d;
            d.PartNo = partNo;
            d.TypeCode = typeCode;
            d.IsGroupRow = group;
            d.IsChildRow = child;
            return store->Add(parent, std::move(d));
        };
        // The fixed entries hold this type code twice, once as it stands here and once without its
        // hyphens.
        add(nullptr, QStringLiteral("555001"), QStringLiteral("KZB-100 | 25-PPV"), false, false);
        add(nullptr, QStringLiteral("555002"), QString(), false, false);
        add(nullptr, QStringLiteral("555003"), QStringLiteral("-/ .,"), false, false);
        TProductNode *expanded = store->RootAt(store->RootCount() / 3);
        TProductNode *group = add(expanded, QString(), QStringLiteral("Group [2]"), true, false);
        // Taken after the three customer rows were added at the end, so five from the end is still
        // a row of the catalogue itself. It lies behind the expanded row, so a walk that did not
        // skip child rows would meet the child with this part number first.
        const TProductNode *late = store->RootAt(store->RootCount() - 5);
        add(group, late->Data.PartNo, late->Data.TypeCode, false, true);
        // This type code is also one of the fixed entries, which tries a text that is written out
        // for a child row only.
        add(group, QStringLiteral("555004"), QStringLiteral("ZZCHILD-1"), false, true);
        return store;
    }();
    return *rows;
}

// Entries from a row: as it stands, changed in the ways users type, and cut short.
void entriesOf(const TProductData &row, QStringList &out)
{
    const QString &t = row.TypeCode;
    const QString &p = row.PartNo;
    // For part number 555001 with type code "KZB-100 | 25-PPV" this gives, among others, "KZB",
    // "KZB-100 Q", "5550", "'555001", "55-5001" and "5550010". The replacements work on copies
    // because replace changes the string it is called on.
    out << t << t.toLower() << SearchText::RemoveTypeCodeSeparators(t)
        << SearchText::KeepLettersAndDigits(t) << t.left(t.size() / 2) << t.left(3)
        << t.left(t.size() / 2) + QStringLiteral("Q") << QString(t).replace(u'.', u',')
        << QString(t).replace(u',', u'.') << QString(t).replace(u'-', u' ') << u'\'' + t << u'-' + t
        << u'"' + t << QStringLiteral("  ") + t + u' ' << p << p.left(p.size() - 2) << u'\'' + p
        << p.left(2) + u'-' + p.mid(2) << p + QStringLiteral("0");
    // Four spaces in a type code mark the place of an X length. The template is filled with a
    // plain length, with one that has a leading zero, and with a decimal one that is put in
    // directly, without InsertXLength.
    if (t.contains(QStringLiteral("    "))) {
        out << SearchText::InsertXLength(t, QStringLiteral("250"))
            << SearchText::InsertXLength(t, QStringLiteral("0250"))
            << QString(t).replace(QStringLiteral("    "), QStringLiteral("12,5"));
    }
}

QStringList allEntries()
{
    // Among these are the lowest signed 32-bit number and the one just past the highest, entries
    // made of separators or quotes only, and a text with a zero character in the middle, which
    // QStringLiteral keeps because it stores the length.
    QStringList entries{QString(),
                        QStringLiteral(" "),
                        QStringLiteral("-"),
                        QStringLiteral("'"),
                        QStringLiteral("\""),
                        QStringLiteral("---"),
                        QStringLiteral("''123"),
                        QStringLiteral("--5"),
                        QStringLiteral("-2147483648"),
                        QStringLiteral("2147483648"),
                        QStringLiteral("+12"),
                        QStringLiteral("1"),
                        QStringLiteral("K"),
                        QStringLiteral(","),
                        QStringLiteral("."),
                        QStringLiteral("ZQX-99-NOTHING"),
                        QStringLiteral("99999999"),
                        QStringLiteral("C1"),
                        QStringLiteral("ZZCHILD-1"),
                        QStringLiteral("KZB100 | 25PPV"),
                        QStringLiteral("KZB-100 | 25-PPV"),
                        QStringLiteral("555"),
                        QStringLiteral("A\u0000B"),
                        QStringLiteral("\u00c4BC-1")};
    const TProductRowStore &rows = catalogueRows();
    // Rows spread over the list, and X-length templates (a few hundred of them).
    int i = 0;
    int templates = 0;
    rows.ForEach([&](TProductNode *n) {
        const bool isTemplate = n->Data.TypeCode.contains(QStringLiteral("    "));
        // Takes the nodes at 0, 2999, 5998 and so on, and of the templates not taken that way the
        // first and then every 61st. The template counter moves only when the first test fails, so
        // the order of the two conditions decides which rows are picked.
        if (i++ % 2999 == 0 || (isTemplate && templates++ % 61 == 0))
            entriesOf(n->Data, entries);
        return true;
    });
    return entries;
}

struct OptionSet
{
    // Printed when a comparison fails, to tell which set was active.
    const char *name;
    // Also decides whether the typed step is compared: the test skips it for sets with this on.
    bool showDetails;
    bool keepInput;
    bool matchCode;
    bool exclusions;
    bool fastType;
};

const OptionSet kOptionSets[] = {
    {"typed", false, false, false, false, false},
    {"typed, match code", false, false, true, false, false},
    {"typed, match code, exclusions", false, false, true, true, false},
    {"typed, customer part numbers", false, false, true, false, true},
    {"hand-over", true, false, false, false, false},
    {"hand-over, match code, keep input, exclusions", true, true, true, true, true},
};

TSearchOptions toOptions(const OptionSet &set, const TSearchKeyTable &keys)
{
    TSearchOptions o;
    o.ShowDetails = set.showDetails;
    o.KeepInput = set.keepInput;
    o.MatchCode = set.matchCode;
    o.ShowFastType = set.fastType;
    // Only the address is kept, so the key table must outlive the options.
    o.SearchKeys = &keys;
    // When off, the exclusions stay as TSearchOptions sets them up.
    if (set.exclusions) {
        o.Exclusions.fragment = QStringLiteral("-ESD-G");
        o.Exclusions.prefixes = {QStringLiteral("VCS-"), QStringLiteral("KPT-E"),
                                 QStringLiteral("VLQ-L18-P")};
        o.Exclusions.templatePrefix = QStringLiteral("EAS6320");
    }
    return o;
}

QList<TAddSearchKey> searchKeys()
{
    QList<TAddSearchKey> keys;
    const auto key = [&keys](const QString &customerPartNo, const QString &id1) {
        TAddSearchKey k;
        k.Fields[SearchKeyField::CustomerPartNo] = customerPartNo;
        k.Fields[SearchKeyField::ID1] = id1;
        keys.append(k);
    };
    // The keys differ in what ID1 leads to: nothing, a text made up to be no type code, and the
    // type codes of two real rows. The last customer part number is also a fixed entry and does
    // not fit a signed 32-bit number.
    key(QStringLiteral("99999"), QString());
    key(QStringLiteral("999990"), QStringLiteral("NOT-A-TYPE-CODE"));
    key(QStringLiteral("9999900"), catalogueRows().RootAt(100)->Data.TypeCode);
    key(QStringLiteral("2147483648"), catalogueRows().RootAt(200)->Data.TypeCode);
    return keys;
}

std::string describe(const TSearchResult &r)
{
    // Keeps a field that was not set, shown as -, apart from one set to an empty text, shown as
    // "".
    const auto text = [](const std::optional<QString> &s) {
        return s ? '"' + s->toStdString() + '"' : std::string("-");
    };
    // Puts the whole result in one line, so that a single comparison covers every field listed and
    // a failure shows both sides in full. A field added to TSearchResult is compared only once it
    // is added here.
    return "node " + (r.Node ? r.Node->Data.PartNo.toStdString() : std::string("none")) + " pass " +
           std::to_string(int(r.FoundBy)) + " abandoned " + std::to_string(r.Abandoned) + " keep " +
           std::to_string(r.KeepInput) + " id1 " + text(r.EditID1) + " clear id2 " +
           std::to_string(r.ClearEditID2) + " x " + text(r.EditX);
}

TEST(SearchPassesOverTheCatalogue, FindTheRowsOfTheReference)
{
    const TProductRowStore &store = catalogueRows();
    const TSearchRows rows(store);
    const TReferenceSearchRows reference(store);
    // Both views must hold the same number of rows before it makes sense to compare what they
    // find.
    ASSERT_EQ(rows.Count(), reference.Count());
    const TSearchKeyTable keys(searchKeys());
    const QStringList entries = allEntries();
    int compared = 0;
    int found = 0;
    for (const OptionSet &set : kOptionSets) {
        const TSearchOptions options = toOptions(set, keys);
        for (const QString &entry : entries) {
            const TSearchResult expected =
                ReferenceSearchPasses::FindRow(reference, entry, options);
            const TSearchResult actual = SearchPasses::FindRow(rows, entry, options);
            ASSERT_EQ(describe(actual), describe(expected))
                << set.name << ": \"" << entry.toStdString() << '"';
            ++compared;
            // Counts by the reference, so the closing bounds do not depend on the passes under
            // test.
            found += expected.Found() ? 1 : 0;
            if (set.showDetails)
                continue;
            // The window's typed catalogue step: the entry, then the entry without its
            // separators when the match-code option is on.
            const TTypedSearchResults typed = SearchPasses::FindTypedRow(rows, entry, options);
            // The first half of the typed step must give just what the plain search gives for the
            // same entry.
            ASSERT_EQ(describe(typed.First), describe(expected))
                << set.name << ", typed: \"" << entry.toStdString() << '"';
            // The second search may run only if the first found nothing and the match-code option
            // is on. In every other case the result has to be absent, not merely empty.
            ASSERT_EQ(typed.WithoutSeparators.has_value(), !expected.Found() && set.matchCode);
            if (typed.WithoutSeparators) {
                // The reference has no typed step, so the stripped entry is handed to it as an
                // entry of its own. "KZB-100 | 25-PPV" would be searched again this way only if
                // its first search had failed.
                const TSearchResult second = ReferenceSearchPasses::FindRow(
                    reference, SearchText::RemoveTypeCodeSeparators(entry), options);
                ASSERT_EQ(describe(*typed.WithoutSeparators), describe(second))
                    << set.name << ", without separators: \"" << entry.toStdString() << '"';
            }
        }
    }
    // The entries reach every pass, found and not found.
    EXPECT_GT(found, compared / 3);
    // Together with the lower bound this keeps the comparison meaningful: two searches that found
    // nothing at all, or something for every entry, would also agree with each other.
    EXPECT_LT(found, compared);
}

TEST(SearchPassesOverTheCatalogue, LookUpsAgreeWithTheReference)
{
    const TProductRowStore &store = catalogueRows();
    const TSearchRows rows(store);
    const TReferenceSearchRows reference(store);
    const SearchText::TypeCodeExclusions none;
    const QStringList entries = allEntries();
    // Every third entry is enough here and keeps the test short.
    for (qsizetype e = 0; e < entries.size(); e += 3) {
        const QString &entry = entries[e];
        // Compares the node pointers themselves, which works because both views read the same
        // store.
        EXPECT_EQ(SearchPasses::FindProductNode(rows, entry),
                  ReferenceSearchPasses::FindProductNode(reference, entry))
            << entry.toStdString();
        for (bool normalised : {true, false}) {
            // FindNodeByTypeCode takes the text by reference and may rewrite it. Each side
            // therefore gets its own copy, made anew for both values of normalised, and the texts
            // left behind are compared after the nodes.
            QString actual = entry;
            QString expected = entry;
            EXPECT_EQ(SearchPasses::FindNodeByTypeCode(rows, actual, normalised, none, QLocale()),
                      ReferenceSearchPasses::FindNodeByTypeCode(reference, expected, normalised,
                                                                none, QLocale()))
                << entry.toStdString();
            EXPECT_EQ(actual, expected);
        }
    }
}

} // namespace
