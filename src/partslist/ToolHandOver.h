#pragma once

#include "partslist/PartsListRow.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <vector>

class IProgramLauncher;

// Hand-overs of list rows to the maker's local tools: the EPLAN data-portal program's part
// list, the CAD part-data manager's comparison of two rows, and the start of the
// circuit-drawing program and the CAD basket tool with their files.
namespace ToolHandOver {

// Every row's part number followed by ";" ("1001;1002;"); empty for an empty list.
QString EplanParts(const std::vector<TPartsListRow> &rows);

// The CAD comparison of the selected rows.
struct TCadCompare
{
    enum class Action {
        None,                 // fewer than two selected rows with whole-number part numbers
        ConfigurableHint,     // an "F" article: only the instructions are shown
        Compare,              // RunCADCompare(A, B)
        StrokeHintAndCompare, // an "X" article: ShowEditStrokeHint(A + "/" + B), then compare
    };
    Action action = Action::None;
    QString A; // the first selected row's part number
    QString B; // the last one's
};
// `selected` holds one flag per row; `buttonCode` is GetBTNForPartNo.
TCadCompare CadCompare(const std::vector<TPartsListRow> &rows, const std::vector<bool> &selected,
                       const std::function<QString(const QString &)> &buttonCode);

// The result of starting a tool with its file.
struct TStart
{
    bool Started = false;
    QString File;    // the file written (empty when it could not be)
    QString Message; // for the user when not started
};

// The XML parts list into a new hand-over file, then the program with the file's path as its
// one argument; "Couldn't start Sorvane" when it does not start, the file error when the file
// could not be written (nothing is started then).
TStart StartSchematicTool(const QByteArray &xml, const QString &program,
                          IProgramLauncher &launcher);

// The job into a new hand-over file, then the tool with the one argument "-job=" + path;
// "Couldn't start CADBasket.exe" when the file or the start fails.
TStart StartCadBasket(const QByteArray &job, const QString &program, IProgramLauncher &launcher);

// Both as above with the file in `folder` (tests).
TStart StartSchematicTool(const QString &folder, const QByteArray &xml, const QString &program,
                          IProgramLauncher &launcher);
TStart StartCadBasket(const QString &folder, const QByteArray &job, const QString &program,
                      IProgramLauncher &launcher);

} // namespace ToolHandOver
