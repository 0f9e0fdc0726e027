// Resolving ident codes through the material-information look-up, with the stand-in service.
#include "core/IdCodeSearch.h"

#include "fakes/FakeMaterialInfoClient.h"
#include "services/MaterialInfoClient.h"

#include <gtest/gtest.h>

namespace {

using IdCodeSearch::TIdCodes;
using IdCodeSearch::TLookup;

// Only one kind of separator splits a text, and pieces after the second are dropped: "AB-12|3F|XX"
// gives "AB-12" and "3F". A separator of lower rank stays part of the code, as the "|" does in
// "AB-12|3F" once a TAB is present. Blanks around each piece are trimmed.
TEST(IdCodeSearch, SplitsAtTheFirstKindOfSeparator)
{
    const struct
    {
        QString text;
        QString id1;
        QString id2;
    } cases[] = {
        {"AB-12\t3F", "AB-12", "3F"},
        {" AB-12 \t 3F \tXX ", "AB-12", "3F"},
        {"AB-12\r\n3F\r\nXX", "AB-12", "3F"},
        {"AB-12|3F|XX", "AB-12", "3F"},
        {"AB-12;3F", "AB-12", "3F"},
        {"AB-12|3F\t9", "AB-12|3F", "9"}, // TAB comes first
        {"AB-12;3F|9", "AB-12;3F", "9"},
        {"AB-12\n3F", "AB-12\n3F", ""}, // a lone line feed separates nothing
        {"  AB-12  ", "AB-12", ""},
        {"AB-12\t", "AB-12", ""}, // trimmed before splitting
    };
    for (const auto &c : cases) {
        const TIdCodes codes = IdCodeSearch::Split(c.text);
        EXPECT_EQ(codes.ID1, c.id1) << c.text.toStdString();
        EXPECT_EQ(codes.ID2, c.id2) << c.text.toStdString();
    }
}

// An empty element, a missing one and an answer that is no markup at all give the same empty text,
// so a caller cannot tell them apart by the value.
TEST(IdCodeSearch, AnswerValues)
{
    const QString answer = "<a><Optimal>000123</Optimal><Part1>AB-1</Part1><Part2/></a>";
    EXPECT_EQ(IdCodeSearch::AnswerValue(answer, "Optimal"), "000123");
    EXPECT_EQ(IdCodeSearch::AnswerValue(answer, "Part1"), "AB-1");
    EXPECT_EQ(IdCodeSearch::AnswerValue(answer, "Part2"), "");
    EXPECT_EQ(IdCodeSearch::AnswerValue(answer, "Variant"), "");
    EXPECT_EQ(IdCodeSearch::AnswerValue("ERROR", "Optimal"), "");
}

// The ident-code look-up against the stand-in, with a result list that holds the given
// part numbers.
class Resolve : public ::testing::Test
{
protected:
    TLookup resolve(const QString &text, const QString &editID2 = {}, bool offline = false)
    {
        TLookup lookup;
        IdCodeSearch::Resolve(
            IdCodeSearch::Split(text), editID2,
            [&](const QString &id1, const QString &id2) {
                return MaterialInfo::Request(&service, QString(), id1, id2, offline);
            },
            [&](const QString &partNo) {
                // Noted before the row check, so that candidates without a row are recorded too,
                // in the order they were tried.
                searched << partNo;
                return rows.contains(partNo);
            },
            lookup);
        return lookup;
    }

