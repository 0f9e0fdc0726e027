// The main window's operations of the CAD and EPLAN actions that the alternatives and the
// parts-list window call by name.
#include "core/forms/MainForm.h"
#include "productinfo/forms/ArticleCadActions.h"

void TMainForm::RunCADCompare(const QString &partNoA, const QString &partNoB)
{
    FCadActions->RunCADCompare(partNoA, partNoB);
}

void TMainForm::ShowCompareConfigurableHint()
{
    FCadActions->ShowCompareConfigurableHint();
}

void TMainForm::ShowEditStrokeHint(const QString &typeCode)
{
    FCadActions->ShowEditStrokeHint(typeCode);
}

void TMainForm::RunEplanDataPortal(const QString &method, const QString &parts, bool openDxfFolder)
{
    FCadActions->RunEplanDataPortal(method, parts, openDxfFolder);
}
