/*
 * Gathers the articles of one transfer in Buffers, in the shape its target fixes: table rows with
 * hidden form inputs for a local page, or JSON items for the cart-items API. For the page, the
 * lines of PageHead and then of PageTail, given the gathered inputs and rows, become bytes in
 * PageFile. For the API, CpqBody makes the body that PostCartItems sends, and CpqOutcome words the
 * returned status. Every article has to be added before the page or body is built, since both are
 * made from what the buffers hold at that moment.
 */
#include "services/OnlineBasket.h"

#include "core/Deployment.h"
#include "core/SearchText.h"
#include "core/TextHelpers.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <optional>

namespace OnlineBasket {

namespace {

QString withoutTrailingSlash(QString text)
{
    text = text.trimmed();
    while (text.endsWith(u'/'))
        text.chop(1);
    return text;
}

QString html(const QString &text)
{
    return TextHelpers::EscapeHtml(text);
}

// Escapes the text itself, so callers pass it raw; text escaped beforehand would be escaped twice.
QString cell(const QString &text)
{
    return QStringLiteral("<td>") + html(text) + QStringLiteral("</td>");
}

// A quantity or X length as a JSON number; nothing when the text is not a number.
std::optional<QJsonValue> jsonNumber(const QString &text)
{
    const QString t = text.trimmed();
    // Whole numbers are tried first so that they stay integers in the JSON and do not pass through
    // a double.
    if (const auto whole = SearchText::ToWholeNumber(t))
        return QJsonValue(static_cast<qint64>(*whole));
    // Takes a point as the decimal sign and no exponent: "2.50" gives 2.5, while "2,5", "1e3" and
    // ".5" give nothing. With at most 15 digits before the point the value stays finite and its
    // whole part is within what a double holds exactly.
    static const QRegularExpression decimal(
        QRegularExpression::anchoredPattern(u"[+-]?[0-9]{1,15}(\\.[0-9]{1,15})?"));
    if (decimal.match(t).hasMatch())
        return QJsonValue(t.toDouble());
    return std::nullopt;
}

// The maker's brand image, a plain shape of our own in the brand's colour.
const char *const kBrandImage[] = {
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 795.2 142.4" style="height: 20px;">)",
    R"(<defs><clipPath id="SVGID_2_"><rect width="795.2" height="142.4"/></clipPath></defs>)",
    R"(<path class="st0" d="M0 0h142.4v142.4H0z M176 0h619.2v28H176z M176 57.2h619.2v28H176z M176 114.4h619.2v28H176z"/>)",
    R"(</svg>)",
};

// A shopping cart, 24 by 24 units.
const char *const kCartIcon =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24" width="24px" height="20px"><path fill="currentColor" d="M3 3h3l2.4 11h10.2L21 7H8.1L7.6 5H3z M9.5 17a2 2 0 1 0 0 4a2 2 0 1 0 0-4z M17 17a2 2 0 1 0 0 4a2 2 0 1 0 0-4z"/></svg>)";

} // namespace

QString ApiBaseUrl()
{
    return withoutTrailingSlash(Deployment::value(QStringLiteral("BasketApiHost"),
                                                  QStringLiteral("https://cpq.example.invalid"))) +
           QStringLiteral("/cpp/camosWebAPIService");
}

QString CartItemsUrl()
{
    return ApiBaseUrl() + QStringLiteral("/api/stateless/v1.0.0/cart-items");
}

QString ChinaShopFormUrl()
{
    return withoutTrailingSlash(
               Deployment::value(QStringLiteral("ChinaShopHost"),
                                 QStringLiteral("https://shop-cn.example.invalid"))) +
           QStringLiteral("/ols/addtobasket/wrap");
}

// Keeps a trailing slash, unlike the other addresses, since nothing is appended: PageHead uses the
// text as it is for the logo's link.
QString MakerWebAddress()
{
    return Deployment::value(QStringLiteral("MakerWebAddress"),
                             QStringLiteral("https://www.example.invalid/"))
        .trimmed();
}

QString EscapeString(const QString &text)
{
    QString out;
    // Room for a quarter more than the input is only an estimate; a text with many escapes still
    // grows the string as needed.
    out.reserve(text.size() + text.size() / 4);
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        switch (u) {
        case u'"':
            out += u"\\\"";
            break;
        case u'\\':
            out += u"\\\\";
            break;
        case u'/':
            out += u"\\/";
            break;
        case 8:
            out += u"\\b";
            break;
        case 9:
            out += u"\\t";
            break;
        case 10:
            out += u"\\n";
            break;
        case 12:
            out += u"\\f";
            break;
        case 13:
            out += u"\\r";
            break;
        default:
            if (u < 0x20 || u > 0x7E)
                out += QStringLiteral("\\u") +
                       QString::number(u, 16).toUpper().rightJustified(4, u'0');
            else
                out += ch;
        }
    }
    return out;
}

