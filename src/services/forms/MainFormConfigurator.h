#pragma once

#include <QString>
#include <memory>

class IBrowserConfigurator;

// The main window's state of the configurator calls.
struct TConfiguratorCallState
{
    // The last offline call XML, indented: every offline call builds on it, so what the
    // offline builder does not set carries over. Empty at start, never saved.
    QString FOfflineCallXml;
    // The web configurator in the embedded browser (tests put a stand-in in place).
    std::shared_ptr<IBrowserConfigurator> FBrowserConfigurator;
    // The customer's additional products are protected: the local CAD start and the basket
    // skip their rows. Set by the reader of the additional-products files.
    bool FAddProductsProtected = false;
};
