#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// QuickAdd's dialog state and how it reads a pasted line: the separator and the columns the
// lines carry, the rules that change them when text is pasted, and the reading of one line
// into its quantity, part number, ident codes and customer part number.

// The layouts and column boxes of the QuickAdd dialog.
struct TQuickAddLayout
{
    enum class Kind {
        QuantityFirst,  // RB1: quantity, part number, type code
        PartNoFirst,    // RB2: part number, quantity, type code
        CustomerPartNo, // RB_CustPartNo: optional quantity, customer part number
    };
    Kind Layout = Kind::QuantityFirst;
    bool TabSeparator = true; // RBTAB, else RBSemicolon

    // RB1
    bool QA_No = true;
    bool QA_PartNo = true;
    bool QA_Type = true;
    // RB2
    bool QA_PartNo2 = true;
    bool QA_No2 = true;
    bool QA_Type2 = true;
    // RB_CustPartNo
    bool QC_No = false;
    bool QC_CustPartNo = true;

    QString Separator() const { return TabSeparator ? QStringLiteral("\t") : QStringLiteral(";"); }

    bool operator==(const TQuickAddLayout &) const = default;
};

namespace QuickAdd {

// The memo's lines after a paste: a TAB in any line selects the TAB separator, then a ";"
// in any line the ";" (";" wins when both occur). When the first line lacks the separator the
// lines carry one column: a whole number unchecks the quantity and type columns of both
// layouts, any other text their quantity and part-number columns.
void ApplyMemoChange(TQuickAddLayout &layout, const QStringList &lines);

// The main window's quick actions 18 (part numbers only), 19 (type codes only) and 20 (both,
// no quantity); other actions change nothing.
void PresetColumns(TQuickAddLayout &layout, int action);

// Whether Add is enabled: the selected layout's part-number or type column is checked, or
// the customer-part-number layout is selected.
bool AddEnabled(const TQuickAddLayout &layout);

// The example picture of the selected layout: which of its columns show (the
// customer-part-number layout shows the second layout's), whether the quantities stand in
// the first column, the separator marks after the first column (they follow it) and after
// the second (shown while the second and the type column are both checked).
struct TExampleLabels
{
    bool QuantityFirst = true;
    bool Quantity = true;
    bool PartNo = true;
    bool Type = true;
    bool FirstSeparator = true;
    bool SecondSeparator = true;

    bool operator==(const TExampleLabels &) const = default;
};
TExampleLabels ExampleLabels(const TQuickAddLayout &layout);

// The example's sample columns: the quantities, part numbers and type codes of its four
// lines, and the order code after the fourth line's type code.
struct TExampleColumns
{
    QStringList Quantities;
    QStringList PartNos;
    QStringList Types;
    QString OrderCode;
};
TExampleColumns ExampleColumns();

// The four example lines of the selected layout: its checked columns in its order, joined by
// the separator; the fourth line's type entry is a type code and an order code.
QStringList ExampleLines(const TQuickAddLayout &layout);

// The note shown before a run of more than 1000 lines, else none.
std::optional<QString> LargeRunNote(int lineCount);

// The memo's text split into its lines (CR LF, LF or CR), as the run counts them.
QStringList MemoLines(const QString &text);

// One line as read in the selected layout.
struct TLine
{
    QString Quantity = QStringLiteral("1");
    QString PartNo; // without white space and leading zeros; empty when not read
    QString ID1;
    QString ID2;
    QString CustomerPartNo; // the customer-part-number layout's column
    bool PartNoRead = false;
    bool TypeRead = false;
    bool CustomerPartNoRead = false;

    bool operator==(const TLine &) const = default;
};

// The quantity column's token: without white space, also when empty; a text that is no whole
// number is cut before its first ".", then before its first ","; still none, it is "1".
QString ReadQuantity(const QString &token);

// The line's columns, each the token of the line split at the separator at its column index,
// in the layout's order. The type column gives ID1 and ID2 (the next token), both trimmed; an
// ID1 holding "|" is split there into ID1 and ID2, then the same with ";".
TLine ReadLine(const QString &line, const TQuickAddLayout &layout);

} // namespace QuickAdd