// Adding one less than the pack size before the integer division rounds up: 7 in packs of 5 gives
// (7 + 4) / 5 = 2 packs, so "10", while 10 gives 14 / 5 = 2 and stays "10".
QString RoundToPackSize(const QString &quantity, const QString &packSize)
{
    const auto q = SearchText::ToWholeNumber(quantity);
    const auto p = SearchText::ToWholeNumber(packSize);
    // Testing the pack size for zero or less here also keeps the division below from dividing by
    // zero. An article without a pack size keeps its quantity text exactly as given.
    if (!q || !p || *p <= 0)
        return quantity;
    // In 64 bits: a quantity near the 32-bit limit must not wrap round.
    const qint64 packs = (static_cast<qint64>(*q) + *p - 1) / *p;
    return QString::number(packs * *p);
}

Buffers::Buffers(Target target, const QString &description)
    : m_target(target), m_description(description)
{
}

// The line is taken by value because rounding and the default length change it; the caller's copy
// stays as it was.
void Buffers::AddLine(Line line, bool roundToPackSize)
{
    // Comes before the split so that both targets get the rounded quantity. A quantity that is not
    // a number passes through unchanged and, for the API, is refused by the check below.
    if (roundToPackSize)
        line.Quantity = RoundToPackSize(line.Quantity, line.PackSize);

    if (m_target == Target::Cpq) {
        // Only an empty length counts as 0; one made of blanks is not replaced and fails the
        // number check. The page's form, by contrast, gets an empty length as it is.
        if (line.XStroke.isEmpty())
            line.XStroke = QStringLiteral("0");
        const auto quantity = jsonNumber(line.Quantity);
        if (!quantity)
            throw EBasketInputError(QStringLiteral("The quantity \"") + line.Quantity +
                                    QStringLiteral("\" of ") + line.MaterialNo +
                                    QStringLiteral(" is not a number. Nothing was sent to the "
                                                   "basket."));
        const auto xStroke = jsonNumber(line.XStroke);
        if (!xStroke)
            throw EBasketInputError(QStringLiteral("The length \"") + line.XStroke +
                                    QStringLiteral("\" of ") + line.MaterialNo +
                                    QStringLiteral(" is not a number. Nothing was sent to the "
                                                   "basket."));
        // Reached only after both numbers have passed, so an exception leaves m_items as it was,
        // with the articles added earlier. Quantity and length go in as JSON numbers, the other
        // members as strings.
        m_items.append(QJsonObject{
            {QStringLiteral("materialNumber"), line.MaterialNo},
            {QStringLiteral("orderCode1"), line.ID1},
            {QStringLiteral("orderCode2"), line.ID2},
            {QStringLiteral("xstroke"), *xStroke},
            {QStringLiteral("quantity"), *quantity},
            {QStringLiteral("typeCode"), line.TypeCode},
        });
        return;
    }

    // The row has seven cells: line number, quantity, material number, type code, description, ID1
    // and ID2. Page::HeaderCells must list its captions in this same order, as nothing else ties
    // captions to columns.
    const QString n = QString::number(line.LineNo);
    m_rows << QStringLiteral("<tr>") << QStringLiteral("<td>") << n << QStringLiteral("</td>")
           << cell(line.Quantity) << cell(line.MaterialNo) << cell(line.TypeCode)
           << cell(line.Description) << cell(line.ID1) << cell(line.ID2) << QStringLiteral("</tr>");
    const auto input = [&n](const char *name, const QString &value) {
        return QStringLiteral("<input name=\"") + QLatin1String(name) + u'_' + n +
               QStringLiteral("\" value=\"") + html(value) + QStringLiteral("\" type=\"hidden\">");
    };
    // The length appears only here and not in the visible row. The empty string at the end becomes
    // a blank line between the inputs of one article and the next in the page's source.
    m_inputs << input("m", line.MaterialNo) << input("ic1", line.ID1) << input("ic2", line.ID2)
             << input("q", line.Quantity) << input("xm", line.XStroke) << QString();
}

