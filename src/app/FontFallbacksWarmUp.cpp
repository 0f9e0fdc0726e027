#include "app/FontFallbacksWarmUp.h"

#include "platform/DesignScale.h"
#include "platform/forms/SignFaces.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QThread>
#include <functional>

namespace FontFallbacksWarmUp {

TFaceRequest RequestOf(const QFont &font)
{
    return {font.families().isEmpty() ? QStringList{font.family()} : font.families(),
            font.styleHint(), font.italic()};
}

QList<TFaceRequest> StartRequests()
{
    const QFont standard = QGuiApplication::font();
    TFaceRequest italic = RequestOf(standard);
    italic.Italic = true;
    return {RequestOf(standard),
            italic,
            {{QStringLiteral("Segoe UI")}},
            {{QStringLiteral("Trebuchet MS"), QStringLiteral("Liberation Sans"),
              QStringLiteral("Arial")}},
            {{QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans"),
              QStringLiteral("DejaVu Sans")}}};
}

QList<TSignRequest> StartSigns()
{
    const TFaceRequest standard = RequestOf(QGuiApplication::font());
    TFaceRequest partsList = standard;
    partsList.Families = {QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans"),
                          QStringLiteral("DejaVu Sans")};
    const QString stopwatch = QStringLiteral("\u23F1");
    return {{standard, stopwatch},
            {{{QStringLiteral("Segoe UI")}}, stopwatch},
            {partsList, QStringLiteral("\u2912\u2913")}};
}

QFont FontOf(const TFaceRequest &request)
{
    QFont f(request.Families.value(0));
    f.setFamilies(request.Families);
    f.setStyleHint(request.StyleHint);
    f.setItalic(request.Italic);
    return f;
}

void WorkOut(const QList<TFaceRequest> &requests, const QList<TSignRequest> &signs)
{
    for (const TFaceRequest &request : requests)
        (void)QFontMetrics(FontOf(request)).height();
    for (const TSignRequest &sign : signs)
        SignFaces::WorkOut(FontOf(sign.Face), sign.Signs);
}

namespace {
void startThread(const std::function<void()> &work)
{
    QThread *thread = QThread::create(work);
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
}
} // namespace

void Start(const QList<TFaceRequest> &requests, const QList<TSignRequest> &signs)
{
    // Threads of their own: the pool's threads read the catalogue tables that the window's
    // creation waits for. The signs on a second one, so that the first of them is ready when
    // the window is first shown and the faces' stand-ins are not held up by them. The design
    // scale first: it is measured in the application's font at a size nothing is drawn in,
    // and its stand-ins are those of the first request.
    const QString scaleFont = QGuiApplication::font().toString();
    startThread([requests, scaleFont] {
        DesignScale::MeasureAhead(scaleFont);
        WorkOut(requests);
    });
    if (!signs.isEmpty())
        startThread([signs] { WorkOut({}, signs); });
}

} // namespace FontFallbacksWarmUp
