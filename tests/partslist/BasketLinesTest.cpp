// The transfer of a list to the online basket: the lines handed over, the strokes, the
// last-row flag, the question of the configure-price-quote target and its round-up box.
#include "partslist/BasketLines.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

using namespace BasketLines;
using OnlineBasket::Target;

TPartsListRow row(const QString &quantity, const QString &partNo, const QString &pu,
                  const QString &stroke = {})
{
    TPartsListRow r;
    r.Caption = quantity;
    r.SubItems[SubItem::PartNo] = partNo;
    r.SubItems[SubItem::Type] = "T-" + partNo;
    r.SubItems[SubItem::Designation] = "Text";
    r.SubItems[SubItem::ID1] = "I1";
    r.SubItems[SubItem::ID2] = "I2";
    r.SubItems[SubItem::PU] = pu;
    r.SubItems[SubItem::Stroke] = stroke;
    // No list in these tests has 99 rows, so a line number taken from this column instead of the
    // position would be noticed.
    r.SubItems[SubItem::RowNo] = "99";
    return r;
}

// The main window's transfer over the real basket buffers; the question answered as told.
struct Transfer
{
    // Three answers are possible: true is the box ticked, false the box clear, and no value a
    // cancelled question.
    std::optional<bool> answer;
    bool roundUp = true; // as left by an earlier transfer
    int questions = 0;
    QString questionTitle;
    // Stays empty until the transfer calls Header, so an empty value after a run means that
    // nothing was begun.
    std::optional<OnlineBasket::Buffers> buffers;
    // The value -1 means that the footer was not called; a real call stores the number it is
    // given.
    int footerCount = -1;

    // Wires the callbacks to the members and returns what the transfer reports. The round-up flag
    // is passed on as the member itself, so a test can read afterwards what the transfer left in
    // it.
    bool run(const std::vector<TPartsListRow> &rows, Target target)
    {
        TBasketCalls calls;
        calls.AskRoundUp = [this](const TCpqQuestion &q) {
            ++questions;
            questionTitle = q.Title;
            return answer;
        };
        calls.Header = [this, target](const QString &name) { buffers.emplace(target, name); };
        // Needs the buffers that Header creates, so Header has to come before the first line. The
        // flag is read anew for each line, which means the transfer must have settled it before it
        // hands over any.
        calls.AddLine = [this](const OnlineBasket::Line &l) { buffers->AddLine(l, roundUp); };
        calls.FooterAndSave = [this](int n) { footerCount = n; };
        // The question is prepared for every run, also for the shop target and for an empty list;
        // whether it is asked is up to the transfer.
        const TCpqQuestion q = CpqQuestion(static_cast<int>(rows.size()), "Add to Online Basket",
                                           "CPQ", "jdoe", "Roundup Quantity to Packaging Unit");
        return BasketLines::Transfer(rows, target, "List 1", q, roundUp, calls);
    }
    // Reads the quantities back out of the JSON body that would be sent. A quantity that is not a
    // JSON number would come out as 0 here.
    QList<double> cpqQuantities() const
    {
        QList<double> out;
        const QJsonObject body = QJsonDocument::fromJson(buffers->CpqBody("jdoe")).object();
        for (const QJsonValue item : body.value("items").toArray())
            out << item.toObject().value("quantity").toDouble();
        return out;
    }
};

TEST(BasketLines, NumberTexts)
{
    // Digits may be mixed with dots, commas and apostrophes, as in "1.5,0". A sign, an exponent, a
    // blank or an empty text makes it no number text.
    for (const char *yes : {"100", "1.5,0", "1'000", "0"})
        EXPECT_TRUE(IsNumberText(QString::fromLatin1(yes))) << yes;
    for (const char *no : {"", "100 mm", "-5", "1e3", " 1"})
        EXPECT_FALSE(IsNumberText(QString::fromLatin1(no))) << no;
}

