#pragma once

#include "platform/forms/EmbeddedBrowser.h"

#include <QTimer>
#include <algorithm>
#include <functional>
#include <vector>

// The embedded browser as its windows see it, without a web engine: it records where it was
// sent and plays the page's requests through the window's filter. While a FakeBrowsers
// object lives, every browser the windows make is one of these.
class TFakeBrowser : public TEmbeddedBrowser
{
public:
    struct Navigation
    {
        QByteArray method;
        QUrl url;
        QByteArray body;
        QByteArray contentType;
    };

    TFakeBrowser(QWidget *parent, const TBrowserOptions &o) : TEmbeddedBrowser(parent), options(o)
    {
        made().push_back(this);
        QTimer::singleShot(0, this, [this] {
            ready = true;
            emit Created();
        });
    }
    ~TFakeBrowser() override { std::erase(made(), this); }

    void SetRequestFilter(RequestFilter f) override { filter = std::move(f); }
    bool Ready() const override { return ready; }
    void Navigate(const QUrl &url) override { navigations.push_back({"GET", url, {}, {}}); }
    void NavigatePost(const QUrl &url, const QByteArray &body,
                      const QByteArray &contentType) override
    {
        navigations.push_back({"POST", url, body, contentType});
        if (page)
            QTimer::singleShot(0, this, [this] { page(*this); });
    }
    void Stop() override { ++stops; }

    // A request of the page, as the window answers it.
    TRequestAnswer request(const QByteArray &method, const QString &url)
    {
        return filter ? filter(method, QUrl(url)) : TRequestAnswer::Proceed;
    }
    // The page posts a form there; a captured post's body arrives a moment later, as the
    // engine's does.
    TRequestAnswer post(const QString &url, const QByteArray &body)
    {
        const TRequestAnswer answer = request("POST", url);
        if (answer == TRequestAnswer::Capture)
            QTimer::singleShot(0, this, [this, body] { emit Captured(body); });
        return answer;
    }
    void failCapture() { emit CaptureFailed(); }

    static std::vector<TFakeBrowser *> &made()
    {
        static std::vector<TFakeBrowser *> browsers;
        return browsers;
    }
    static TFakeBrowser *last() { return made().empty() ? nullptr : made().back(); }
    // What every page does once it was opened with a POST.
    static inline std::function<void(TFakeBrowser &)> page;

    TBrowserOptions options;
    RequestFilter filter;
    std::vector<Navigation> navigations;
    int stops = 0;
    bool ready = false;
};

struct FakeBrowsers
{
    FakeBrowsers()
    {
        EmbeddedBrowser::SetMaker([](QWidget *parent, const TBrowserOptions &options) {
            return new TFakeBrowser(parent, options);
        });
    }
    ~FakeBrowsers()
    {
        EmbeddedBrowser::SetMaker({});
        TFakeBrowser::page = {};
    }
    FakeBrowsers(const FakeBrowsers &) = delete;
    FakeBrowsers &operator=(const FakeBrowsers &) = delete;
};
