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

// Signs that the faces of a request lack, whose face is worked out ahead (SignFaces).
struct TSignRequest
{
    TFaceRequest Face;
    QString Signs;
};

// The application's default font, upright and italic, and the faces of the windows made at
// start (the result list, the settings, the parts list).
QList<TFaceRequest> StartRequests();

// The signs of the windows made at start that only a late stand-in face has: the stopwatch of
// the result list's filter row, its rows and the article's quick-delivery marks, and the
// arrows to the parts list's first and last line.
QList<TSignRequest> StartSigns();

// The font of a request, made anew: it shares nothing with a font of another thread.
QFont FontOf(const TFaceRequest &request);

// Asks for each request's font on the calling thread, then works out the signs' faces.
void WorkOut(const QList<TFaceRequest> &requests, const QList<TSignRequest> &signs = {});

// The same on threads of their own, the requests (after the application's design scale) on
// one and the signs on another; returns at once.
void Start(const QList<TFaceRequest> &requests, const QList<TSignRequest> &signs = {});

} // namespace FontFallbacksWarmUp
