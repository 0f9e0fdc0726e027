/*
 * Hosts an external configuration component and turns its JSON results into return values or
 * exceptions. The calls need an order: a context is created first, a starter is made from it, and
 * that starter is handed to the four operations. An operation passes through callComponent, which
 * makes the call and has ReadOfflineConfiguratorResult split the answer into status, items and
 * message; a switch on the status then picks the outcome. The statuses mean different things per
 * operation, so one that is normal in one switch may raise in another.
 */
#include "services/CppOffline.h"

#include "platform/FpuExceptions.h"
#include "platform/SystemInfo.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

// Empty until CreateOfflineConfiguratorContext succeeds and again after a release;
// CreateOfflineConfigStarter tests it before use.
TActivationContextHandle OfflineConfiguratorContext;

namespace {

// Internal signal for a malformed result. It is thrown and caught within
// ReadOfflineConfiguratorResult, so the different kinds of bad input end in one exception that
// quotes the text.
struct BadResult
{
};

// Hands back the reference it was given, so a type check and the conversion fit in one expression.
// The value passed in must outlive the use of the result.
const QJsonValue &require(const QJsonValue &value, bool fits)
{
    if (!fits)
        throw BadResult{};
    return value;
}

IOfflineConfigStarter &component(const std::shared_ptr<IOfflineConfigStarter> &instance)
{
    if (!instance)
        throw Exception(QStringLiteral("CppOffline not initialized"));
    return *instance;
}

// The component's result, read under the guard's mask.
template <class Call>
void callComponent(const std::shared_ptr<IOfflineConfigStarter> &instance, Call call, int &status,
                   QString &itemsXml, QString &message)
{
    // Checked before the guard is set up, so a null starter raises without the floating-point mask
    // having been touched.
    IOfflineConfigStarter &starter = component(instance);
    QString result;
    {
        // The inner block ends the guard as soon as the component returns or throws, so the JSON
        // is parsed with the caller's own mask back in force.
        const TFpuExceptionGuard guard;
        result = call(starter);
    }
    ReadOfflineConfiguratorResult(result, status, itemsXml, message);
}

// Being [[noreturn]], this and raiseError may end a case without break: control cannot fall from
// case 2 into the default.
[[noreturn]] void raiseStatus(int status)
{
    throw ECppOfflineException(QStringLiteral("Unexpected status during configuration: ") +
                               QString::number(status));
}

[[noreturn]] void raiseError(const QString &message)
{
    throw ECppOfflineException(QStringLiteral("Unexpected error during configuration: ") + message);
}

} // namespace

void CreateOfflineConfiguratorContext(const QString &folder, const QString &manifestPath)
{
    const QString base = folder.isEmpty() ? SystemInfo::ProgramFolder() : folder;
    const QString assemblyFolder =
        QDir(base).filePath(QStringLiteral("OfflineConfigurationStarter"));
    // An explicit manifest path replaces only the manifest; the assembly folder passed to the
    // context is still derived from the folder argument.
    const QString manifest =
        !manifestPath.isEmpty()
            ? manifestPath
            : QDir(assemblyFolder)
                  .filePath(QStringLiteral("Varko.OfflineConfigStarter.x86.manifest"));
    // Dropped before the new one is made: if CreateActivationContext throws, the handle stays
    // empty instead of still pointing to the previous context.
    OfflineConfiguratorContext.reset();
    OfflineConfiguratorContext = CreateActivationContext(manifest, assemblyFolder);
}

std::shared_ptr<IOfflineConfigStarter> CreateOfflineConfigStarter()
{
    if (!OfflineConfiguratorContext)
        throw Exception(QStringLiteral("CppOffline not initialized"));
    // Masked for good: the component's own code runs later on this thread too.
    MaskFpuExceptions(FpuException::All);
    // Must come after the lasting mask above. The guard puts back the mask it found, which by then
    // is fully masked; in the reverse order its end would undo the masking.
    const TFpuExceptionGuard guard;
    return OfflineComponents::CreateConfigStarter(*OfflineConfiguratorContext);
}

void ReleaseOfflineConfiguratorContext()
{
    OfflineConfiguratorContext.reset();
}

bool OfflineConfigure(const std::shared_ptr<IOfflineConfigStarter> &instance,
                      const QString &CallXml, QString &ItemsXml)
{
    int status = 0;
    // The component gets ItemsXml as input while its answer lands in this separate string, so a
    // cancelled or failed call leaves the caller's text alone.
    QString items, message;
    callComponent(
        instance, [&](IOfflineConfigStarter &c) { return c.Configure(CallXml, ItemsXml); }, status,
        items, message);
    switch (status) {
    case 0:
        ItemsXml = items;
        return true;
    case 1:
        return false;
    case 2:
        raiseError(message);
    default:
        raiseStatus(status);
    }
}