// The items exist only for Target::Cpq; buffers for the shop give an empty "items" array. The user
// name is put in upper case just as CpqOutcome does, so the message names the user that was sent.
QByteArray Buffers::CpqBody(const QString &userName) const
{
    const QJsonObject body{
        {QStringLiteral("userId"), userName.toUpper()},
        {QStringLiteral("Source"), QStringLiteral("Pardex")},
        {QStringLiteral("Description"), m_description},
        {QStringLiteral("items"), m_items},
    };
    return QJsonDocument(body).toJson(QJsonDocument::Compact);
}

// Leaves the body and four divisions open for PageTail to close, so a division added or removed
// here needs the matching change there.
QStringList PageHead(const Page &page)
{
    QStringList lines = {
        QStringLiteral(
            R"(<html><meta http-equiv="content-type" content="text/html; charset=UTF-8"><head>)"),
        QStringLiteral("<title>") + html(page.Title) + QStringLiteral("</title><style>"),
        QStringLiteral(
            R"(body {margin-top: 0px; font: 1.2em/1.25 "Trebuchet MS";background-color: rgb(243, 244, 246);min-width: 980px;})"),
        QStringLiteral("h2 {font-size: 24px;line-height: 20px;font-weight: normal;}"),
        QStringLiteral("table {min-width: 760px;font-size: 16px;border-collapse: "
                       "collapse;border-spacing: 0;max-width: 1440px;background-color: white;}"),
        QStringLiteral("tr {height: 48px;color: #333333;border-top: 2px solid "
                       "#F2F3F5;border-bottom: 1px solid rgba(0, 0, 0, 0.12);}"),
        QStringLiteral("tr:first-child {font-weight: bold;}"),
        QStringLiteral("td {height: 48px;font-size: 16px;padding: 14px 12px;}"),
        QStringLiteral("td:first-child {padding-left: 25px;}"),
        QStringLiteral(
            R"(button {font: 1.2em/1.25 "Trebuchet MS";position: relative;min-width: 64px;min-height: 32px;height: 48px;padding: 4px 16px;border: none;border-radius: 4px;background-color: #0091DC;font-size: 16px;line-height: 24px;color: #FFFFFF;cursor: pointer;})"),
        QStringLiteral("button:hover {background-color: #0587CB;color: #EAEAEA; fill:#EAEAEA;}}"),
        QStringLiteral("button:active {background-color: #0A7EBA;color: #D6D6D6; fill:#D6D6D6;}"),
        QStringLiteral("button:disabled {background-color: #F3F5F6;color: #B9BABB; "
                       "fill:#B9BABB;cursor: unset;}"),
        QStringLiteral("button.typo-icon {padding-left:20px;color:#FFFFFF; fill:#FFFFFF}"),
        QStringLiteral(
            "button > img {position: absolute;left: 24px;top: 12px;height: 24px;width: 24px;}"),
        QStringLiteral("button.tertiary {color: #333333;border: 1px solid "
                       "#E5E8EB;background-color: #FFFFFF;outline: none;}"),
        QStringLiteral(
            "button.tertiary:hover {color: #0091DC;background-color: #FFFFFF;outline: none;}"),
        QStringLiteral(
            "button.tertiary:active {color: #0091DC;background-color: #FFFFFF;outline: none;}"),
        QStringLiteral("button.tertiary:disabled {color: #B9BABB;}"),
        QStringLiteral("img.header-image {height: 20px;}"),
        QStringLiteral(".st0{clip-path:url(#SVGID_2_);fill:#0091dc;}"),
        QStringLiteral("</style></head><body>"),
        QStringLiteral(
            R"(<div style="background: white; width: 100%; height: 60px; position: fixed;"></div>)"),
        QStringLiteral(
            R"(<div style="display: flex; flex-direction:row; justify-content: center; align-items: center;"><div>)"),
        QStringLiteral(
            R"(<div class="varko-logo"style="display: flex; flex-direction:row; justify-content: flex-end; margin-bottom: 52px; margin-top: 20px">)"),
        QStringLiteral("<a href=\"") + html(page.MakerWebAddress) +
            QStringLiteral("\" style=\"z-index: 1\">"),
    };
    for (const char *line : kBrandImage)
        lines << QString::fromLatin1(line);
    // Closes the logo's link and its division, then opens the row with the description and the
    // division that takes the form.
    lines
        << QStringLiteral("</a>") << QStringLiteral("</div>")
        << QStringLiteral(R"(<div style="display: flex;">)")
        << QStringLiteral(R"(<h2 style="width: 100%; margin-top:0px">)") + html(page.Description) +
               QStringLiteral("</h2>")
        << QStringLiteral(
               R"(<div style="display: flex; justify-content: flex-end; margin-bottom: 32px; width: 100%">)");
    return lines;
}

