#pragma once

#include <QList>
#include <QString>
#include <QVariant>

// Every value the program keeps in its settings key, in one table: name, type, default,
// when it is read and what it holds. The close writes the values in table order.
namespace SettingsCatalogue {

// How a value is stored: integers as double words, Booleans as "0"/"1" texts, dates
// (days since 30 December 1899) and parts-list streams as binary values.
enum class Kind { Integer, Boolean, String, Date, Stream };

// Where a value is read. The values read at one place are restored together; the close
// writes a group only when it was restored in this run.
enum class ReadAt {
    Creation,        // while the main window is created
    MenuChoices,     // the check marks of the action menus, at creation
    History,         // the search-history loader, at creation
    WindowPosition,  // the main window's position, with its size at creation (before it is shown)
    LastSearch,      // first activation: the last search
    ActionSwitches,  // first activation: clipboard monitoring and the Return key on/off
    Zoom,            // first activation
    PartsListWindow, // first activation: the parts-list window, its lists and export options
    PartsListShown,  // first activation
    PdfChoice,       // first activation
    QuickAdd,        // first activation: the quick-add dialog's choices
    ColumnPositions, // first activation: the result list's column order
    CustomerNumber,  // first activation, internal users
    FunctionKeys,    // the function-key menus' loader
    InfoColumn,      // when additional-information column `slot` is loaded
    RevAccWindow,    // when the reverse-accessories window is created
    PreviewWindow,   // when the CAD-preview window is created
    Nobody,          // written at every close, never read
    WrittenAtOnce,   // written where it is read, never by the close
};

// Defaults that depend on the run; the reader passes them in.
enum class Computed {
    No,
    SplitterTopMinimum,    // the minimum size of the top splitter
    DownloadsFolder,       // the user's Downloads folder
    ExampleArticle,        // the built-in example part number
    MainWindowLeftPlus100, // the main window's left edge + 100
    MainWindowTopPlus100,  // the main window's top edge + 100
    InternalUser,          // whether the user is internal
    LanguageProductRange,  // the product range of the start language (2 when overridden)
    LanguageIndex,         // 6 for the main language box, else its current entry
    PartsListCaption,      // "Parts list" caption, a blank and the list number
    PartsListWindowPlace,  // the parts-list window's first placement
    FirstStartWindowSize,  // the main window's size at a first start, fitted to the screen
};

// What a value holds: a control of a window, found by its object name ("TSettings.WW"),
// or something else of the window described in words.
enum class TargetKind { Control, Other };

struct Entry
{
    QString name;       // as read
    QString storedName; // as the close writes it (the same but for one value)
    Kind kind = Kind::Integer;
    QVariant defaultValue; // invalid when `computed` says how the reader finds it
    Computed computed = Computed::No;
    ReadAt readAt = ReadAt::Creation;
    int slot = 0; // the information column 1..9 of ReadAt::InfoColumn
    TargetKind targetKind = TargetKind::Other;
    QString target;        // "<window class>.<object name>" for controls
    bool numbered = false; // one value per search-history entry: name + entry number

    // The window class and the object name of a control target.
    QString TargetWindow() const { return target.section(u'.', 0, 0); }
    QString TargetComponent() const { return target.section(u'.', 1); }
};

// The whole table, in the order the close writes it.
const QList<Entry> &All();

// The entry of a value name, compared without case; a history value name with its entry
// number finds the entry of its prefix. Null when the name is not one of ours.
const Entry *Find(QStringView name);

// The names of the five values of search-history entry n.
QString HistoryPartNoName(int n);
QString HistoryTypeName(int n);
QString HistoryId1Name(int n);
QString HistoryId2Name(int n);
QString HistoryTimeStampName(int n);

} // namespace SettingsCatalogue