bool OfflineCheckConfiguration(const std::shared_ptr<IOfflineConfigStarter> &instance,
                               const QString &CallXml, QString &ItemsXml, bool OptionA,
                               bool OptionB, bool OptionC)
{
    int status = 0;
    QString items, message;
    callComponent(
        instance,
        [&](IOfflineConfigStarter &c) {
            return c.Check(CallXml, ItemsXml, OptionA, OptionB, OptionC, 0);
        },
        status, items, message);
    // Status 1 has no case here, unlike in OfflineConfigure, so it raises "Unexpected status
    // during configuration: 1".
    switch (status) {
    case 0:
    case 3:
        // An invalid configuration also hands back its items, so the caller must look at the
        // return value and not at whether ItemsXml changed.
        ItemsXml = items;
        return status == 0;
    case 2:
        raiseError(message);
    default:
        raiseStatus(status);
    }
}

void OfflineCreateOverview(const std::shared_ptr<IOfflineConfigStarter> &instance,
                           const QString &CallXml, const QString &Second, const QString &FileName)
{
    int status = 0;
    // The items are filled because callComponent delivers them, then dropped: the outcome of this
    // operation is the file.
    QString items, message;
    callComponent(
        instance,
        [&](IOfflineConfigStarter &c) { return c.CreateOverview(CallXml, Second, FileName); },
        status, items, message);
    switch (status) {
    case 0:
        return;
    case 2:
        raiseError(message);
    // In OfflineCheckConfiguration status 3 is an ordinary false; here nothing can be produced
    // from an invalid configuration, so it raises with the component's message.
    case 3:
        throw ECppOfflineException(QStringLiteral("Invalid configuration: ") + message);
    case 5:
        // The component's own wording, which its users know.
        throw ECppOfflineException(QStringLiteral("Functon/data not available: ") + message);
    case 6:
        throw ECppOfflineException(QStringLiteral("Cannot create file: ") + message);
    default:
        raiseStatus(status);
    }
}

void OfflineCreateDatasheet(const std::shared_ptr<IOfflineConfigStarter> &instance,
                            const QString &CallXml, const QString &Second, const QString &FileName)
{
    int status = 0;
    QString items, message;
    callComponent(
        instance,
        [&](IOfflineConfigStarter &c) { return c.CreateDatasheet(CallXml, Second, FileName); },
        status, items, message);
    // Statuses 3 and 5 have no wording of their own here and raise by number, without the
    // component's message.
    switch (status) {
    case 0:
        return;
    case 2:
        raiseError(message);
    case 6:
        throw ECppOfflineException(QStringLiteral("Cannot create file: ") + message);
    default:
        raiseStatus(status);
    }
}

void ReadOfflineConfiguratorResult(const QString &Json, int &Status, QString &ItemsXml,
                                   QString &Message)
{
    try {
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(Json.toUtf8(), &error);
        if (error.error != QJsonParseError::NoError || !doc.isObject())
            throw BadResult{};
        const QJsonObject root = doc.object();

        const QJsonValue status = root.value(QStringLiteral("status"));
        // A status sent as text, such as "0", is refused. The range is tested before the cast
        // because converting a double outside int's range is undefined behaviour. So 3000000000
        // fails on the range, 2.5 fails because it casts to 2, and 2.0 passes as 2.
        const double number = require(status, status.isDouble()).toDouble();
        // A whole number in the integer range; anything else is not a status.
        if (!(number >= -2147483648.0 && number <= 2147483647.0) ||
            number != static_cast<double>(static_cast<int>(number)))
            throw BadResult{};
        // The status is the one member every result has; the others may be left out.
        const QJsonValue message = root.value(QStringLiteral("message"));
        // Only a left-out message reads as empty; JSON null is refused here, while for itemsXml
        // below null is accepted.
        const QString messageText =
            message.isUndefined() ? QString() : require(message, message.isString()).toString();
        const QJsonValue items = root.value(QStringLiteral("itemsXml"));
        const QString itemsText = items.isNull() || items.isUndefined()
                                      ? QString()
                                      : require(items, items.isString()).toString();
        const QJsonValue errors = root.value(QStringLiteral("errors"));
        QString errorLines;
        // An empty array adds nothing to the message, but null or an entry that is not a string
        // makes the whole result unreadable.
        if (!errors.isUndefined()) {
            for (const QJsonValue &entry : require(errors, errors.isArray()).toArray())
                errorLines += require(entry, entry.isString()).toString() + QStringLiteral("\r\n");
        }

        // The outputs are set after the last check, so a result that raises leaves the caller's
        // three variables as they were.
        Status = static_cast<int>(number);
        ItemsXml = itemsText;
        // The message "Failed" with the errors "A" and "B" becomes "Failed", CR LF, "Errors: A",
        // CR LF, "B", CR LF.
        Message = errorLines.isEmpty() ? messageText
                                       : messageText + QStringLiteral("\r\nErrors: ") + errorLines;
    } catch (const BadResult &) {
        throw ECppOfflineException(QStringLiteral("Error processing configuration result: ") +
                                   Json);
    }
}
