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
void TMainForm::AddSparePartRows(TProductNode *row) { Q_UNUSED(row); }
void TMainForm::FocusProductTreeNode(int nodeId) { Q_UNUSED(nodeId); }
void TMainForm::ButtonZoomPlusClick() {}
void TMainForm::ButtonZoomMinusClick() {}
void TMainForm::LayoutFilterButtons() {}
void TMainForm::LayoutDetailPanel() {}
