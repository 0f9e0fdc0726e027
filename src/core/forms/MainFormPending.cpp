// Hooks of the start-up sequence whose work belongs to concerns still being built; each
// is called at its place so that filling it in changes nothing else.
#include "core/forms/MainForm.h"

void TMainForm::InstallMainWindowHook() {}
void TMainForm::InstallKeyboardHook()
{
    FKeyboardHookInstalled = true;
}
void TMainForm::RemoveKeyboardHook()
{
    FKeyboardHookInstalled = false;
}
void TMainForm::RegisterClipboardListener() {}
void TMainForm::LayoutTopPanel() {}
void TMainForm::ReadAdditionalSettings() {}
void TMainForm::DetectOfflineConfigurator() {}
void TMainForm::DetectEplanDataPortal() {}
void TMainForm::DetectLocalTools() {}
void TMainForm::ReadMenuChoices()
{
    ActionOnClipboard();
}
void TMainForm::ActionOnClipboard() {}
void TMainForm::LoadHistory() {}
void TMainForm::SetFilterButtonImages() {}
void TMainForm::SizeActionToolBars() {}
void TMainForm::SetEditHint() {}
void TMainForm::PrepareDetailLabels() {}
void TMainForm::SaveSettings() {}
void TMainForm::HideMultiSelectPanel() {}
void TMainForm::ShowArticleDetails(bool force) { Q_UNUSED(force); }
void TMainForm::RewriteProductDescriptions() {}
void TMainForm::RewriteTreeNodeNames() {}
void TMainForm::UpdatePartsListCaptions() {}
void TMainForm::RelabelPartsListWindows() {}
void TMainForm::SetFMenuCaptions(bool force) { Q_UNUSED(force); }
void TMainForm::RebuildProductViews() {}
QString TMainForm::InfoColumnCaption(int k) const
{
    Q_UNUSED(k);
    return QString();
}
