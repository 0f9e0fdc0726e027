/*
 * Composes the address of each gateway service from one configured base and a fixed path. onBase
 * joins the two and asks ApiBaseUrl anew at each call; only the price address needs a further
 * step, PricingUrl, for its customer part.
 */
#include "services/ServiceEndpoints.h"

#include "core/Deployment.h"
#include "services/Pricing.h"

namespace {

QString onBase(const QString &path)
{
    return ServiceEndpoints::ApiBaseUrl() + path;
}

} // namespace

QString ServiceEndpoints::ApiBaseUrl()
{
    QString base = Deployment::value(QStringLiteral("ApiBaseUrl"),
                                     QStringLiteral("https://api.example.invalid"))
                       .trimmed();
    // The paths begin with "/", so the base must end without one. The loop takes off several,
    // "gateway//" giving "gateway", and stops at an empty text.
    while (base.endsWith(u'/'))
        base.chop(1);
    return base;
}

QString ServiceEndpoints::ApiKey()
{
    // The key is not trimmed here, unlike the base address.
    return Deployment::value(QStringLiteral("ApiKey"), QString());
}

QString ServiceEndpoints::ProductDataUrl()
{
    return onBase(QStringLiteral("/apps/pim-data-hub/graphql"));
}

QString ServiceEndpoints::NetPricesBaseUrl()
{
    return onBase(QStringLiteral("/sales/prices/v2/products"));
}

QString ServiceEndpoints::NetPricesUrl(const QString &customerNo, const QString &salesOrg)
{
    return PricingUrl(NetPricesBaseUrl(), customerNo, salesOrg);
}

QString ServiceEndpoints::DeliveryDateUrl()
{
    return onBase(QStringLiteral("/sales/sales-document/v1/order_simulate"));
}

QString ServiceEndpoints::OrderIdUrl()
{
    return onBase(QStringLiteral("/products/config/orderid/v2/XML4OID"));
}

QString ServiceEndpoints::MaterialInfoUrl()
{
    return onBase(QStringLiteral("/products/config/mis/v1/materialinfo"));
}

QString ServiceEndpoints::ConfigCheckUrl()
{
    return onBase(QStringLiteral("/products/config/cps/v1/CheckConsistency"));
}

QString ServiceEndpoints::ConfigDatasheetUrl()
{
    return onBase(QStringLiteral("/products/config/cps/v1/CreateDatasheet"));
}

QString ServiceEndpoints::ConfigOverviewUrl()
{
    return onBase(QStringLiteral("/products/config/cps/v1/CreateOverview"));
}
