// Hooks of the start-up sequence whose work belongs to concerns still being built; each
// is called at its place so that filling it in changes nothing else.
#include "core/forms/FormRefs.h"
#include "core/forms/MainForm.h"
#include "core/forms/MessageDialogs.h"
#include "core/forms/SettingsDLG.h"
#include "partslist/forms/UnitPartsList.h"

#include <QLabel>
#include <QRadioButton>
#include <QTime>

void TMainForm::SetFilterButtonImages() {}
void TMainForm::SizeActionToolBars() {}
void TMainForm::PrepareDetailLabels() {}

// The product-information copies to the clipboard, Word and Outlook.
void TMainForm::CopyProductInformation(int, bool) {}
void TMainForm::PrepareHTML_and_TXTStrings(const QString &, const QString &) {}

// The picture copies, the symbol's DXF address, the in-house tools, the CAD comparison and
// basket, and the EPLAN portal.
void TMainForm::CopyItemDrawingClick() {}
void TMainForm::Copy_PhotoClick() {}
void TMainForm::Copy_SymbolClick() {}
void TMainForm::Copy_SymbolDXFClick() {}
void TMainForm::ImageKVIRDClick() {}
void TMainForm::MenuItemAnRClick() {}
void TMainForm::RunEplanDataPortal(const QString &, const QString &, bool) {}
void TMainForm::EPLANDataPortal1Click() {}
void TMainForm::BtnCADMultiClick() {}

void TMainForm::MNUShowPDFInBrowserClick() {}
void TMainForm::MNUShowPDFInDownloadsFolderClick() {}

// The package checks against the download server come with the offline-package work.
void TMainForm::MNUVersionPICClick()
{
    MessageDialogs::ShowNotAvailableYet(this, QStringLiteral("Pictures.PIC"));
}
void TMainForm::MNUVersionCATClick()
{
    MessageDialogs::ShowNotAvailableYet(this, FPackages.FCatalogPackageName);
}
void TMainForm::MNUVersionDATClick()
{
    MessageDialogs::ShowNotAvailableYet(this, FPackages.FDatasheetPackageName);
}
void TMainForm::MNUVersionOPINSTClick()
{
    MessageDialogs::ShowNotAvailableYet(this, QStringLiteral("OperatingInstructions.CAT"));
}

void TMainForm::ClearArticlePictures() {}
bool TMainForm::BasketButtonHidden() const
{
    return false;
}
