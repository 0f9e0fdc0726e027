/*
 * Hands out browser widgets from one registered maker, or a widget that merely reports failure
 * when none is set. SetMaker and Create share that maker, so a change affects later browsers only.
 */
#include "platform/forms/EmbeddedBrowser.h"

#include <QTimer>

namespace {

EmbeddedBrowser::Maker &maker()
{
    static EmbeddedBrowser::Maker m;
    return m;
}

// A browser where no engine is built in: it says so once it is asked to start.
class TNoBrowser : public TEmbeddedBrowser
{
public:
    explicit TNoBrowser(QWidget *parent) : TEmbeddedBrowser(parent)
    {
        // Emitted from the event loop, because during construction nobody can have connected yet;
        // destroying the widget first cancels it.
        QTimer::singleShot(0, this, [this] {
            emit InitializationError(QStringLiteral("No web browser engine is available."));
        });
    }
    void SetRequestFilter(RequestFilter) override {}
    bool Ready() const override { return false; }
    void Navigate(const QUrl &) override {}
    void NavigatePost(const QUrl &, const QByteArray &, const QByteArray &) override {}
    void Stop() override {}
};

} // namespace

void EmbeddedBrowser::SetMaker(Maker m)
{
    maker() = std::move(m);
}

TEmbeddedBrowser *EmbeddedBrowser::Create(QWidget *parent, const TBrowserOptions &options)
{
    if (maker())
        return maker()(parent, options);
    return new TNoBrowser(parent);
}
