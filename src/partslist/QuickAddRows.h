#pragma once

#include "core/AccessoryGroups.h"
#include "core/ProductData.h"
#include "core/Records.h"
#include "core/SearchKeyTable.h"
#include "partslist/HandOver.h"
#include "partslist/PartsListRow.h"
#include "partslist/QuickAddLines.h"
#include "partslist/RowRun.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

class TPartsListModel;

// QuickAdd's resolution of a pasted line into an article and the rows it makes: the line's
// own row, its accessories, or a grey row when nothing matched.

// An order id as the order-id service resolves it.
struct TOrderItems
{
    QString OrderCode1;
    QString OrderCode2;
    QString HubId;
    QString MatNo;
};

// What QuickAdd asks of the main window's result list, its tables and the services.
class IQuickAddLookup
{
public:
    virtual ~IQuickAddLookup() = default;

    // The result-list row of a part number (a whole number) or type code, group and child
    // rows passed over; null when none.
    virtual const TProductData *FindProductNode(const QString &text) = 0;
    // The row of a type code compared without separators (normalised) or of an X-length
    // template; on a hit the text becomes the row's (completed) type code.
    virtual const TProductData *FindNodeByTypeCode(QString &typeCode, bool normalised) = 0;
    // The first result-list row of exactly this part number; null when none.
    virtual const TProductData *FindProductByPartNo(const QString &partNo) = 0;
    // Whether ident codes begin with these two characters (LBStartIDCode).
    virtual bool IsIdCodeStart(const QString &start) = 0;
    // Whether the article's ident code has two lines (ZweiZeiligerIDCode).
    virtual bool HasTwoLineIdCode(const QString &partNo) = 0;
    // The material-information answer for the ident codes, a text holding "ERROR" when the
    // request failed.
    virtual QString RequestMaterialInfo(const QString &id1, const QString &id2, bool offline) = 0;
    // Whether an order-id call has failed before in this run of the program, and marking it.
    virtual bool WebServicesFailed() = 0;
    virtual void SetWebServicesFailed() = 0;
    // The order id resolved by the order-id service; raises when the call fails.
    virtual TOrderItems GetOrderItems(const QString &orderId) = 0;
    // The accessory group of one link id of an article; raises for an id that is no number or
    // lies outside the link table.
    virtual TAccessoryGroup AccessoryGroup(const QString &linkId) = 0;
    // The caption of an accessory group in the user's language.
    virtual QString AccessoryGroupText(const QString &groupId) = 0;
};

// What the rows read of the dialog and the main window when the run starts.
struct TQuickAddOptions
{
    TQuickAddLayout Layout;
    bool Offline = false;        // the main window's offline mode
    bool AddRecommended = false; // AddRecomAcc
    bool AddAll = false;         // AddAllAcc
    QString AccessoriesWord;     // program text 19
    QString DeliveryDate;        // the caption of the delivery-date button
    std::array<bool, 10> InfoLoaded{};
    bool SearchKeyPanelVisible = false;
    bool ShowFastType = false;
    const TSearchKeyTable *SearchKeys = nullptr;
    std::uint32_t CustNoLegendColor = 0x00FFFFFF;
    TRowColors Colors;
};

namespace QuickAdd {

// A line after the look-ups: the article found (null: none) and the codes, part number,
// customer part number and remark as the look-ups left them.
struct TResolved
{
    TLine Line;
    QString Remark; // the order id of an order-id line
    const TProductData *Article = nullptr;
};

// The look-ups of a read line, in order, each only while nothing is found: the part number;
// the customer part number's search key; ID1 as part number or type code, without
// separators, as an X-length template; the material information of ident codes; the order
// id. A failing order-id call marks the web services failed and leaves the line unresolved;
// a call the user gave up (ECallAbandoned) goes to the caller.
TResolved Resolve(const TLine &line, const TQuickAddOptions &options, IQuickAddLookup &lookup);

// The rows a resolved line makes, numbered from listCount + 1: the article's row and, when
// asked, its accessories; a grey row when nothing was found.
std::vector<TPartsListRow> RowsOf(const TResolved &resolved, const TQuickAddOptions &options,
                                  IQuickAddLookup &lookup, int listCount);

} // namespace QuickAdd

// One QuickAdd run over the memo's lines, one line per step, so that the window processes
// its events and honours its cancel button between two lines.
class TQuickAddRun
{
public:
    TQuickAddRun(QStringList lines, TQuickAddOptions options, IQuickAddLookup &lookup);

    // The number of lines, taken at the start.
    int LineCount() const { return static_cast<int>(m_lines.size()); }
    // Passes over empty lines; true while a line is left.
    bool HasNext();
    // The 1-based number of the line the next step reads.
    int NextLineNo() const { return m_next + 1; }
    // Reads the next line and returns its rows, numbered as appended to a list of listCount
    // rows.
    std::vector<TPartsListRow> Step(int listCount);

    // The whole run into the list: for each line the cancel flag is read (set: the run ends),
    // the events processed and the counter shown, then its rows are appended. Rows added
    // before a cancel stay.
    void Run(TPartsListModel &list, const TRunHooks &hooks);

private:
    QStringList m_lines;
    TQuickAddOptions m_options;
    IQuickAddLookup &m_lookup;
    int m_next = 0;
};
