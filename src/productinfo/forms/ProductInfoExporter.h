#pragma once

#include "productinfo/ProductInfoCopyPlan.h"
#include "productinfo/ProductInfoExport.h"
#include "productinfo/ProductTableExport.h"

#include <vector>

class QAction;
class QMenu;
class QToolButton;
class TExportFormMulit;
class TMainForm;

// The main window's copies of product information: the complete information of the shown
// article, or the table of the selected result rows, as text and HTML on the clipboard and,
// when asked for, in a new document or mail. The multi-export dialog is prepared for every
// copy (its captions, the boxes a selection allows) and asked first where the layout wants
// it. What the copies read of the window is gathered here into the exports' value structs;
// the buffers are the window's, which the link actions and the parts-list export share.
class TProductInfoExporter
{
public:
    explicit TProductInfoExporter(TMainForm &form) : m_form(form) {}

    // The copy buttons (BtnCopyAll on the article's bar, BtnCopyAllMulti on the selection's),
    // their menu of the Outlook and table copies, and Ctrl+C on the result list.
    void CreateComponents();

    // Layout 0 table to the clipboard, 1 complete information of one selected row (the table
    // after the dialog for several), 2 the table to Word, 3 the table to Outlook; silent
    // leaves the dialog out of the single-row copy. Failures of the hand-over reach the
    // caller.
    void CopyProductInformation(int layout, bool silent);
    // The menu's table copies: to the clipboard without the dialog, and to Outlook.
    void CopyTableLineClick();
    void CopyOutlookTableLineClick();
    // The complete information of the shown article into the buffers; picture and symbol are
    // the focused row's.
    void PrepareHTML_and_TXTStrings(const QString &picture, const QString &symbol);
    // The article's heading appended to the buffers.
    void PrepareHeaderForClipboard();
    // The buffers' HTML to a new document (isWord) or mail; with details the subject names
    // the shown article.
    void ExportToWordOrOutlook(const QString &subject, bool addDetails, bool isWord);

    // What the exports read of the window.
    TProductExportContext ExportContext() const;
    TProductInfoPanel Panel() const;
    TProductTableInput TableInput() const;
    // The dialog as every copy leaves it, for a selection of `selectedRows`.
    void PrepareDialog(TExportFormMulit &x, int selectedRows);
    // The dialog's ticks; an information box counts while it is offered.
    static TMultiExportOptions Options(const TExportFormMulit &x);

    QMenu *PopupMenuCopyAll = nullptr;
    QAction *OutlookCopyAll = nullptr;
    QAction *CopyTableLine = nullptr;
    QAction *CopyOutlookTableLine = nullptr;
    QToolButton *BtnCopyAllMulti = nullptr;

private:
    void CopyComplete(const TProductData &row, bool showDialog);
    void CopyTable(const std::vector<const TProductData *> &rows, TCopyTarget target,
                   const TMultiExportOptions &options);
    // The dialog shown modally above the main window; its result.
    int ShowDialog(TExportFormMulit &x) const;

    TMainForm &m_form;
};
