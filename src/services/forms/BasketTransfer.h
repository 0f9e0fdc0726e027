#pragma once

#include "services/OnlineBasket.h"

#include <QObject>
#include <QStringList>
#include <optional>

class TMainForm;

// The transfer of articles to the online basket, the shop's page or the configurator basket:
// the header once, a line per article, the footer once, and what they keep between them.
class TBasketTransfer : public QObject
{
public:
    explicit TBasketTransfer(TMainForm &form);

    // The add-to-basket buttons of the article panel and of the selection.
    void ConnectComponents();

    // A transfer to the online basket: the header once, a line per article, the footer once.
    bool Add2BasketHTMLPrepareHeader(const QString &description);
    void Add2BasketHTMLAddLine(int lineNo, const QString &materialNo, const QString &quantity,
                               const QString &typeCode, const QString &description,
                               const QString &id1, const QString &id2, const QString &packSize,
                               const QString &xStroke, bool isLast);
    void Add2BasketHTMLPrepareFooterAndSave(int count);
    // The shown article, or the selected result rows.
    void BtnAdd2BasketClick();

    // The articles of the running transfer (the page's form inputs and table rows, or the
    // request's items); nothing outside a transfer.
    std::optional<OnlineBasket::Buffers> FBasketBuffers;
    // The shop's add-to-basket base: the web base and "ols".
    QString FBasketBase;
    // Quantities rounded up to whole packs; only the parts list's transfer sets it.
    bool FRoundToPackSize = false;
    // The lines of the last page, request body or list file that a transfer or an export
    // wrote; the transfer clears it after a successful transfer to the configurator basket
    // and keeps it after a failed one.
    QStringList HTMLMemo;

private:
    OnlineBasket::Page BasketPage(const QString &description) const;

    TMainForm &m_form;
};
