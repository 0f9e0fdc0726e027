#include "platform/forms/SignFaces.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFont>
#include <QFontInfo>
#include <QGlyphRun>
#include <QHash>
#include <QLabel>
#include <QMutex>
#include <QRawFont>
#include <QTextLayout>
#include <QVariant>
#include <QWidget>

namespace SignFaces {
namespace {

// What decides a font's stand-in faces and their order: its faces, its kind and its slant.
QString keyOf(const QFont &font, QChar sign)
{
    return font.families().join(u',') + u'|' + QString::number(font.styleHint()) + u'|' +
           (font.italic() ? u'i' : u'r') + u'|' + sign;
}

struct TFaces
{
    QMutex Lock;
    QHash<QString, QStringList> Families;
};

TFaces &faces()
{
    static TFaces kept;
    return kept;
}

// The face Qt draws sign in with font; empty where it has none.
QString drawingFace(const QFont &font, QChar sign)
{
    QTextLayout layout(QString(sign), font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    return runs.size() == 1 ? runs.first().rawFont().familyName() : QString();
}

} // namespace

void WorkOut(const QFont &font, const QString &signs)
{
    const QString own = QFontInfo(font).family();
    for (QChar sign : signs) {
        const QString face = drawingFace(font, sign);
        const QStringList families =
            face.isEmpty() || face == own ? QStringList() : QStringList{own, face};
        const QMutexLocker locker(&faces().Lock);
        faces().Families.insert(keyOf(font, sign), families);
    }
}

QStringList Families(const QFont &font, QChar sign)
{
    const QMutexLocker locker(&faces().Lock);
    return faces().Families.value(keyOf(font, sign));
}

QFont Named(const QFont &font, const QString &text)
{
    QStringList families;
    const QRawFont own = QRawFont::fromFont(font);
    for (QChar c : text) {
        if (own.supportsCharacter(c))
            continue;
        const QStringList sign = Families(font, c);
        if (sign.isEmpty() || (!families.isEmpty() && sign != families))
            return font;
        families = sign;
    }
    QFont named = font;
    if (!families.isEmpty())
        named.setFamilies(families);
    return named;
}

namespace {
QString textOf(const QWidget *widget)
{
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        return label->text();
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
        return button->text();
    return {};
}

// The faces a widget had before it was named.
constexpr char kOwnFaces[] = "signFacesOwnFaces";
// Whether it had no font of its own then.
constexpr char kInherits[] = "signFacesInherits";

bool nameNow(QWidget *widget)
{
    QFont own = widget->font();
    const QVariant kept = widget->property(kOwnFaces);
    if (kept.isValid())
        own.setFamilies(kept.toStringList());
    const QStringList families = Named(own, textOf(widget)).families();
    if (families == widget->font().families())
        return families != own.families();
    if (!kept.isValid()) {
        widget->setProperty(kOwnFaces, own.families());
        widget->setProperty(kInherits, !widget->testAttribute(Qt::WA_SetFont));
    }
    // A widget without a font of its own takes only the faces: its size and weight still follow
    // its parent's.
    QFont named = widget->property(kInherits).toBool() ? QFont() : widget->font();
    named.setFamilies(families);
    widget->setFont(named);
    return families != own.families();
}

// Names a widget's sign face when the widget is polished, before it is first measured.
class TNameWhenPolished : public QObject
{
public:
    explicit TNameWhenPolished(QWidget *widget) : QObject(widget)
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Polish) {
            nameNow(static_cast<QWidget *>(watched));
            watched->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }
};
} // namespace

void Name(QWidget *widget)
{
    if (nameNow(widget))
        return;
    // Not worked out yet, or the text not given yet: a widget is first measured when it is
    // polished.
    if (!widget->testAttribute(Qt::WA_WState_Polished))
        new TNameWhenPolished(widget);
}

} // namespace SignFaces
