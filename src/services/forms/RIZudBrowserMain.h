#pragma once

#include "services/BrowserConfigurator.h"

// The web configurator in the program's own browser window: the entry builds the call XML,
// shows the window modally and reads what the user confirmed into the caller's buffers.
class TWebBrowserConfigurator : public IBrowserConfigurator
{
public:
    int Main(const TBrowserConfiguratorCall &call, char16_t *productId, int productIdSize,
             char16_t *code1, int code1Size, char16_t *code2, int code2Size) override;
};
