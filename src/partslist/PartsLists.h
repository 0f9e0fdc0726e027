#pragma once

#include "partslist/ListStream.h"
#include "partslist/RowChangeGuard.h"

#include <QByteArrayView>
#include <QObject>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <utility>

class SettingsStore;
class TPartsListModel;

// The program's ten parts lists, numbered 1..10: each list's rows (its TPartsListModel),
// its name and its column widths, which list is the current one, and the folder that list
// files were last saved to. One instance is made with the windows and both of them are
// handed it: the parts-list window shows and edits the lists, the main window adds to them.
// Whatever works on a list's rows reaches them here, not through a window.
//
// A list goes in and out as a list stream (ListStream.h): a stream of its own, a list file
// (".PRX"), or the settings value "PartsListStream<n>" that keeps it between runs. What a
// stream does not keep comes back from the sources the main window attaches: the width of
// the row-number column from the settings value "<n>ColW20", the information columns from
// the customer files loaded now.
//
// Without a window the lists work the same; the window only mirrors the names, the current
// list and the widths (the signals below) and reports the user's changes back.
class TPartsLists : public QObject
{
    Q_OBJECT

public:
    static constexpr int kCount = 10;
    // A list longer than this slows the next start down; the close warns about it.
    static constexpr int kLargeList = 2500;
    // Ident codes longer than this are cut when the platform's list view is re-created.
    static constexpr int kLongIdCode = 255;

    explicit TPartsLists(QObject *parent = nullptr);
    ~TPartsLists() override;

    // --- the lists ---------------------------------------------------------------------
    // List n's rows; null outside 1..10.
    TPartsListModel *Model(int n) const;
    // The current list (1 at first); other numbers are ignored.
    int Current() const { return m_current; }
    void SetCurrent(int n);
    // A list's name (empty until one is given); other numbers give an empty name.
    QString Name(int n) const;
    void SetName(int n, const QString &name);

    // Held while a run over a list works through its rows: no command may change rows or
    // lists meanwhile (RowChangeGuard.h).
    TRowChangeGuard &RowGuard() { return m_rowGuard; }
    bool RowsBusy() const { return m_rowGuard.Busy(); }

    // The widths of columns 0..19 as a stream stores them, and of the row-number column.
    const ListStream::Widths &ColumnWidths(int n) const;
    int RowNoWidth(int n) const;
    // A column (0..20) of list n as the list's view has it now.
    void SetColumnWidth(int n, int column, int width);

    // The remembered export folder (with a trailing separator): where list files are
    // proposed and the last one was saved.
    const QString &ExportPath() const { return m_exportPath; }
    void SetExportPath(const QString &folder) { m_exportPath = folder; }

    // --- what the streams do not keep ----------------------------------------------------
    // The settings store of the run (null while there is none): the row-number column's
    // width, and the lists between runs.
    void SetSettings(SettingsStore *settings) { m_settings = settings; }
    // Information column k (1..9) of a part number, from the customer files loaded now.
    using AddInfoLookup = std::function<QString(const QString &partNo, int k)>;
    void SetAddInfoLookup(AddInfoLookup lookup) { m_addInfo = std::move(lookup); }

    // --- streams and files ---------------------------------------------------------------
    // List n as a list stream; stores the row-number column's width in "<n>ColW20".
    QByteArray WriteStream(int n);
    // Replaces list n by the stream's rows once the whole stream is decoded: the delivery
    // dates empty, the information columns looked up, the rows numbered 1..n. A stream
    // with rows brings its column widths and the stored row-number width. Returns why the
    // stream could not be decoded (the list is unchanged then), empty on success.
    QString ReadStream(int n, QByteArrayView bytes);
    // Reads a list file into list n and names the list after the file (no folder, no
    // extension). Returns why it could not be read; the list and its name are unchanged then.
    QString LoadFile(int n, const QString &path);
    // Writes list n to a list file atomically and remembers the file's folder as the export
    // path (also when the write failed). Returns why the file was not written.
    QString SaveFile(int n, const QString &path);

    // --- between runs ----------------------------------------------------------------------
    // The ten lists from their settings values; a value that is missing or cannot be decoded
    // leaves its list as it is.
    void RestoreAtStart();
    // The ten lists into their settings values, only when the parts-list values were
    // restored in this run (a start that ended early keeps the stored lists).
    // `aboutLargeList` is told of each list longer than kLargeList before it is written.
    void SaveAtClose(const std::function<void(int list, int rows)> &aboutLargeList = {});

    // Ident codes longer than kLongIdCode around a re-placement of the window: one line
    // "list TAB row TAB ID1 TAB ID2" per such row of every list, and back.
    void SaveLongIdCodes(QStringList &lines) const;
    void RestoreLongIdCodes(const QStringList &lines);

signals:
    void CurrentChanged(int n);
    void NameChanged(int n);
    // A stream brought list n's column widths.
    void ColumnWidthsChanged(int n);

private:
    std::array<TPartsListModel *, kCount + 1> m_models{};
    std::array<QString, kCount + 1> m_names;
    std::array<ListStream::Widths, kCount + 1> m_widths{};
    std::array<int, kCount + 1> m_rowNoWidths{};
    int m_current = 1;
    QString m_exportPath;
    SettingsStore *m_settings = nullptr;
    AddInfoLookup m_addInfo;
    TRowChangeGuard m_rowGuard;
};
