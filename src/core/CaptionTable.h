#pragma once

#include "core/LanguageFields.h"
#include "platform/Exceptions.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringView>
#include <functional>

// The captions, hints and spare texts that the language switch sets, kept as data. A row
// names a component by window and object name, one of its texts, and how that text is
// composed from the program texts of the new language:
//
//     MainForm.ButtonClose      caption  = "&" + 26
//     MainForm.BtnCADCompare    hint     = caption(MainForm.BtnCAD) + " " + FTextCompare
//     Settings.GroupBox_ShopLink caption = 73  ? internal
//
// Target: "Window.Component", or "Window" for the window's own caption. Properties:
// caption, hint, texthint (the grey hint of an edit), HelpKeyword (a spare text),
// column<N> and columnhint<N> (header text and hint of a list's column N). Terms joined by
// "+": a number is that program text; "..." a fixed text (\" \\ \r \n \t escaped); a name
// is a variable of the switch (FTextCopy, FHintSuffix, ...); property(Target) is the text
// that Target's property gets in this switch, or its present text when no row sets it.
// "? condition" or "? !condition" sets the row only when a named condition holds (or not).
// When several rows set the same text, the last one that applies wins. "#" starts a
// comment line.
class ECaptionTableError : public Exception
{
public:
    using Exception::Exception;
};

struct TCaptionTerm
{
    enum class Kind { Text, Literal, Variable, Reference };
    Kind kind = Kind::Literal;
    int number = 0;   // Text
    QString value;    // Literal text, Variable name, Reference target
    QString property; // Reference
    int key = -1;     // Reference: the number of its target and property in the table
};

struct TCaptionRow
{
    QString target;
    QString property;
    QList<TCaptionTerm> terms;
    QString condition; // empty: always
    bool negated = false;
    QString source;
    int line = 0;
    int key = -1; // the number of its target and property in the table
};

struct TCaptionAssignment
{
    QString target;
    QString property;
    QString value;
    bool operator==(const TCaptionAssignment &) const = default;
};

// What the rows of one switch are evaluated against.
struct TCaptionContext
{
    ProgramTextSource text;
    QHash<QString, QString> variables;
    QHash<QString, bool> conditions; // every condition the rows may name
    // The present text of a component that no row sets (empty when it does not exist).
    std::function<QString(const QString &target, const QString &property)> current;
};

class TCaptionTable
{
public:
    // Raises ECaptionTableError naming source and line for a malformed row.
    static TCaptionTable Parse(QStringView text, const QString &source);
    // The program's own table: every file of the caption resources, in file-name order.
    static const TCaptionTable &Embedded();

    void append(const TCaptionTable &other)
    {
        m_rows += other.m_rows;
        numberKeys();
    }
    const QList<TCaptionRow> &rows() const { return m_rows; }

    // One assignment per text that a row sets, in the order of the winning rows. Raises
    // ECaptionTableError for a variable or condition the context does not know.
    QList<TCaptionAssignment> Evaluate(const TCaptionContext &context) const;

    // "Window" and "Component" of a target ("" for the window itself).
    static QString WindowOf(const QString &target);
    static QString ComponentOf(const QString &target);
    // Whether the property name is one a row may set.
    static bool IsProperty(QStringView name);

private:
    // Numbers each target and property that a row sets or refers to, so that an evaluation
    // keeps its texts by number rather than by composed names.
    void numberKeys();

    QList<TCaptionRow> m_rows;
    int m_keyCount = 0;
};
