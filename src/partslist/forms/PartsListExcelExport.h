#pragma once

#include "partslist/XlsxExportTypes.h"

#include <memory>

class TExportForm;
class TMainForm;
class TPartListForm;
class TQRBarcode;

// The workbook export of the parts lists. The export dialog is set up for it (the lists to
// export, the workbook's own options), and after its OK button every ticked list becomes a
// sheet of a new workbook, which is saved in the private temporary folder and opened with the
// desktop's spreadsheet program. Nothing else is saved: the user saves the workbook there.
class TPartsListExcelExport
{
public:
    explicit TPartsListExcelExport(TPartListForm &window);
    ~TPartsListExcelExport();

    // The whole export; nothing when the dialog was closed without its OK button.
    void Run(TMainForm &mainForm, TExportForm &dialog);

    // The dialog as the workbook export shows it.
    void PrepareDialog(const TMainForm &mainForm, TExportForm &dialog) const;
    // The dialog's choices for the workbook.
    static TXlsxExportOptions Options(const TExportForm &dialog, const QString &country);

private:
    TXlsxExportCaptions Captions(const TMainForm &mainForm, const TExportForm &dialog) const;

    TPartListForm &m_window;
    // QR pictures of the sheets; the workbook sets only their text.
    std::unique_ptr<TQRBarcode> m_qr;
};
