#pragma once

#include "core/ProductData.h"
#include "core/SearchPasses.h"
#include "core/SearchRequests.h"

#include <QString>
#include <memory>

class IMaterialInfoClient;
class QEvent;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QObject;
class TMainForm;
class TProductNode;

// The search of the main window: the keys of the ID fields and the X-length field, the
// product-key, order-id, catalogue and ident-code steps, the row selection, and the look-ups
// by part number the rest of the program calls. Which row an entry finds is decided by
// SearchPasses; this class selects it and fills the fields. The fields themselves are the
// window's EditID1, EditID2 and Edit_X.
class TSearchSection
{
public:
    explicit TSearchSection(TMainForm &form);

    // The fields' input check and event filter, and the X length's range beside its field.
    void CreateComponents();
    // The fields outlive this part of the window and still send events while it goes.
    void RemoveSearchFieldEvents();
    // The ID fields emptied and in black at a click on a row; the search fields count as
    // touched from then on.
    void ResetSearchFields();

    // Key handlers of the ID fields (both) and of the X-length field; the key-down handlers
    // return true when they used the key.
    void EditID1KeyUp(QKeyEvent *event);
    bool EditIDKeyDown(QLineEdit *field, QKeyEvent *event);
    void EditID1DblClick(QLineEdit *field);
    bool Edit_XKeyPress(QKeyEvent *event);
    void Edit_XKeyUp(QKeyEvent *event);

    // The whole search for the ID fields' content; typed: from a key in a search field.
    void SearchFromInput(bool typed);
    // Selects the row of a part number or type code; true when one was found. Typed
    // (showDetails false): filters reset, prefixes count, the caller shows the article.
    // Hand-over (showDetails true): exact matches only, codes written to the fields, the
    // article shown. keepInput leaves the ID fields as they are.
    bool SearchProduct(const QString &text, bool showDetails, bool keepInput = false);
    // The same with the row already found for the text (null: found here).
    bool SearchProduct(const QString &text, bool showDetails, bool keepInput,
                       const TSearchResult *found);
    bool SearchByIDCode(const QString &text);
    void RequestMaterialInfo(const QString &material, const QString &orderCode1,
                             const QString &orderCode2, bool offline, QString &xml);
    TProductNode *FindProductNode(const QString &text);
    // On success the type code becomes the row's own (completed) type code.
    TProductNode *FindNodeByTypeCode(QString &typeCode, bool normalised);
    bool SelectProductNode(TProductNode *node);
    void CheckForXLengthMinMax(const QString &partNo);
    // The search's view of the result rows, brought up to date with them.
    const TSearchRows &SearchRows();
    // EditID2's text while it is shown, else empty.
    QString GetEditID2IfVisible(const QString &Separator) const;

    // --- look-ups the rest of the program calls (SearchSectionLookups.cpp) -----------------
    PProductData FindProductByPartNo(const QString &partNo) const;
    TProductNode *FindProductNodeByPartNo(const QString &partNo) const;
    QString GetPartNoColumnText(const TProductData &row) const;
    QString ResolveCustomerPartNo(const QString &text) const;
    QString LookupAddInfo(const QString &partNo, int slot);
    void SelectRowsByPartNo(const QString &partNo);
    TProductNode *FocusedProductNode() const;

    bool FOrderIdPending = false;
    TSearchRequests FSearchRequests;
    int FShownRowCount = 0;
    // The material-information look-up; none configured answers "ERROR".
    std::shared_ptr<IMaterialInfoClient> FMaterialInfoClient;
    // The X length's allowed range, beside its field.
    QLabel *LabelX2 = nullptr;

private:
    bool SearchFieldEvent(QObject *watched, QEvent *event);
    bool ResolveProductKey(const QString &key);
    void ShowProductKeyNotFound(const QString &key);
    TSearchOptions SearchOptions(bool showDetails, bool keepInput) const;

    TSearchRows FSearchRows;
    // The fields' event filter, owned by the window.
    QObject *FFieldEvents = nullptr;
    TMainForm &m_form;
};
