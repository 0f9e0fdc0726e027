// Opening the settings dialog from the main window and applying its choices.
#include "core/StartValues.h"
#include "core/forms/FormRefs.h"
#include "core/forms/LanguageSwitch.h"
#include "core/forms/MainForm.h"
#include "core/forms/SettingsDLG.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>

// Prepares the settings dialog for the current user, runs it modally and then carries its choices
// over to the main window. Everything after exec runs only once the dialog has closed, and its
// result is not looked at. The choices are read straight from the dialog's controls.
void TMainForm::SettingsClick()
{
    if (!Settings)
        return;
    Settings->CheckBox_ZAR_Copy->setVisible(User().FInternalUser);
    // Height 0 collapses the shop link group for external users or a hidden basket button, before
    // StackGroups runs.
    Settings->GroupBox_ShopLink->resize(
        Settings->GroupBox_ShopLink->width(),
        User().FInternalUser && !BasketButtonHidden() ? TSettings::kShopLinkHeight : 0);
    Settings->StackGroups();
    Settings->setLayoutDirection(layoutDirection());
    Settings->LabelUserDomain->setText(QStringLiteral("D-") + QString::number(User().FDomainKey));
    Settings->move(geometry().center() - Settings->rect().center());

    Settings->exec();

    // Closing with the close box keeps the choices as OK does.
    ClearArticlePictures();
    CheckBoxStayOnTopClick(Settings->CheckBoxStayOnTop);
    if (Settings->OverwriteLanguage->isChecked()) {
        {
            // Blocked, the index change emits no signal, so the explicit LanguageCB_Change call
            // below does the switch, even when the index stays the same.
            const QSignalBlocker block(LanguageCB);
            LanguageCB->setCurrentIndex(Settings->LanguageCB_Settings->currentIndex());
        }
        Language().LanguageCB_Change(LanguageCB);
    }
    CheckBoxButtonsWithTextClick(Settings->CheckBoxButtonsWithText);
    ApplyPartsListPlacement();
}
