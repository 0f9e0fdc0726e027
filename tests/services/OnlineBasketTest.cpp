/*
 * Checks how basket lines turn into the two outgoing forms: a JSON body for Target::Cpq and an
 * HTML page with a form for Target::Shop. Lines enter a Buffers object through AddLine; CpqBody
 * makes the JSON from it, while PageTail takes its inputs and rows for the page. The JSON is
 * parsed again with Qt, so the tests judge what a receiver would read. The last test posts a body
 * to a fake server and checks the texts that CpqOutcome makes from a status.
 */
#include "services/OnlineBasket.h"

#include "core/Deployment.h"
#include "fakes/FakeHttpServer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace OnlineBasket;

namespace {

// Builds a line that is valid for both targets if the quantity is a number, so a test sets only
// what it is about. A pack size of 1 keeps rounding from changing whole quantities.
Line article(int n, const QString &material, const QString &quantity,
             const QString &xStroke = QString())
{
    Line l;
    l.LineNo = n;
    l.MaterialNo = material;
    l.Quantity = quantity;
    l.TypeCode = QStringLiteral("DSBC-32-100");
    l.Description = QStringLiteral("Cylinder");
    l.PackSize = QStringLiteral("1");
    l.XStroke = xStroke;
    return l;
}

QJsonObject parsed(const QByteArray &body)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
    // EXPECT and not ASSERT, because ASSERT works only in functions that return nothing. After a
    // parse error the object is empty, and the caller's look-ups give default values.
    EXPECT_EQ(error.error, QJsonParseError::NoError) << body.toStdString();
    return doc.object();
}

TEST(OnlineBasket, EscapeStringTable)
{
    // Quote, backslash and slash get a backslash, and control characters use their short form
    // where JSON has one. Other control characters and those beyond the tilde become u escapes
    // with four upper-case hex digits. U+1F4B2 takes two: less 0x10000 it is 0xF4B2, whose upper
    // bits 0x3D give D83D and whose lower ten bits 0xB2 give DCB2.
    const std::pair<QString, QString> cases[] = {
        {QString(), QString()},
        {QStringLiteral("plain 123 ~"), QStringLiteral("plain 123 ~")},
        {QStringLiteral("a\"b"), QStringLiteral("a\\\"b")},
        {QStringLiteral("a\\b"), QStringLiteral("a\\\\b")},
        {QStringLiteral("a/b"), QStringLiteral("a\\/b")},
        {QStringLiteral("\b\t\n\f\r"), QStringLiteral("\\b\\t\\n\\f\\r")},
        {QString(QChar(1)) + QChar(0x1F), QStringLiteral("\\u0001\\u001F")},
        {QStringLiteral("\u00e4"), QStringLiteral("\\u00E4")},
        {QStringLiteral("\u007f"), QStringLiteral("\\u007F")},
        {QStringLiteral("\u20ac"), QStringLiteral("\\u20AC")},
        {QString::fromUtf16(u"\U0001F4B2"), QStringLiteral("\\uD83D\\uDCB2")}, // per UTF-16 unit
    };
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(EscapeString(text), expected) << text.toStdString();
}

TEST(OnlineBasket, PackRoundingTable)
{
    struct Case
    {
        const char *quantity, *pack, *expected;
    };
    // Quantities go up to the next multiple of the pack: 7 with 5 gives 10, while 10 and 0 stay.
    // If either text is no whole number, or the pack is zero or negative, the quantity comes back
    // unchanged.
    const Case cases[] = {
        {"7", "5", "10"}, {"10", "5", "10"},
        {"1", "5", "5"},  {"0", "5", "0"},
        {"7", "1", "7"},  {"abc", "5", "abc"},
        {"7", "x", "7"},  {"7", "0", "7"},
        {"7", "-5", "7"}, {"7.5", "5", "7.5"},
        {"", "5", ""},    {"2147483647", "2", "2147483648"}, // no wrap-round at the 32-bit limit
    };
    for (const Case &c : cases)
        EXPECT_EQ(RoundToPackSize(QString::fromLatin1(c.quantity), QString::fromLatin1(c.pack)),
                  QLatin1String(c.expected))
            << c.quantity << " / " << c.pack;

    Buffers rounded(Target::Cpq, QStringLiteral("List"));
    Line l = article(1, QStringLiteral("1234567"), QStringLiteral("7"));
    l.PackSize = QStringLiteral("5");
    // The second argument switches the rounding on: the same line gives 10 here and 7 in the next
    // call.
    rounded.AddLine(l, true);
    rounded.AddLine(l, false);
    const QJsonArray items = parsed(rounded.CpqBody(QStringLiteral("u")))["items"].toArray();
    EXPECT_EQ(items[0]["quantity"].toInt(), 10);
    EXPECT_EQ(items[1]["quantity"].toInt(), 7);
}

