#pragma once

#include "core/CaptionTable.h"
#include "core/DataPackages.h"
#include "core/LanguageFields.h"
#include "core/ProductDescriptions.h"

#include <QList>
#include <QString>

class QComboBox;
class QObject;
class QWidget;
class TMainForm;

// The program texts of the selected language, the switch that runs when the language box
// changes (the language's fields, texts, packages, captions and layout direction), and the
// data packages: those of the language open at every switch, the pictures and the
// operating instructions at the first activation. The values the switch sets are read by
// the other windows through the language state this class is.
class TLanguageSwitch : public TLanguageState
{
public:
    explicit TLanguageSwitch(TMainForm &form);

    // Text number of the block of the language in the box (empty without a choice).
    QString GetProgramString(int number) const;
    // The user's choice in the language box runs the switch; entering it widens its list.
    void ConnectLanguageBox();
    // sender is null for the switch of the start: the product views are then not rebuilt.
    void LanguageCB_Change(QObject *sender);
    // The packages of the entry chosen in the language box open while the window is made;
    // the switch to it takes them.
    void StartOpeningLanguagePackages();
    void AdjustDropDownWidth(QComboBox *box);
    void LanguageCBMouseEnter(QObject *sender);
    // The windows whose captions the switch sets (those that exist).
    QList<QWidget *> CaptionWindows() const;
    // A dialog made when it is first needed, with the captions the last switch gave the
    // windows that did not exist yet, as if it had been there.
    template <typename T> T *MadeOnFirstUse(T *&dialog)
    {
        if (!dialog) {
            dialog = new T;
            Relabel(dialog);
        }
        return dialog;
    }
    // The result-list descriptions in the selected language.
    TProductDescriptions ProductDescriptions() const;
    // Every row's description in the new language.
    void RewriteProductDescriptions();
    void SetRegionIndexFromLanguage();

    // The data packages; the language packages change with every switch.
    TDataPackages FPackages;
    // Pictures.PIC from its local copy and OperatingInstructions.CAT (first activation).
    void OpenFirstActivationPackages();

private:
    void Relabel(QWidget *window);

    TMainForm &m_form;
    // The texts of the last switch for windows that did not exist then.
    QList<TCaptionAssignment> FCaptionsOfAbsentWindows;
};
