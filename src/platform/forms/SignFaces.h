#pragma once

#include <QChar>
#include <QFont>
#include <QStringList>

class QWidget;

// A sign that a font's own face lacks (the stopwatch, the arrows to the first and last line) is
// drawn by Qt in the first of the font's stand-in faces that has it. To find that face Qt asks
// fontconfig about the installed faces one by one, for every face, size and weight the sign is
// drawn in: 1-2 ms each on a machine whose only face with the sign comes last. The face is
// worked out once, on another thread; a font that draws the sign then names that face right
// after its own, so that Qt finds the sign in its first stand-in. The sign is drawn in the same
// face as before, and the text keeps its own face's metrics.
namespace SignFaces {

// Lays out each of signs in font on the calling thread and keeps the face each is drawn in.
void WorkOut(const QFont &font, const QString &signs);

// font's own face and then the face that draws sign in it; empty while that is not worked out,
// or where font's own face has the sign.
QStringList Families(const QFont &font, QChar sign);

// font, or where the only character of text that font's own face lacks is a sign worked out for
// it, font naming that sign's face after its own.
QFont Named(const QFont &font, const QString &text);

// widget (a label or a button) names the face of its text's sign after its own face from now on,
// or when it is polished if the face or the text is not there before; a widget named before
// takes its own faces back where its text now has another character that they lack. Text given
// later is drawn in the faces named then: name the widget again after it.
void Name(QWidget *widget);

} // namespace SignFaces