QStringList PageTail(const Page &page, const QStringList &inputs, const QStringList &rows)
{
    QStringList lines;
    // The flag only puts a blank between the equals sign and the quote, which HTML allows, so the
    // address is the same either way. With GET the browser builds the query from the inputs and
    // replaces a query already in the address, so parameters have to be inputs.
    lines << QStringLiteral("<form method=\"GET\" action=") +
                 (page.BlankBeforeFormAddress ? QStringLiteral(" \"") : QStringLiteral("\"")) +
                 html(page.FormAddress) + QStringLiteral("\">")
          << QStringLiteral(R"(<button id="addToBasket" type="submit" class="typo-icon">)")
          << QString::fromLatin1(kCartIcon)
          << QStringLiteral("<span>") + html(page.Title) + QStringLiteral("</span>")
          << QStringLiteral("</button>");
    // The inputs must stand between the form's opening and closing tags, since otherwise the
    // button would submit without the articles.
    lines << inputs;
    lines << QStringLiteral("<input name=\"vkacid\" value=\"") + html(page.AnalyticsId) +
                 QStringLiteral(" \" type=\"hidden\">")
          << QStringLiteral("</form>") << QStringLiteral(R"(</div></div><table border="0"><tbody>)")
          << QStringLiteral(R"(<tr class="table-header">)");
    // The captions form the table's first row, which the style for "tr:first-child" in PageHead
    // sets in bold.
    for (const QString &caption : page.HeaderCells)
        lines << cell(caption);
    lines << QStringLiteral("</tr>");
    lines << rows;
    // Two divisions were closed after the form, before the table began; the two closed here are
    // the outer ones from PageHead.
    lines << QStringLiteral("</tbody>") << QStringLiteral("</table>")
          << QStringLiteral("</div></div>") << QStringLiteral("</body>")
          << QStringLiteral("</html>");
    return lines;
}

QByteArray PageFile(const QStringList &lines)
{
    // The mark is written once, ahead of the first line, so a list without lines still gives a
    // file of these three bytes.
    QByteArray bytes("\xEF\xBB\xBF");
    for (const QString &line : lines)
        bytes += line.toUtf8() + "\r\n";
    return bytes;
}

// Sends the body unchanged, so it has to be finished JSON such as CpqBody returns, matching the
// content type set here. An error status comes back as a normal response, which the caller judges
// with CpqOutcome.
HttpResponse PostCartItems(const QString &url, const QByteArray &body, const QString &userAgent)
{
    HttpRequest request;
    request.method = "POST";
    request.url = url;
    request.headers = {
        {"User-Agent", userAgent.toUtf8()},
        {"Connection", "keep-alive"},
        {"Content-Type", "application/json"},
        {"CWA_STATELESS_CMDLN", "CPQConnect"},
    };
    request.body = body;
    return HttpClient::send(request);
}

// Only words the result and sends nothing. The count is taken from the caller as given and shown
// only on success, so it should be the number of items in the posted body.
Outcome CpqOutcome(int status, const QString &statusText, int count, const QString &cpqCaption,
                   const QString &userName)
{
    const QString user = userName.toUpper();
    Outcome outcome;
    // Only 201 counts, so even a 200 is reported as a failed transfer.
    outcome.Success = status == 201;
    if (outcome.Success) {
        outcome.Title =
            QStringLiteral("Transfer to ") + cpqCaption + QStringLiteral(" shopping cart finished");
        outcome.Text = QString::number(count) +
                       QStringLiteral(" position(s) successfully transferred to ") + cpqCaption +
                       QStringLiteral(" basket of ") + user;
    } else {
        outcome.Title =
            QStringLiteral("Transfer to ") + cpqCaption + QStringLiteral(" shopping cart failed");
        // Gives three lines: the API's base address, the status text followed by its number, such
        // as "Bad Request 400", and the user name in upper case.
        outcome.Text = ApiBaseUrl() + QStringLiteral("\r\n") + statusText + u' ' +
                       QString::number(status) + QStringLiteral("\r\nUser name: ") + user;
    }
    return outcome;
}

} // namespace OnlineBasket
