// The EPLAN data-portal program and the user's access token for it.
#include "core/AES128.h"
#include "core/EplanToken.h"
#include "core/ProgramGlobals.h"
#include "core/forms/MainForm.h"

#include <QFileInfo>

bool TMainForm::EplanDataPortalInstalled(const QString &programFolder)
{
    for (const char *exe :
         {"EplanDataPortal/EplanDataPortalExtern.exe", "EplanDataPortal/EplanDataPortalAPI.exe"}) {
        if (QFileInfo(programFolder + QLatin1String(exe)).isFile())
            return true;
    }
    return false;
}

void TMainForm::DetectEplanDataPortal()
{
    // A token that cannot be decrypted counts as none; the start goes on.
    if (EplanDataPortalInstalled(ProgramFolder))
        FEplanAccessToken = EplanToken::Read(*FSettingsValues, AES128::TokenPassPhrase());
    else
        FEplanAccessToken.clear();
}
