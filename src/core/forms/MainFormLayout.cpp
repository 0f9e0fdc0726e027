// The main window's accessible names, and the operations of its layout that the settings
// and the start-up call by name.
#include "core/forms/MainForm.h"
#include "core/forms/MainWindowLayout.h"
#include "core/forms/MainWindowTools.h"
#include "core/forms/ResultFilters.h"
#include "platform/forms/AccessibleNames.h"
#include "platform/forms/Delay.h"
#include "productinfo/forms/ArticleDetailPanel.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>
#include <QTreeView>

void TMainForm::NameControls()
{
    // The search field and the stroke length are read out by their labels.
    AccessibleNames::SetBuddy(LabelSearchFor, EditID1);
    if (Detail().Label_X)
        AccessibleNames::SetBuddy(Detail().Label_X, Edit_X);
    // Controls whose captions and hints come from data files, or that have none; named by
    // the pass over the window that the language switch at the end of the creation makes.
    const auto fallback = AccessibleNames::SetFallbackBeforeApply;
    fallback(EditID2, QStringLiteral("Ident code 2"));
    fallback(Edit_X, QStringLiteral("Stroke length"));
    fallback(ProductList, QStringLiteral("Result list"));
    fallback(ProductTree, QStringLiteral("Product tree"));
    fallback(ListBoxMultiSelect, QStringLiteral("Selected products"));
    for (int n = 1; n <= 20; ++n)
        fallback(LocalTools().SpeedButtonAdd[static_cast<size_t>(n)],
                 QStringLiteral("Quick start %1").arg(n));
    for (size_t k = 1; k <= 9; ++k) {
        const QString n = QString::number(k);
        fallback(BtnFilterProductList[k], QStringLiteral("Product filter ") + n);
        for (QToolButton *b : {Filters().FilterAddInfoON[k], Filters().FilterAddInfoOFF[k]})
            fallback(b, QStringLiteral("Filter by information ") + n);
    }
}

// The desktop's settings broadcasts, against which the main window guarded its application
// window, reach no Qt window here: a change of the desktop's settings re-reads no locale
// formats and re-lays out no window, so there is nothing to hold back.
void TMainForm::InstallMainWindowHook() {}

void TMainForm::TrackBarZoomChange()
{
    FLayout->TrackBarZoomChange();
}

void TMainForm::ApplyPartsListPlacement()
{
    FLayout->ApplyPartsListPlacement();
}

void TMainForm::LayoutTopPanel()
{
    FLayout->UpdateTopPanelMinHeight();
}

void TMainForm::DelayWithMessages(int milliseconds)
{
    Delay::WithMessages(milliseconds);
}