TEST(OnlineBasket, CpqBodyKeepsEveryTextExactly)
{
    // Holds characters that mean something in JSON or HTML; reading the body back must give the
    // same text.
    const QString description = QStringLiteral("Quote \" back\\ slash/ tab\t \u00e4 <&>");
    Buffers b(Target::Cpq, description);
    Line first = article(1, QStringLiteral("1234567"), QStringLiteral("2"));
    first.ID1 = QStringLiteral("DSBC-32-\"100\"");
    first.ID2 = QStringLiteral("+L\\");
    b.AddLine(first, false);
    // The blanks around the quantity are accepted and dropped: " 3 " arrives as the number 3.
    b.AddLine(article(2, QStringLiteral("55\"5"), QStringLiteral(" 3 "), QStringLiteral("250")),
              false);

    const QByteArray body = b.CpqBody(QStringLiteral("jdoe\"x"));
    EXPECT_FALSE(body.contains('\n')); // one line
    const QJsonObject o = parsed(body);
    // The user name goes out in upper case, and the quote in it survives the escaping.
    EXPECT_EQ(o["userId"].toString(), u"JDOE\"X");
    EXPECT_EQ(o["Source"].toString(), u"Pardex");
    EXPECT_EQ(o["Description"].toString(), description);
    const QJsonArray items = o["items"].toArray();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0]["materialNumber"].toString(), u"1234567");
    EXPECT_EQ(items[0]["orderCode1"].toString(), first.ID1);
    EXPECT_EQ(items[0]["orderCode2"].toString(), first.ID2);
    EXPECT_EQ(items[0]["typeCode"].toString(), u"DSBC-32-100");
    // Numbers go as JSON numbers; an empty X length is 0.
    EXPECT_TRUE(items[0]["quantity"].isDouble());
    EXPECT_EQ(items[0]["quantity"].toInt(), 2);
    // toInt(-1) gives -1 for a missing field or a text, so 0 proves that a number was really sent.
    EXPECT_EQ(items[0]["xstroke"].toInt(-1), 0);
    EXPECT_EQ(items[1]["materialNumber"].toString(), u"55\"5");
    EXPECT_EQ(items[1]["quantity"].toInt(), 3);
    EXPECT_EQ(items[1]["xstroke"].toInt(), 250);
}

TEST(OnlineBasket, NumbersThatAreNoNumbersAreRefused)
{
    Buffers b(Target::Cpq, QStringLiteral("List"));
    // Pairs of quantity and X length. Both go into the JSON without quotes, so a text like the
    // fourth would add a field of its own. An empty quantity is refused, though an empty X length
    // is allowed, and so is 1e5, though JSON itself would take it.
    const std::pair<const char *, const char *> refused[] = {
        {"abc", ""}, {"1,5", ""}, {"", ""}, {"2, \"x\": 1", ""}, {"1", "12a"}, {"1", "1e5"},
    };
    for (const auto &[quantity, x] : refused)
        EXPECT_THROW(b.AddLine(article(1, QStringLiteral("1"), QString::fromLatin1(quantity),
                                       QString::fromLatin1(x)),
                               false),
                     EBasketInputError)
            << quantity << " " << x;
    // A refused line leaves nothing behind, so the same buffers can take the next line.
    EXPECT_EQ(b.itemCount(), 0);
    // Decimals with a point are accepted in both fields, unlike the comma in the refused "1,5".
    b.AddLine(article(1, QStringLiteral("1"), QStringLiteral("1.5"), QStringLiteral("12.5")),
              false);
    EXPECT_EQ(parsed(b.CpqBody(QString()))["items"][0]["xstroke"].toDouble(), 12.5);

    // The shop takes the texts as they are: its page escapes them.
    Buffers shop(Target::Shop, QStringLiteral("List"));
    shop.AddLine(article(1, QStringLiteral("1"), QStringLiteral("abc")), false);
    // The inputs of a line come in the order m, ic1, ic2, q, xm, so index 3 is the quantity.
    EXPECT_EQ(shop.inputs()[3], u"<input name=\"q_1\" value=\"abc\" type=\"hidden\">");
}