TEST(BasketLines, EachRowHandsOverItsValues)
{
    // The three strokes are a number text, a number with a unit and a plain number. The second
    // quantity, "abc", is handed over unchanged: only the stroke is filtered.
    const std::vector<TPartsListRow> rows = {row("2", "123", "5", "1.5,0"),
                                             row("abc", "456", "1", "100 mm"),
                                             row("1", "789", "", "250")};
    const std::vector<OnlineBasket::Line> lines = LinesOf(rows);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].LineNo, 1) << "the position, not the row-number column";
    EXPECT_EQ(lines[0].MaterialNo, "123");
    EXPECT_EQ(lines[0].Quantity, "2");
    EXPECT_EQ(lines[0].TypeCode, "T-123");
    EXPECT_EQ(lines[0].Description, "Text");
    EXPECT_EQ(lines[0].ID1, "I1");
    EXPECT_EQ(lines[0].ID2, "I2");
    EXPECT_EQ(lines[0].PackSize, "5");
    EXPECT_EQ(lines[0].XStroke, "1.5,0");
    EXPECT_EQ(lines[1].XStroke, "") << "a number with a unit is sent without stroke";
    EXPECT_EQ(lines[1].Quantity, "abc");
    EXPECT_EQ(lines[2].XStroke, "250");
    EXPECT_FALSE(lines[0].IsLast || lines[1].IsLast);
    EXPECT_TRUE(lines[2].IsLast);
    // The only row is both first and last, so it must carry the flag too.
    EXPECT_TRUE(LinesOf({row("1", "1", "1")})[0].IsLast) << "a list of one row";
}

TEST(BasketLines, ShopTargetAsksNothingAndClearsTheRoundUpFlag)
{
    Transfer t;
    ASSERT_TRUE(t.run({row("7", "123", "5")}, Target::Shop));
    EXPECT_EQ(t.questions, 0);
    // The flag starts as true and the pack size is 5, so a flag left over from before would turn
    // the 7 into 10. The form field checked next still holds 7.
    EXPECT_FALSE(t.roundUp);
    EXPECT_EQ(t.buffers->inputs().filter("q_1").value(0),
              R"(<input name="q_1" value="7" type="hidden">)");
    EXPECT_EQ(t.footerCount, 1);
}

TEST(BasketLines, CpqTargetRoundsUpOnlyWithTheBox)
{
    // Both rows order 7. The first can be rounded to 10 in packs of 5; the unit "5 pcs" is not a
    // number, so the second stays at 7 even with the box ticked.
    const std::vector<TPartsListRow> rows = {row("7", "123", "5"), row("7", "456", "5 pcs")};
    Transfer boxed;
    boxed.answer = true;
    ASSERT_TRUE(boxed.run(rows, Target::Cpq));
    // The title carries the number of rows and the user name in capitals, although "jdoe" was
    // passed in.
    EXPECT_EQ(boxed.questionTitle, "Transfer 2 positions to CPQ basket of JDOE");
    EXPECT_TRUE(boxed.roundUp);
    EXPECT_EQ(boxed.cpqQuantities(), QList<double>({10, 7}));

    Transfer clear;
    clear.answer = false;
    ASSERT_TRUE(clear.run(rows, Target::Cpq));
    EXPECT_EQ(clear.cpqQuantities(), QList<double>({7, 7}));

    Transfer cancelled;
    // Cancelling ends the transfer before Header, so no buffers exist, and the flag left over as
    // true is cleared all the same.
    cancelled.answer.reset();
    EXPECT_FALSE(cancelled.run(rows, Target::Cpq));
    EXPECT_FALSE(cancelled.buffers) << "nothing sent";
    EXPECT_FALSE(cancelled.roundUp);

    Transfer empty;
    // An answer is ready, so the refusal can only come from the empty list.
    empty.answer = true;
    EXPECT_FALSE(empty.run({}, Target::Cpq));
    EXPECT_EQ(empty.questions, 0) << "an empty list shows no question";
    EXPECT_FALSE(empty.roundUp);
}

} // namespace
