#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

class QIODevice;

// The embedded configurator's side that needs no window: which of the page's requests
// carries the result or the cancel, what the posted result says, and the copy into the
// caller's fixed buffers.

// "cfp/npc-csl/NpcCsl.do" below the web base (ending with "/").
QString BrowserConfiguratorUrl(const QString &webBase);
// The form body that opens the page: "callxml=" + the form-encoded call XML, as bytes.
QByteArray BrowserConfiguratorCallBody(const QString &callXml);

// The loop-back target the page posts its result to: the call XML's POST_URL.
QUrl PostTargetOfCallXml(const QString &callXml);

// Whether the host is this machine: "localhost" and names below it (any case), 127.0.0.0/8,
// ::1 and the unspecified addresses.
bool IsLoopbackHost(const QString &host);

enum class TCaptureDecision {
    PassThrough, // an ordinary request of the page
    Result,      // the result post: blocked, its body read
    Cancel,      // the page asks to close without a result: blocked
    Block,       // another request to this machine: blocked, nothing else happens
};

// A result only from a POST to exactly the target (scheme, host without case, port); a
// cancel only when the last path segment is "onloadclose.html" (it wins over a result);
// anything else for a loop-back host is blocked, but for the configurator's own server
// (scheme, host and port of `page`), which may be this machine. A query or fragment that
// merely names the target changes nothing.
TCaptureDecision ClassifyConfiguratorRequest(const QUrl &target, const QByteArray &method,
                                             const QUrl &url, const QUrl &page = QUrl());

// What the configurator confirmed.
struct TBrowserConfiguratorResult
{
    QString ProductId;
    QString Code1;
    QString Code2;
    bool ItemsAnswer = false; // read from the items form (/Items/Item_Varko)
};

// The result XML read: the PRODUCTID property of the parameters form with IDCODE1/IDCODE2,
// else the items form's MatNo with OrderCode_01 (Order_ID when that is empty) and
// OrderCode_02. A text that does not parse gives empty values.
TBrowserConfiguratorResult ReadBrowserConfiguratorResult(const QString &resultXml);

// The body of the result post as the window captured it: decoded (DecodePostedData), its XML
// taken out (ExtractPostedXml) and read.
TBrowserConfiguratorResult ReadPostedResult(const QByteArray &body);

// The whole stream from its start as UTF-8 text; raises Exception "A problem occured: The
// stream could not be read" when it cannot be read completely.
QString ReadStreamText(QIODevice &stream);

// The value with its NUL into a buffer of `size` code units, cut to size - 1 units when
// longer (never a surrogate half at the cut). Nothing for a buffer of no size.
void CopyToBuffer(const QString &value, char16_t *buffer, int size);

// The pending result of the window: what closing it returns.
class TConfiguratorCapture
{
public:
    enum class Pending { None = 0, Result = 1, Closed = 2 };

    // `page`: the configurator's address, whose server the page may always reach.
    TConfiguratorCapture(QUrl target, bool debugPanels, QUrl page = QUrl())
        : m_target(std::move(target)), m_page(std::move(page)), m_debugPanels(debugPanels)
    {
    }

    // A request of the page. With a result pending every request is stopped (Block);
    // otherwise the decision, and a result or cancel becomes pending.
    TCaptureDecision OnRequest(const QByteArray &method, const QUrl &url);
    // The body of the result request (the decoded posted text is kept).
    void SetResultBody(const QByteArray &body);
    // "Execute again": a later result is captured again.
    void ExecuteAgain();

    Pending pending() const { return m_pending; }
    const QString &ResultText() const { return m_resultText; }
    // The close timer closes the window only without the debug panels.
    bool ClosesByItself() const { return m_pending != Pending::None && !m_debugPanels; }
    // The modal result of a close: 1 with a result, else 2 (Cancel).
    int ModalResult() const { return m_pending == Pending::Result ? 1 : 2; }

private:
    QUrl m_target;
    QUrl m_page;
    bool m_debugPanels = false;
    Pending m_pending = Pending::None;
    QString m_resultText;
};
