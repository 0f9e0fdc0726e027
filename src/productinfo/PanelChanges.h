#pragma once

#include <QColor>
#include <QMap>
#include <QSet>
#include <QString>
#include <QVariant>

// What a decision of the article panel does to the window's components, by component name.
// The window applies each entry to the component of that name when it exists; components
// of concerns that are not built yet are simply not there.
struct TPanelChanges
{
    QMap<QString, bool> Visible;
    QMap<QString, bool> Enabled;
    QMap<QString, QString> Text;  // caption of a label, button, menu item; text of an edit
    QMap<QString, QString> Hint;  // tool tip
    QMap<QString, QString> Link;  // the "Link" of a link label
    QMap<QString, QColor> Colour; // background
    QMap<QString, QColor> TextColour;
    QMap<QString, bool> Underline;
    QMap<QString, QVariant> Tag; // the "Tag" a menu item's click reads

    // Later entries win, as later assignments do.
    void Merge(const TPanelChanges &other)
    {
        const auto into = [](auto &to, const auto &from) {
            for (auto it = from.cbegin(); it != from.cend(); ++it)
                to.insert(it.key(), it.value());
        };
        into(Visible, other.Visible);
        into(Enabled, other.Enabled);
        into(Text, other.Text);
        into(Hint, other.Hint);
        into(Link, other.Link);
        into(Colour, other.Colour);
        into(TextColour, other.TextColour);
        into(Underline, other.Underline);
        into(Tag, other.Tag);
    }
};
