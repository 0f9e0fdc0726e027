#include "MainFormFixture.h"
#include "core/CaptionTable.h"
#include "core/forms/CaptionBinding.h"
#include "core/forms/FormRefs.h"
#include "core/forms/LanguageSwitch.h"
#include "core/forms/MainForm.h"
#include "core/forms/UnitAdd2AddSearchKeyForm.h"
#include "partslist/forms/DrillTemp.h"
#include "partslist/forms/UnitExportForm.h"
#include "partslist/forms/UnitPartsList.h"
#include "partslist/forms/UnitPartsListEdit.h"

#include <QSet>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Components that the caption table names and whose windows or controls come with work
// still to be done. Nothing may be added here: a name leaves the list when its component
// exists.
const char *const kComingLater[] = {
    // the main window: detail panel, tool bars, menus
    "MainForm.ButtonsWithText1", "MainForm.ButtonsWithText11", "MainForm.ButtonsWithText2",
    "MainForm.ButtonsWithText3", "MainForm.ButtonsWithText4",  "MainForm.ButtonsWithText5",
    "MainForm.ButtonsWithText7", "MainForm.ButtonsWithText8",  "MainForm.ButtonsWithText9",
};

// The windows that the main program block creates after the main window.
class CaptionNames : public MainFormFixture
{
protected:
    void SetUp() override
    {
        MainFormFixture::SetUp();
        start();
        partsList = std::make_unique<TPartListForm>(form->PartsLists(), form.get());
        PartListForm = partsList.get();
        ExportForm = exportForm.get();
        PartsListEditForm = editForm.get();
    }
    void TearDown() override
    {
        PartListForm = nullptr;
        ExportForm = nullptr;
        PartsListEditForm = nullptr;
        partsList.reset();
        MainFormFixture::TearDown();
    }

    std::unique_ptr<TPartListForm> partsList;
    std::unique_ptr<TExportForm> exportForm = std::make_unique<TExportForm>();
    std::unique_ptr<TPartsListEditForm> editForm = std::make_unique<TPartsListEditForm>();
};

// Every component that a row sets or reads exists in the program's windows, or is listed as
// coming later: a misspelt name would otherwise be passed over without a word.
TEST_F(CaptionNames, EveryNamedComponentExists)
{
    QStringList names;
    for (const TCaptionRow &row : TCaptionTable::Embedded().rows()) {
        names.append(row.target);
        for (const TCaptionTerm &term : row.terms) {
            if (term.kind == TCaptionTerm::Kind::Reference)
                names.append(term.value);
        }
    }
    names.removeDuplicates();
    names.sort();
    ASSERT_GT(names.size(), 300);

    QSet<QString> later;
    for (const char *name : kComingLater)
        later.insert(QString::fromLatin1(name));
    // The dialogs made on first use as well.
    form->Language().MadeOnFirstUse(DrillTempForm);
    form->Language().MadeOnFirstUse(Add2AdditionalSearchKeyForm);
    const TCaptionBinding binding(form->Language().CaptionWindows());
    QStringList missing;
    QStringList nowThere;
    for (const QString &name : names) {
        const bool exists = binding.find(name) != nullptr;
        if (!exists && !later.contains(name))
            missing.append(name);
        if (exists && later.contains(name))
            nowThere.append(name);
    }
    EXPECT_TRUE(missing.isEmpty()) << "named in the caption table, found nowhere:\n  "
                                   << qPrintable(missing.join(QStringLiteral("\n  ")));
    EXPECT_TRUE(nowThere.isEmpty()) << "exist now, to be taken off the list of later ones:\n  "
                                    << qPrintable(nowThere.join(QStringLiteral("\n  ")));
    // Every listed name is one the table uses.
    for (const QString &name : later)
        EXPECT_TRUE(names.contains(name)) << qPrintable(name);
}

// Controls that the code looks up by name in the main window or the parts-list window (those
// that are not fields of a concern); a misspelt or renamed one is passed over without a word.
const char *const kLookedUp[] = {
    "BtnAccessories",
    "BtnAdd2Basket",
    "BtnAdd2MyProjects",
    "BtnCopyAllMulti",
    "BtnDataSheet",
    "BtnDeliveryDate",
    "BtnDocumentation",
    "BtnOffline",
    "BtnPartsListAlternatives",
    "BtnRelDataSheet",
    "BtnSpareParts",
    "BtnUserManual",
    "ButtonAdd2Sorvane",
    "ButtonGetLocalPIC",
    "ButtonICCheck",
    "ButtonLoadPL",
    "ButtonSavePL",
    "ButtonSaveVarkoFormat",
    "CBCustNo",
    "CopyIDforSAP",
    "CopyItemDrawing",
    "CopyProductCompareLink",
    "Copy_Photo",
    "Copy_Symbol",
    "CustNoCB",
    "DMCopy",
    "EditCountry",
    "EditNo",
    "IEProductCompare",
    "ImageDealer",
    "Image_Sym",
    "LabelAdd2OnlineBasket",
    "LabelSearchSP",
    "LabelStar",
    "LnkLabelCompareMulti",
    "LnkLabelFilter9",
    "LnkLabelSpareParts",
    "MNUVersionCAT",
    "MNUVersionCONFIG",
    "MNUVersionDAT",
    "MenuItemCADMultiPL",
    "MenuItemCADOnline",
    "PanelEditNo",
    "PanelSingleSelect",
    "PopupMenu_ProductCompare",
    "RightButton",
    "SAPXLS_Export",
    "ShowPartslist",
    "SmartTabs",
    "SplitterPartsList",
    "ToolBar01",
    "ToolBarMain",
    "TrackBarZoom",
    "qt_toolbar_ext_button",
};

// Of those, the ones whose controls no window makes yet (the look-ups allow for that). Nothing
// may be added here: a name leaves the list when its control exists.
const char *const kLookedUpLater[] = {
    "BtnAlign3DWindow",
    "BtnUser",
    "ButtonSearch",
};

TEST_F(CaptionNames, EveryLookedUpControlExists)
{
    const auto exists = [&](const char *name) {
        const QString n = QString::fromLatin1(name);
        return form->findChild<QObject *>(n) || partsList->findChild<QObject *>(n);
    };
    QStringList missing;
    for (const char *name : kLookedUp) {
        if (!exists(name))
            missing.append(QString::fromLatin1(name));
    }
    QStringList nowThere;
    for (const char *name : kLookedUpLater) {
        if (exists(name))
            nowThere.append(QString::fromLatin1(name));
    }
    EXPECT_TRUE(missing.isEmpty()) << "looked up by name, found nowhere:\n  "
                                   << qPrintable(missing.join(QStringLiteral("\n  ")));
    EXPECT_TRUE(nowThere.isEmpty()) << "exist now, to be taken off the list of later ones:\n  "
                                    << qPrintable(nowThere.join(QStringLiteral("\n  ")));
}

} // namespace
