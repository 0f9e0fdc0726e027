#pragma once

#include <QString>
#include <memory>

// The web configurator in the embedded browser, as the main window starts it: the entry
// opens the configurator page in a modal window and hands back what the user confirmed.

struct TBrowserConfiguratorCall
{
    bool ShowPanels = false;
    QString BaseUrl;
    QString ProductId;
    QString IdCode1;
    QString IdCode2;
    QString OrderId;
    QString Language;
    QString Country;
    QString RiZud; // sales organisation
    QString CallerId;
};

class IBrowserConfigurator
{
public:
    virtual ~IBrowserConfigurator() = default;
    // Returns 1 when the user confirmed a configuration; the buffers then hold the product
    // id and the two codes, each ended by a NUL within its size. Failures raise.
    virtual int Main(const TBrowserConfiguratorCall &call, char16_t *productId, int productIdSize,
                     char16_t *code1, int code1Size, char16_t *code2, int code2Size) = 0;
};

namespace BrowserConfigurator {
// The embedded browser configurator the program put in place at its start; without one a
// configurator that fails with a message.
std::shared_ptr<IBrowserConfigurator> Installed();
// Put another configurator in place of the build's (null gives it back).
void SetInstalled(std::shared_ptr<IBrowserConfigurator> configurator);
} // namespace BrowserConfigurator

// Runs the configurator with buffers of 32 code units for the product id and 16384 for each
// code. True when it returned 1, the outputs then copied from the buffers. An exception
// inside gives false and its message in ErrorText. Pending events are processed once at
// the end.
bool RunBrowserConfigurator(IBrowserConfigurator &configurator, bool ShowPanels,
                            const QString &BaseUrl, const QString &ProductId,
                            const QString &IdCode1, const QString &IdCode2, const QString &Language,
                            const QString &Country, const QString &RiZud, const QString &CallerId,
                            QString &OutProductId, QString &OutCode1, QString &OutCode2,
                            QString &ErrorText);
