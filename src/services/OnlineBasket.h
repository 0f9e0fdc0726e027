#pragma once

#include "platform/Exceptions.h"
#include "services/HttpClient.h"

#include <QByteArray>
#include <QJsonArray>
#include <QString>
#include <QStringList>

// The transfer of articles to the maker's online basket: to the web shop through a local
// page whose form the user submits, or to the configure-price-quote system's cart-items API
// as JSON. A transfer is a header, one line per article and a footer (TMainForm's
// Add2BasketHTML* operations); this unit holds what they build.
namespace OnlineBasket {

enum class Target {
    Shop, // the page Export.html with the add-to-basket form
    Cpq,  // the cart-items API
};

// Deployment values: the cart-items API (its base is shown in failure messages), the China
// shop's add-to-basket form and the maker's main web address (the page's logo link).
QString ApiBaseUrl(); // ".../cpp/camosWebAPIService"
QString CartItemsUrl();
QString ChinaShopFormUrl();
QString MakerWebAddress();

// JSON string escaping for texts of the basket: '"', '\' and '/' get a backslash, backspace,
// tab, line feed, form feed and carriage return their short escapes, every other character
// below a blank or above '~' "\u" and four upper-case hexadecimal digits of its UTF-16 unit.
QString EscapeString(const QString &text);

// The quantity rounded up to whole packs: the smallest multiple of the pack size not below
// it, when both are whole numbers and the pack size is positive; otherwise unchanged.
QString RoundToPackSize(const QString &quantity, const QString &packSize);

// One article of a transfer, as the header's caller hands it over.
struct Line
{
    int LineNo = 0;
    QString MaterialNo;
    QString Quantity;
    QString TypeCode;
    QString Description;
    QString ID1;
    QString ID2;
    QString PackSize;
    QString XStroke;
    bool IsLast = false;
};

// An article the cart-items API cannot take: nothing of the transfer is sent.
class EBasketInputError : public Exception
{
public:
    using Exception::Exception;
};

// The articles of one transfer, from its header to its footer.
class Buffers
{
public:
    Buffers(Target target, const QString &description);

    Target target() const { return m_target; }
    const QString &description() const { return m_description; }

    // Adds the article (rounded to its pack size when asked). For the cart-items API the
    // quantity and the X length (empty: 0) must be numbers, else EBasketInputError and the
    // article is not added.
    void AddLine(Line line, bool roundToPackSize);

    // The cart-items body: the user in upper case, the source, the description and the items.
    QByteArray CpqBody(const QString &userName) const;
    int itemCount() const { return static_cast<int>(m_items.size()); }

    // The page's table rows and hidden form inputs, one line each.
    const QStringList &rows() const { return m_rows; }
    const QStringList &inputs() const { return m_inputs; }

private:
    Target m_target;
    QString m_description;
    QJsonArray m_items;
    QStringList m_rows;
    QStringList m_inputs;
};

// What the page shows around the articles.
struct Page
{
    QString Title; // the "add to basket" text of the language
    QString Description;
    QString MakerWebAddress;
    QString FormAddress;                 // the add-to-basket address the form sends to
    bool BlankBeforeFormAddress = false; // the China shop's form line
    QString AnalyticsId;
    QStringList HeaderCells; // the captions of the table's seven columns
};

// The page from its first line to the division that holds the form.
QStringList PageHead(const Page &page);
// The rest of the page: the form with the inputs, the table with the rows.
QStringList PageTail(const Page &page, const QStringList &inputs, const QStringList &rows);
// The page's file: UTF-8 with a byte-order mark, every line ended by CR LF.
QByteArray PageFile(const QStringList &lines);

// Posts the body to the cart-items address with the API's own headers (no "Authorization")
// and returns whatever status came back; no answer at all raises EHttpTransportException.
HttpResponse PostCartItems(const QString &url, const QByteArray &body, const QString &userAgent);

// The message boxes of the cart-items answer: 201 is success, anything else failure.
struct Outcome
{
    bool Success = false;
    QString Title;
    QString Text;
};
Outcome CpqOutcome(int status, const QString &statusText, int count, const QString &cpqCaption,
                   const QString &userName);

} // namespace OnlineBasket
