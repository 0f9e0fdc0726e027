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

void TMainForm::SizeActionToolBars() {}
void TMainForm::PrepareDetailLabels() {}

// The EPLAN data portal.
void TMainForm::RunEplanDataPortal(const QString &, const QString &, bool) {}

void TMainForm::ClearArticlePictures() {}
bool TMainForm::BasketButtonHidden() const
{
    return false;
}
