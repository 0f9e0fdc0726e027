// The EPLAN data-portal program and the user's access token for it.
#include "core/AES128.h"
#include "core/EplanToken.h"
#include "core/ProgramGlobals.h"
#include "core/forms/MainForm.h"
#include "core/forms/MainFormSettings.h"
#include "core/forms/MainWindowTools.h"
#include "platform/PathCase.h"
#include "platform/forms/ComponentIndex.h"
#include "productinfo/forms/ArticleCadActions.h"

#include <QAction>
#include <QToolButton>

bool TMainForm::EplanDataPortalInstalled(const QString &programFolder)
{
    for (const char *exe : {"EplanDataPortal\\EplanDataPortalExtern.exe",
                            "EplanDataPortal\\EplanDataPortalAPI.exe"}) {
        if (PathCase::FileExists(programFolder, QString::fromLatin1(exe)))
            return true;
    }
    return false;
}

void TMainForm::DetectEplanDataPortal()
{
    // A token that cannot be decrypted counts as none; the start goes on.
    const bool installed = EplanDataPortalInstalled(ProgramFolder);
    if (installed)
        LocalTools().FEplanAccessToken =
            EplanToken::Read(*Persistence().FSettingsValues, AES128::TokenPassPhrase());
    else
        LocalTools().FEplanAccessToken.clear();
    for (const char *name :
         {"EPLANDXF", "EPLANBasket", "MenuItemEPLANDXF", "MenuItemEPLANBasket"}) {
        if (auto *item = component<QAction>(this, name))
            item->setVisible(installed);
    }
    // Without the portal the multi-CAD button runs the CAD basket directly.
    if (!installed) {
        if (QToolButton *button = CadActions().BtnCADMulti)
            button->setMenu(nullptr);
    }
}
