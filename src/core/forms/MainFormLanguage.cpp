// Program texts and the language switch of the main window.
#include "core/forms/MainForm.h"

#include <QComboBox>

QString TMainForm::GetProgramString(int number) const
{
    const int language = LanguageCB->currentIndex();
    if (language < 0)
        return QString();
    return FProgramStrings.Strings(language * FProgramStringsPerLanguage + number);
}

void TMainForm::LanguageCB_Change(QObject *sender)
{
    Q_UNUSED(sender);
    SetRegionIndexFromLanguage();
    UpdateResultListCaptions();
}
