/*
 * Takes the logon domain from the environment, compares a domain case-sensitively with the
 * deployment's internal one, and gets its key number, using a configured domain when the given one
 * is empty.
 */
#include "core/UserDomain.h"

#include "core/CipherKeys.h"
#include "core/Deployment.h"
#include "platform/SystemInfo.h"

QString UserDomain::Current()
{
    return SystemInfo::EnvironmentVariable("USERDOMAIN");
}

bool UserDomain::IsInternal(const QString &domain)
{
    return domain == Deployment::value(QStringLiteral("InternalDomain"), QStringLiteral("VARKO"));
}

int UserDomain::Key(const QString &domain)
{
    return CipherKeys::DomainKey(
        domain.isEmpty() ? Deployment::value(QStringLiteral("UserDomain"), QString()) : domain);
}
