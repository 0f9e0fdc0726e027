#pragma once

#include "partslist/QuickAddRows.h"

#include <QString>

class IMaterialInfoClient;
class THashedStringList;
class TProductRowStore;
class TSearchRows;

// QuickAdd's look-ups answered from the result list's rows and the catalogue tables, the
// material information through its client and order ids through the order-id service. The
// two service calls block the calling thread: a window overrides them to run them off its
// own (the material information as its RequestMaterialInfo does, the order id through its
// service call).
class TResultListQuickAddLookup : public IQuickAddLookup
{
public:
    struct Tables
    {
        const THashedStringList *IdCodeStarts = nullptr;   // LBStartIDCode
        const THashedStringList *TwoLineIdCodes = nullptr; // ZweiZeiligerIDCode
        const THashedStringList *AccessoryLinks = nullptr; // AccDataLinkToAccArticleIDListPR
        const THashedStringList *AccessoryGroupIds = nullptr;
        const THashedStringList *AccessoryTexts = nullptr;
        int LanguageColumn = 1; // of the accessory texts, 1..26
    };
    struct Services
    {
        IMaterialInfoClient *MaterialInfo = nullptr;
        QString OrderIdUrl;
        QString ApiKey;
        bool *WebServicesFailed = nullptr; // the main window's flag; a flag of its own if null
    };

    // The search rows are brought up to the store's rows here.
    TResultListQuickAddLookup(const TProductRowStore &rows, TSearchRows &searchRows, Tables tables,
                              Services services);

    const TProductData *FindProductNode(const QString &text) override;
    const TProductData *FindNodeByTypeCode(QString &typeCode, bool normalised) override;
    const TProductData *FindProductByPartNo(const QString &partNo) override;
    bool IsIdCodeStart(const QString &start) override;
    bool HasTwoLineIdCode(const QString &partNo) override;
    QString RequestMaterialInfo(const QString &id1, const QString &id2, bool offline) override;
    bool WebServicesFailed() override { return *m_failed; }
    void SetWebServicesFailed() override { *m_failed = true; }
    TOrderItems GetOrderItems(const QString &orderId) override;
    TAccessoryGroup AccessoryGroup(const QString &linkId) override;
    QString AccessoryGroupText(const QString &groupId) override;

protected:
    const Services &services() const { return m_services; }

private:
    const TProductRowStore &m_rows;
    TSearchRows &m_searchRows;
    Tables m_tables;
    Services m_services;
    bool m_ownFailed = false;
    bool *m_failed;
};
