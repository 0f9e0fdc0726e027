#pragma once

#include <QObject>
#include <QString>

class TMainForm;

// The delivery-date button of the article panel, with the customer's net price in front of
// the date for the internal price users.
class TDeliveryDateQuery : public QObject
{
public:
    explicit TDeliveryDateQuery(TMainForm &form);

    void ConnectComponents();
    // The text of the delivery-date button for an article; failures reach the caller.
    QString RequestDeliveryDate(const QString &quantity, const QString &partNo, const QString &id1,
                                const QString &id2, const QString &xLength, bool suppressPrice);
    QString RequestPrice(const QString &partNo, const QString &id1, const QString &id2,
                         const QString &quantity);
    void GetCustomerAndSalesOrg(QString &customerNo, QString &salesOrg) const;
    void BtnDeliveryDateClick();

private:
    TMainForm &m_form;
};
