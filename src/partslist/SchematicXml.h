#pragma once

#include "partslist/PartsListRow.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>
#include <optional>
#include <vector>

// The XML parts list that the maker's circuit-drawing program takes on its command line.
// The main window (its shown or selected articles) and the parts list (a whole list) fill
// the same document; one writer makes the bytes: UTF-8 with a byte-order mark, one element
// per line, CR LF after every line, no indentation.
namespace SchematicXml {

struct TAttribute
{
    QString Name;
    QString Value;
    bool BlankAfter = false; // one more blank follows its closing quote
};

struct TAttrib
{
    QString Name;
    QString Value;
};

struct TItem
{
    // quantity, part-no, type (and the main window's symbol): each is written as a blank,
    // name="value"; one blank follows the last of them.
    std::vector<TAttribute> Fixed;
    // Each written as a blank, name="value" (and its BlankAfter), before the ">".
    std::vector<TAttribute> Optional;
    // One <attrib name="" value=""/> line each.
    std::vector<TAttrib> Attribs;
};

struct TDocument
{
    std::optional<QString> ListName; // the parts list's name attribute
    std::vector<TItem> Items;
    // The main window's file writes ">" as an entity too; the parts list's leaves it.
    bool EscapeGreaterThan = false;
};

// A value ready for a double-quoted attribute: '"', '&', '<' (and '>' when asked) as their
// entities, TAB, LF and CR as character references, so that a reader gets the value back;
// characters that XML 1.0 does not allow (other controls, lone surrogates, U+FFFE, U+FFFF)
// dropped.
QString EscapeValue(QStringView text, bool escapeGreaterThan);

QStringList Lines(const TDocument &document);
QByteArray File(const TDocument &document);

// The X length of an ID1: its third "-"-separated field as a whole number, written anew
// (leading zeros and a sign dropped); none when that field is missing or no number.
std::optional<QString> XStroke(const QString &id1);

// What the parts list's document reads of the list's columns.
struct TListColumns
{
    QString Remarks; // caption of column 7
    // Per additional-information column k = 1..9: loaded, and the caption of the list column
    // that shows it.
    std::array<bool, 10> InfoLoaded{};
    std::array<QString, 10> InfoCaptions;
};

// A whole list: one item per row, in list order, with its optional x-stroke, id1, id2 and
// cust-part-no, the remarks and the loaded information columns as attribs.
TDocument ListDocument(const QString &listName, const std::vector<TPartsListRow> &rows,
                       const TListColumns &columns);

} // namespace SchematicXml
