#include "app/FontFallbacksWarmUp.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QThread>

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

QFont FontOf(const TFaceRequest &request)
{
    QFont f(request.Families.value(0));
    f.setFamilies(request.Families);
    f.setStyleHint(request.StyleHint);
    f.setItalic(request.Italic);
    return f;
}

void WorkOut(const QList<TFaceRequest> &requests)
{
    for (const TFaceRequest &request : requests)
        (void)QFontMetrics(FontOf(request)).height();
}

void Start(const QList<TFaceRequest> &requests)
{
    // A thread of its own: the pool's threads read the catalogue tables that the window's
    // creation waits for.
    QThread *thread = QThread::create([requests] { WorkOut(requests); });
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
}

} // namespace FontFallbacksWarmUp
