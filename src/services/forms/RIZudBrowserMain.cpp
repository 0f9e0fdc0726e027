/*
 * Runs the web configurator in a modal browser window and hands its answer back through the
 * caller's text buffers. The call's data becomes a URL and a call XML, the window runs until it is
 * closed, and the posted text is then parsed.
 */
#include "services/forms/RIZudBrowserMain.h"

#include "platform/Exceptions.h"
#include "services/BrowserConfiguratorResult.h"
#include "services/RIZudBrowserUtils.h"
#include "services/forms/RIZudBrowserMainF.h"

#include <memory>

int TWebBrowserConfigurator::Main(const TBrowserConfiguratorCall &call, char16_t *productId,
                                  int productIdSize, char16_t *code1, int code1Size,
                                  char16_t *code2, int code2Size)
{
    const QString url = BrowserConfiguratorUrl(call.BaseUrl);
    // The order id is never sent.
    const QString callXml =
        BuildBrowserCallXml(call.ProductId, call.IdCode1, call.IdCode2, QString(), call.Language,
                            call.Country, call.RiZud, call.CallerId);

    int modalResult = 0;
    QString resultText;
    {
        // The block destroys the browser window before its answer is parsed; the result code and
        // text are therefore copied out first.
        const auto window = std::make_unique<TRIZudBrowser_MainFForm_Edge>();
        window->InitConfigurator(call.ShowPanels, url, callXml);
        modalResult = window->exec();
        // Thrown before any copying, so the caller's buffers stay untouched in this case.
        if (window->BodyUnreadable())
            throw Exception(QStringLiteral("A problem occured: The stream could not be read"));
        resultText = window->ResultText();
    }

    // Any modal result but 1 counts as cancelled: the posted text is ignored, an empty result is
    // copied and 0 is returned.
    const bool confirmed = modalResult == 1;
    const TBrowserConfiguratorResult result =
        confirmed ? ReadBrowserConfiguratorResult(ExtractPostedXml(resultText))
                  : TBrowserConfiguratorResult{};
    CopyToBuffer(result.ProductId, productId, productIdSize);
    CopyToBuffer(result.Code1, code1, code1Size);
    CopyToBuffer(result.Code2, code2, code2Size);
    return confirmed ? 1 : 0;
}
