#include "services/BrowserConfigurator.h"

#include "platform/Exceptions.h"

#include <QCoreApplication>
#include <vector>

namespace {

class TNoBrowserConfigurator : public IBrowserConfigurator
{
public:
    int Main(const TBrowserConfiguratorCall &, char16_t *, int, char16_t *, int, char16_t *,
             int) override
    {
        throw Exception(QStringLiteral("The embedded browser is not available"));
    }
};

// Returned by reference so that the getter and the setter below work on the same pointer.
std::shared_ptr<IBrowserConfigurator> &installed()
{
    static std::shared_ptr<IBrowserConfigurator> configurator;
    return configurator;
}

// The buffer's text up to its terminator, never past its end.
QString fromBuffer(const std::vector<char16_t> &buffer)
{
    qsizetype length = 0;
    while (length < static_cast<qsizetype>(buffer.size()) && buffer[length] != 0)
        ++length;
    return QString::fromUtf16(buffer.data(), length);
}

} // namespace

std::shared_ptr<IBrowserConfigurator> BrowserConfigurator::Installed()
{
    // Checked on every call, so the fallback also returns after SetInstalled(nullptr), and callers
    // never get null.
    if (!installed())
        installed() = std::make_shared<TNoBrowserConfigurator>();
    return installed();
}

void BrowserConfigurator::SetInstalled(std::shared_ptr<IBrowserConfigurator> configurator)
{
    installed() = std::move(configurator);
}

bool RunBrowserConfigurator(IBrowserConfigurator &configurator, bool ShowPanels,
                            const QString &BaseUrl, const QString &ProductId,
                            const QString &IdCode1, const QString &IdCode2, const QString &Language,
                            const QString &Country, const QString &RiZud, const QString &CallerId,
                            QString &OutProductId, QString &OutCode1, QString &OutCode2,
                            QString &ErrorText)
{
    ErrorText.clear();
    std::vector<char16_t> productId(32, 0);
    std::vector<char16_t> code1(16384, 0);
    std::vector<char16_t> code2(16384, 0);
    bool confirmed = false;
    try {
        // The fields are filled by position, so their order must match the struct; the empty sixth
        // one is OrderId.
        const TBrowserConfiguratorCall call{ShowPanels, BaseUrl,  ProductId, IdCode1, IdCode2,
                                            QString(),  Language, Country,   RiZud,   CallerId};
        // With any other return value the three outputs keep what the caller had in them and
        // ErrorText stays empty.
        if (configurator.Main(call, productId.data(), static_cast<int>(productId.size()),
                              code1.data(), static_cast<int>(code1.size()), code2.data(),
                              static_cast<int>(code2.size())) == 1) {
            OutProductId = fromBuffer(productId);
            OutCode1 = fromBuffer(code1);
            OutCode2 = fromBuffer(code2);
            confirmed = true;
        }
    } catch (const Exception &e) {
        ErrorText = e.Message();
    } catch (const std::exception &e) {
        ErrorText = QString::fromUtf8(e.what());
    }
    // Handlers of queued events can run here, before the caller sees the result.
    QCoreApplication::processEvents();
    return confirmed;
}
