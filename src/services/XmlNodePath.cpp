/*
 * Cuts slash-separated paths into UTF-8 element names and walks them down from the document node,
 * creating, removing or filling elements. Setting a text builds on the other two operations:
 * removal for an empty value, creation for any other.
 */
#include "services/XmlNodePath.h"

#include "platform/Exceptions.h"

#include <QStringList>

namespace {

QList<QByteArray> segments(const QString &path)
{
    // "/A/B" gives A and B, while "/A/" and "//A" leave an empty segment behind the first slash
    // and throw below.
    if (path.size() < 2 || !path.startsWith(u'/'))
        throw Exception(QStringLiteral("Invalid node path"));
    QList<QByteArray> names;
    for (const QString &segment : path.mid(1).split(u'/')) {
        if (segment.isEmpty())
            throw Exception(QStringLiteral("Invalid node path"));
        names.append(segment.toUtf8());
    }
    return names;
}

} // namespace

pugi::xml_node EnsureNodePath(pugi::xml_document &document, const QString &path)
{
    pugi::xml_node current = document;
    // The whole path is split before the first step, so a malformed one throws while the document
    // is still unchanged.
    for (const QByteArray &name : segments(path)) {
        pugi::xml_node next = current.child(name.constData());
        if (!next)
            next = current.append_child(name.constData());
        current = next;
    }
    return current;
}

bool RemoveNodeAtPath(pugi::xml_document &document, const QString &path)
{
    pugi::xml_node current = document;
    for (const QByteArray &name : segments(path)) {
        current = current.child(name.constData());
        if (!current)
            return false;
    }
    // The element goes with everything below it; its parents stay, even when this leaves them
    // empty.
    return current.parent().remove_child(current);
}

void SetNodeText(pugi::xml_document &document, const QString &path, const QString &value)
{
    if (value.isEmpty()) {
        RemoveNodeAtPath(document, path);
        return;
    }
    // Attributes of an element that already exists survive, since the loop below removes child
    // nodes only.
    pugi::xml_node element = EnsureNodePath(document, path);
    // The element's text replaces everything below it, as a DOM's text property does.
    while (pugi::xml_node child = element.first_child())
        element.remove_child(child);
    element.append_child(pugi::node_pcdata).set_value(value.toUtf8().constData());
}
