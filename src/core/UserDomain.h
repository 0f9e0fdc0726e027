#pragma once

#include <QString>

// The domain the user logged on to: whether its users get the internal functions, and the
// key number of the customer files they read.
namespace UserDomain {

// Empty outside a domain.
QString Current();
bool IsInternal(const QString &domain);
// Without a domain (a desktop outside a Windows domain) the deployment names the domain
// whose files its users read.
int Key(const QString &domain);

} // namespace UserDomain