TEST(OnlineBasket, ShopPageLinesAndEscapes)
{
    Buffers b(Target::Shop, QStringLiteral("List"));
    Line l = article(3, QStringLiteral("1234567"), QStringLiteral("2"), QStringLiteral("100"));
    l.ID1 = QStringLiteral("A<B");
    l.Description = QStringLiteral("Tom & \"Jerry\"");
    b.AddLine(l, false);
    // ID2 was not set, yet its cell is there and empty, which keeps the columns in line with the
    // header cells. The X length has no cell and appears only among the inputs.
    EXPECT_EQ(b.rows(), QStringList({"<tr>", "<td>", "3", "</td>", "<td>2</td>", "<td>1234567</td>",
                                     "<td>DSBC-32-100</td>", "<td>Tom &amp; &quot;Jerry&quot;</td>",
                                     "<td>A&lt;B</td>", "<td></td>", "</tr>"}));
    // The names end in the line number, 3 here, so that several lines can share one form. The
    // empty string at the end also counts as an entry, making six for this line.
    EXPECT_EQ(b.inputs(), QStringList({R"(<input name="m_3" value="1234567" type="hidden">)",
                                       R"(<input name="ic1_3" value="A&lt;B" type="hidden">)",
                                       R"(<input name="ic2_3" value="" type="hidden">)",
                                       R"(<input name="q_3" value="2" type="hidden">)",
                                       R"(<input name="xm_3" value="100" type="hidden">)", ""}));

    Page page;
    page.Title = QStringLiteral("Add to Online Basket");
    page.Description = QStringLiteral("Pumps <new> & more");
    page.FormAddress = QStringLiteral("https://www.example.invalid/ols/addtobasket/wrap");
    page.AnalyticsId = QStringLiteral("gb_en");
    page.HeaderCells = {"No.", "Quantity", "Part no.", "Type", "Designation", "ID1", "ID2"};
    const QStringList head = PageHead(page);
    EXPECT_EQ(head.first(), R"(<html><meta http-equiv="content-type" content="text/html; )"
                            R"(charset=UTF-8"><head>)");
    EXPECT_EQ(head[1], u"<title>Add to Online Basket</title><style>");
    EXPECT_TRUE(head.contains(QStringLiteral(
        R"(<h2 style="width: 100%; margin-top:0px">Pumps &lt;new&gt; &amp; more</h2>)")));
    EXPECT_TRUE(head.last().contains(u"justify-content: flex-end; margin-bottom: 32px"));

    const QStringList tail = PageTail(page, b.inputs(), b.rows());
    EXPECT_EQ(tail.first(),
              u"<form method=\"GET\" action=\"https://www.example.invalid/ols/addtobasket/wrap\">");
    // The value is AnalyticsId followed by a blank.
    EXPECT_TRUE(tail.contains(u"<input name=\"vkacid\" value=\"gb_en \" type=\"hidden\">"));
    // The six entries of the inputs stand together, directly before the vkacid field.
    EXPECT_EQ(tail.indexOf(b.inputs().first()) + b.inputs().size(),
              tail.indexOf(u"<input name=\"vkacid\" value=\"gb_en \" type=\"hidden\">"));
    EXPECT_EQ(tail.mid(tail.size() - 5),
              QStringList({"</tbody>", "</table>", "</div></div>", "</body>", "</html>"}));
    EXPECT_TRUE(tail.contains(u"<td>Part no.</td>"));

    // Puts a blank between the equals sign and the quoted address in the form tag.
    page.BlankBeforeFormAddress = true;
    EXPECT_TRUE(
        PageTail(page, {}, {}).first().startsWith(u"<form method=\"GET\" action= \"https:"));

    // The file is UTF-8 with a byte-order mark, and each line, the last included, ends in CR LF.
    // The expected literal is split because the "a" would otherwise count as a hex digit of the
    // escape before it.
    const QByteArray file = PageFile({"a", "\u00e4"});
    EXPECT_EQ(file, QByteArray("\xEF\xBB\xBF"
                               "a\r\n\xC3\xA4\r\n"));
}

TEST(OnlineBasket, PostsWithTheApisHeadersAndOnly201Succeeds)
{
    fakes::FakeHttpServer server;
    const std::string path = "/cpp/camosWebAPIService/api/stateless/v1.0.0/cart-items";
    server.expect("POST", path)
        .header("User-Agent", "Pardex 1.0")
        .header("Connection", "keep-alive")
        .header("Content-Type", "application/json")
        .header("CWA_STATELESS_CMDLN", "CPQConnect")
        .noHeader("Authorization")
        .body(R"({"a":1})")
        .reply(201, "{}");
    // Has to come before CartItemsUrl, which builds its address from this host.
    Deployment::setOverride("BasketApiHost", server.url());
    EXPECT_EQ(CartItemsUrl(), server.url(path));
    EXPECT_EQ(PostCartItems(CartItemsUrl(), R"({"a":1})", QStringLiteral("Pardex 1.0")).status,
              201);
    EXPECT_TRUE(server.allExpectationsMet());

    // CpqOutcome works from the values it is given and sends nothing, so any status can be tried.
    // The user is shown in upper case: jdoe becomes JDOE.
    const Outcome ok = CpqOutcome(201, QStringLiteral("Created"), 2, QStringLiteral("CPQ"),
                                  QStringLiteral("jdoe"));
    EXPECT_TRUE(ok.Success);
    EXPECT_EQ(ok.Title, u"Transfer to CPQ shopping cart finished");
    EXPECT_EQ(ok.Text, u"2 position(s) successfully transferred to CPQ basket of JDOE");
    // Even 200 is a failure here, since only 201 counts as success.
    const Outcome failed =
        CpqOutcome(200, QStringLiteral("OK"), 2, QStringLiteral("CPQ"), QStringLiteral("jdoe"));
    EXPECT_FALSE(failed.Success);
    EXPECT_EQ(failed.Title, u"Transfer to CPQ shopping cart failed");
    // Names the address only as far as the service, without the path of the cart items, then the
    // phrase before the number, then the user.
    EXPECT_EQ(failed.Text, server.url("/cpp/camosWebAPIService") + "\r\nOK 200\r\nUser name: JDOE");
    // Cleared only now, because the failure text above still contains the overridden host. There
    // is no fixture here to do it.
    Deployment::clearOverrides();
}

} // namespace
