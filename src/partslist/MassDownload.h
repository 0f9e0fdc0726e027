#pragma once

#include "partslist/PartsListRow.h"

#include <QString>
#include <functional>
#include <vector>

// The mass download of a list's documents and pictures into one folder: per row, in list
// order, the kinds the menu entry chose, each from the open data packages or from the web,
// under the file names the folder gets. The window carries the plan out: it extracts,
// saves package pictures and downloads, and opens the folder at the end.
namespace MassDownload {

enum Kind : unsigned {
    DataSheet = 1,
    RelDataSheet = 2,
    Photo = 4,
    LineDrawing = 8,
    Symbol = 16,
};

// The kinds of the menu entry's tag 1..7 (none for another tag). The main window's quick
// action, which has no entry, downloads the data sheets (tag 1).
unsigned KindsOfTag(int tag);
constexpr int kQuickActionTag = 1;

// One file of the plan.
struct TItem
{
    enum class Source {
        DataSheetPackage, // the entry ArchiveEntry of the language's data-sheet package
        PicturePackage,   // the picture PictureKind ("pic" or "sym") of PartNo
        Web,              // downloaded from Url, then a pause of PauseMs
    };
    int Row = 0; // index in the list
    Kind What = DataSheet;
    Source From = Source::Web;
    QString FileName; // in the chosen folder; never holds a path delimiter
    QString Url;
    QString ArchiveEntry;
    QString PartNo;
    QString PictureKind;
    int PauseMs = 0;
};

// What the plan reads of the main window.
struct TContext
{
    QString LanguageCode; // the first two characters of program text 4, in upper case
    bool DataSheetPackageOpen = false;
    bool PicturePackageOpen = false;
    QString ShopBase; // ends with "/"
    // The data-sheet link of the part number and ID1 for the language's country (the public
    // form for an outdated article), the reliability data sheet's PDF link (empty: none).
    std::function<QString(const QString &partNo, const QString &id1)> DataSheetLink;
    std::function<QString(const QString &partNo, const QString &id1)> RelDataSheetLink;
    // The picture names of the article's photo, line drawing and symbol (empty: none).
    std::function<QString(const QString &partNo)> PictureName;
    std::function<QString(const QString &partNo)> DrawingName;
    std::function<QString(const QString &partNo)> SymbolName;
};

// The web download's pause after each file.
constexpr int kPauseMs = 1000;

// The document name of a row: customer part number and a blank (when there is one), part
// number, a blank, ID1, a blank, the language code and ".pdf", without the characters a file
// name cannot hold.
QString DocumentName(const TPartsListRow &row, const QString &languageCode);

// The files of every row, in list order and within a row in the order data sheet,
// reliability data sheet, photo, line drawing, symbol.
std::vector<TItem> Plan(const std::vector<TPartsListRow> &rows, unsigned kinds,
                        const TContext &context);

// The message after the run for the files that could not be fetched ("name: reason", one
// per line); empty when every file came.
QString FailureMessage(const QStringList &failures);

} // namespace MassDownload
