#pragma once

#include <QIcon>
#include <QStringList>
#include <QStringView>

// Pictures of the buttons that lose their captions when the tool bars show no text: a glyph
// on a rounded tile, so a button without caption still shows what it does.
namespace ActionIcons {

// The names of the buttons whose captions the text-less tool bars empty.
const QStringList &TextlessButtonNames();

// The glyph of one of those buttons; empty for any other name.
QString GlyphFor(QStringView objectName);

// The tile with the glyph; a switched-off tile is grey and struck through. A null icon for
// an empty glyph.
QIcon Tile(const QString &glyph, bool on = true);

} // namespace ActionIcons
