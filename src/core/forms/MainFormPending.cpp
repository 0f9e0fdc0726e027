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

// Settings of the function keys, the history menu, the parts lists, zoom and placement.

void TMainForm::AddHistoryItem(const QString &partNo, const QString &typeText, const QString &id1,
                               const QString &id2, const QString &timeStamp)
{
    THistoryItem item;
    item.PartNo = partNo;
    item.ID1 = id1;
    item.ID2 = id2;
    item.TypeCode = id1.isEmpty()
                        ? typeText
                        : id1 + (id2.isEmpty() ? QString() : QStringLiteral("\u23F9") + id2);
    item.TimeStamp =
        timeStamp.isEmpty() ? QTime::currentTime().toString(QStringLiteral("hh:mm")) : timeStamp;
    FHistory.append(item);
}

void TMainForm::MNUShowPDFInBrowserClick() {}
void TMainForm::MNUShowPDFInDownloadsFolderClick() {}

// The package checks against the download server come with the offline-package work.
void TMainForm::MNUVersionPICClick()
{
    MessageDialogs::ShowNotAvailableYet(this, QStringLiteral("Pictures.PIC"));
}
void TMainForm::MNUVersionCATClick()
{
    MessageDialogs::ShowNotAvailableYet(this, FCatalogPackageName);
}
void TMainForm::MNUVersionDATClick()
{
    MessageDialogs::ShowNotAvailableYet(this, FDatasheetPackageName);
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

// The history records the shown article when the search has rested for a while.
void TMainForm::TimerHistoryTimer() {}
void TMainForm::ForgetLastHistoryEntry() {}
