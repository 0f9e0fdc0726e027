// The main window's side of the product-information copies: the handlers bound by name,
// each handed to the window's exporter.
#include "core/forms/MainForm.h"
#include "productinfo/forms/ProductInfoExporter.h"

// Has to run before any other method here: they use the exporter without testing the pointer. The
// exporter gets a reference to this window, which owns it.
void TMainForm::CreateProductInfoExportComponents()
{
    FProductInfoExport = std::make_unique<TProductInfoExporter>(*this);
    FProductInfoExport->CreateComponents();
}

void TMainForm::CopyProductInformation(int layout, bool silent)
{
    FProductInfoExport->CopyProductInformation(layout, silent);
}

void TMainForm::PrepareHTML_and_TXTStrings(const QString &pictureName, const QString &symbolName)
{
    FProductInfoExport->PrepareHTML_and_TXTStrings(pictureName, symbolName);
}

void TMainForm::PrepareHeaderForClipboard()
{
    FProductInfoExport->PrepareHeaderForClipboard();
}

void TMainForm::ExportToWordOrOutlook(const QString &caption, bool withHeader, bool useWord)
{
    FProductInfoExport->ExportToWordOrOutlook(caption, withHeader, useWord);
}

// Layout 0, with the silent flag set.
void TMainForm::CopyTableLineClick()
{
    CopyProductInformation(0, true);
}

// Takes the same path as CopyTableLineClick, but with layout 3 and without the silent flag, so the
// two entries differ only in these arguments.
void TMainForm::CopyOutlookTableLineClick()
{
    CopyProductInformation(3, false);
}