    // Tests fill the service and the rows before calling resolve. These members keep their
    // contents between several calls in one test, so requests and searches add up unless cleared.
    fakes::FakeMaterialInfoClient service;
    QStringList rows;
    QStringList searched;
};

// Both candidates have a row here, but the search stops at the first hit: "000123" becomes "123",
// and "456" is never looked for.
TEST_F(Resolve, OptimalWithLeadingZerosRemoved)
{
    service.know("AB-12", "3F", {"000123", "0456", "AB-12-X", "3F"});
    rows = {"123", "456"};
    const TLookup lookup = resolve("AB-12\t3F");
    EXPECT_TRUE(lookup.Found);
    EXPECT_EQ(searched, QStringList{"123"});
    EXPECT_EQ(IdCodeSearch::AnswerValue(lookup.LastAnswer, "Part1"), "AB-12-X");
}

// "123" has no row, so the variant "0456" is tried next, also without its leading zero.
TEST_F(Resolve, VariantWhenOptimalIsNoRow)
{
    service.know("AB-12", "", {"000123", "0456", "AB-12", ""});
    rows = {"456"};
    EXPECT_TRUE(resolve("AB-12").Found);
    EXPECT_EQ(searched, (QStringList{"123", "456"}));
}

// Removing every zero from "000" would leave an empty part number. There are no rows, so only the
// candidate that was tried matters, not whether it was found.
TEST_F(Resolve, ZeroOnlyCandidateKeepsOneDigit)
{
    service.know("AB-12", "", {"000", "", "AB-12", ""});
    resolve("AB-12");
    EXPECT_EQ(searched.value(0), "0");
}

TEST_F(Resolve, ErrorRetriedWithTheOtherDecimalSeparator)
{
    service.know("AB-1,5", "", {"77", "", "AB-1,5", ""});
    rows = {"77"};
    TLookup lookup = resolve("AB-1.5");
    EXPECT_TRUE(lookup.Found);
    // The result carries the spelling that the service knew, not the one that was typed.
    EXPECT_EQ(lookup.ID1, "AB-1,5");
    EXPECT_EQ(service.requests.size(), 2);

    // Cleared so that index 1 below is the retry of this second look-up, which now goes from comma
    // to point.
    service.requests.clear();
    service.know("AB-2.5", "", {"78", "", "AB-2.5", ""});
    rows = {"78"};
    lookup = resolve("AB-2,5");
    EXPECT_TRUE(lookup.Found);
    EXPECT_EQ(service.requests.value(1).first, "AB-2.5");
}

// "AB-12" has neither point nor comma, so a retry would only repeat the same question.
TEST_F(Resolve, ErrorWithoutDecimalSeparatorIsNotRetried)
{
    EXPECT_FALSE(resolve("AB-12").Found);
    EXPECT_EQ(service.requests.size(), 1);
    EXPECT_TRUE(searched.isEmpty()); // an error answer has no candidates
}

// The text holds no second code, so the first two requests go out without one: "AB-1.5", then
// "AB-1,5". Only when both fail is the second field added, and it goes with the changed spelling
// rather than the typed one.
TEST_F(Resolve, OneMoreRequestWithTheSecondField)
{
    service.know("AB-1,5", "9K", {"99", "", "AB-1,5", "9K"});
    rows = {"99"};
    const TLookup lookup = resolve("AB-1.5", "9K");
    EXPECT_TRUE(lookup.Found);
    ASSERT_EQ(service.requests.size(), 3);
    EXPECT_EQ(service.requests[2], (QPair<QString, QString>("AB-1,5", "9K")));
    EXPECT_EQ(IdCodeSearch::AnswerValue(lookup.LastAnswer, "Part2"), "9K");
}

// The code is known and has a row, so each failure below comes from the service flags or the
// missing service alone. The flags stay set until a test resets them, which makes the order of
// these steps matter.
TEST_F(Resolve, FailuresAnswerError)
{
    service.know("AB-12", "", {"1", "", "AB-12", ""});
    rows = {"1"};
    service.offlineFails = true;
    EXPECT_FALSE(resolve("AB-12", {}, true).Found);
    EXPECT_EQ(service.offline.value(0), true);
    EXPECT_EQ(MaterialInfo::Request(&service, {}, "AB-12", {}, true), "ERROR");

    service.buildFails = true;
    EXPECT_EQ(MaterialInfo::Request(&service, {}, "AB-12", {}, false), "ERROR");
    EXPECT_EQ(MaterialInfo::Request(nullptr, {}, "AB-12", {}, false), "ERROR");

    // The web service's own failure is an empty answer, which names no candidate.
    service.buildFails = false;
    // offlineFails is still set, but it plays no part here because both calls ask online.
    service.onlineFails = true;
    EXPECT_EQ(MaterialInfo::Request(&service, {}, "AB-12", {}, false), "");
    EXPECT_FALSE(resolve("AB-12").Found);
}

} // namespace
