#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class QAction;
class TPartListForm;

// The parts-list window's plain outputs of the current list: the online shop's CSV file,
// the SAP import text, and the ERP layouts of Copy_Image's right-click menu. Every row takes
// part, in list order, whatever is selected; an empty list does nothing.
class TPartsListPlainExports
{
public:
    // Adds the layouts' entries to the window's PopupMenuCopySpecial.
    explicit TPartsListPlainExports(TPartListForm &form);

    void ButtonSaveVarkoFormatClick();
    void SAPXLS_ExportClick();
    // "SAP" (tag 1) and "OSP" (tag 2).
    void PartListCopyQuickClick(int tag);
    void PartListCopyForSAPStarClick();

    QAction *PartListCopyForSAP;
    QAction *PartListCopyForOSP;
    QAction *PartListCopyForSAPStar;

private:
    struct TSave
    {
        QString Title;
        QString Filter;
        QString Suffix;
    };
    // Asks for the file (the current list's name proposed, in the export folder) and writes
    // it at once; the export folder follows only a file that was written. A file that cannot
    // be written is named in a message, and whatever stood there stays.
    void SaveToChosenFile(const TSave &save, const QByteArray &bytes);
    // The lines into the main window's line buffer, then to the clipboard as its own copy.
    void CopyLines(const QStringList &lines);
    void KeepLines(const QStringList &lines);

    TPartListForm &m_form;
};
