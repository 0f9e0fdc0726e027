#pragma once

#include <QFont>
#include <QList>
#include <QStringList>

// For every face a font asks for that is not installed (a designed face of another system, or
// a generic name such as the application's default), Qt works out once per process which
// installed faces stand in for it, by a fontconfig sort of all of them. The fonts the windows
// made at start ask for are worked out on another core while the splash shows, so that the
// window's thread finds their lists ready. Only those shared lists are kept: the font engines
// made on the other thread stay on it.
namespace FontFallbacksWarmUp {

// What of a font decides its stand-in faces.
struct TFaceRequest
{
    QStringList Families;
    QFont::StyleHint StyleHint = QFont::AnyStyle;
    bool Italic = false;
};

TFaceRequest RequestOf(const QFont &font);

// The application's default font, upright and italic, and the faces of the windows made at
// start (the result list, the settings, the parts list).
QList<TFaceRequest> StartRequests();

// The font of a request, made anew: it shares nothing with a font of another thread.
QFont FontOf(const TFaceRequest &request);

// Asks for each request's font on the calling thread.
void WorkOut(const QList<TFaceRequest> &requests);

// Asks for each request's font on a thread of its own; returns at once.
void Start(const QList<TFaceRequest> &requests);

} // namespace FontFallbacksWarmUp
