/*
 * Builds the table of the program's settings once and answers lookups by name. Each entry joins a
 * setting's name to its kind, its default or the rule that computes it, the moment it is read and
 * the control or value it belongs to. build() fills the list through Builder, Index adds a hash
 * from lower-case name to list position, and All and Find give access to that one shared, constant
 * table. History values are the exception to one entry per setting: a single entry stands for a
 * whole numbered series, and Find splits off the number.
 */
#include "core/SettingsCatalogue.h"

#include <QHash>

namespace SettingsCatalogue {
namespace {

// The add functions return a reference into the list so that the caller can set further fields in
// the same statement. Don't keep it past the next add, which may move the list's elements.
class Builder
{
public:
    QList<Entry> entries;

    Entry &add(const QString &name, Kind kind, const QVariant &def, ReadAt readAt,
               const QString &target, TargetKind targetKind)
    {
        Entry e;
        e.name = name;
        // The stored name equals the name unless the caller changes it afterwards, as
        // OutdatedProducts does.
        e.storedName = name;
        e.kind = kind;
        e.defaultValue = def;
        e.readAt = readAt;
        e.target = target;
        e.targetKind = targetKind;
        entries.append(e);
        // append copies, so the reference must be to the list's element; changes to "e" would be
        // lost.
        return entries.last();
    }

    // A value that is the state of a named control.
    Entry &control(const QString &name, Kind kind, const QVariant &def, ReadAt readAt,
                   const QString &target)
    {
        // For a control the target is its form and name, as in "TSettings.CBBrowser". For other()
        // it is free text saying what the value holds.
        return add(name, kind, def, readAt, target, TargetKind::Control);
    }
    Entry &boolControl(const QString &name, bool def, ReadAt readAt, const QString &target)
    {
        return control(name, Kind::Boolean, def, readAt, target);
    }
    Entry &other(const QString &name, Kind kind, const QVariant &def, ReadAt readAt,
                 const QString &holds)
    {
        return add(name, kind, def, readAt, holds, TargetKind::Other);
    }
    // Clears the fixed default, so a value passed to the add function before it has no effect. It
    // returns the same reference, which lets further fields be set behind it.
    Entry &computed(Entry &e, Computed how)
    {
        e.defaultValue = QVariant();
        e.computed = how;
        return e;
    }
};

// Joins without padding: n("PartsList", 3) gives "PartsList3". Also used for the describing texts,
// whose prefix therefore ends in a blank.
QString n(const char *prefix, int i)
{
    return QString::fromLatin1(prefix) + QString::number(i);
}

// The action choices of clipboard monitoring and of the Return key; each is the check
// mark of the main window's menu item of the same name.
const char *const kActionChoices[] = {"CB_PartNo",
                                      "CB_PartNoType",
                                      "CB_Designation",
                                      "CB_PartNotypeDesignation",
                                      "CB_PartNotypeDesignationPU",
                                      "CB_Type",
                                      "CB_TypePartNo",
                                      "CB_TypePartNoDesignation",
                                      "CB_LineDrawing",
                                      "CB_Photo",
                                      "CB_Symbol",
                                      "CB_FullProductinformation",
                                      "CB_FullProductinformationTableLine",
                                      "PR_Worddocument",
                                      "PR_Outlookmailtableline",
                                      "PR_Outlookfullinfo",
                                      "AT_ShippingDate",
                                      "AT_Sorvane",
                                      "AT_OnlineBasket",
                                      "AT_PartsList",
                                      "DO_Documentation",
                                      "DO_Accessories",
                                      "DO_Datasheet",
                                      "DO_Spareparts",
                                      "DO_LocalCAD",
                                      "RET_ShippingDate",
                                      "RET_Search",
                                      "RET_PDF",
                                      "RET_CAD",
                                      "RET_Accessories",
                                      "RET_Datasheet",
                                      "RET_Add2Basket",
                                      "RET_SPC",
                                      "RET_PL",
                                      "RET_PDM",
                                      "RET_Sorvane",
                                      "RET_UserManual",
                                      "RET_PartNo",
                                      "RET_PartNoType",
                                      "RET_PartNoTypeDes",
                                      "RET_PartNoTypeDesPU",
                                      "RET_Type",
                                      "RET_Des",
                                      "RET_Photo",
                                      "RET_LineDrawing",
                                      "RET_Symbol",
                                      "RET_OutlookComplete",
                                      "RET_Complete",
                                      "RET_CompleteTableLine",
                                      "RET_WordComplete",
                                      "RET_OutlookTableline"};

// The multi-export dialog's boxes of MulitSelect1 .. MulitSelect25.
const char *const kMultiExportBoxes[] = {
    "CB_Type",          "CB_PartNo",        "CB_Description",   "CB_Symbol",
    "CB_Drawing",       "CB_Doku",          "CB_Manual",        "CB_DataSheet",
    "CB_Acc",           "CB_CAD",           "CB_Spare",         "CB_Add2Basket",
    "CB_AddInfo1Mulit", "CB_AddInfo2Mulit", "CB_EPLAN",         "CB_QuickData",
    "CB_PackagingUnit", "CB_AddInfo3Mulit", "CB_AddInfo4Mulit", "CB_AddInfo5Mulit",
    "CB_AddInfo6Mulit", "CB_AddInfo7Mulit", "CB_AddInfo8Mulit", "CB_AddInfo9Mulit",
    "CB_RelDataSheet"};

// The order of the calls is the order in which All lists the entries. Two names that differ in
// case alone would collide in the index, where the later one wins, so a new name must be unique
// without regard to case.
QList<Entry> build()
{
    using K = Kind;
    using R = ReadAt;
    Builder b;
    // These helpers put the form's name before the control's. This one takes a plain literal,
    // while the next two take a QString because some of their names are put together in loops.
    const auto settings = [](const char *name) {
        return QStringLiteral("TSettings.") + QLatin1String(name);
    };
    const auto main = [](const QString &name) { return QStringLiteral("TMainForm.") + name; };
    const auto exportForm = [](const QString &name) {
        return QStringLiteral("TExportForm.") + name;
    };

    // The parts-list window and its lists.
    b.computed(b.other(QStringLiteral("ClpBrdLeft"), K::Integer, {}, R::PartsListWindow,
                       QStringLiteral("parts-list window left")),
               Computed::PartsListWindowPlace);
    // Left and top share one rule and have no number of their own here, unlike the width and
    // height below.
    b.computed(b.other(QStringLiteral("ClpBrdTop"), K::Integer, {}, R::PartsListWindow,
                       QStringLiteral("parts-list window top")),
               Computed::PartsListWindowPlace);
    // A fixed default: the value used when nothing is stored, of the type that the kind names.
    b.other(QStringLiteral("ClpBrdWidth"), K::Integer, 500, R::PartsListWindow,
            QStringLiteral("parts-list window width"));
    b.other(QStringLiteral("ClpBrdHeight"), K::Integer, 350, R::PartsListWindow,
            QStringLiteral("parts-list window height"));
    b.other(QStringLiteral("TabIndex"), K::Integer, 0, R::PartsListWindow,
            QStringLiteral("the parts-list window's active tab"));
    for (int i = 1; i <= 10; ++i)
        b.computed(b.other(n("PartsList", i), K::String, {}, R::PartsListWindow,
                           n("name of parts list ", i)),
                   Computed::PartsListCaption);
    // One Boolean stands for a pair of buttons, false meaning the second one. The pair below works
    // the same way.
    b.other(QStringLiteral("FieldSeparatorTAB"), K::Boolean, true, R::QuickAdd,
            QStringLiteral("quick-add dialog: RBTAB checked, else RBSemicolon"));
    b.other(QStringLiteral("QuickAddRB1"), K::Boolean, true, R::QuickAdd,
            QStringLiteral("quick-add dialog: RB1 checked, else RB2"));
    // Two entries per list, its rows and one column width. The number comes first in the width's
    // name: "1ColW20" to "10ColW20".
    for (int i = 1; i <= 10; ++i) {
        b.other(n("PartsListStream", i), K::Stream, QByteArray(), R::PartsListWindow,
                n("rows of parts list ", i));
        b.other(QString::number(i) + QStringLiteral("ColW20"), K::Integer, 25, R::PartsListWindow,
                n("width of column 20 of parts list ", i));
    }

    // Function keys: the action code of F1 .. F12.
    for (int i = 1; i <= 12; ++i)
        b.other(n("F", i) + u'L', K::Integer, 200, R::FunctionKeys,
                n("action code of function key F", i));

    // The default puts each column at its own number, so that an unchanged list shows columns 0 to
    // 14 in order.
    for (int i = 0; i <= 14; ++i)
        b.other(n("ColPos", i), K::Integer, i, R::ColumnPositions,
                n("position of result-list column ", i));

    b.other(QStringLiteral("Show_ClipBoard"), K::Boolean, false, R::PartsListShown,
            QStringLiteral("the parts-list window was shown"));
    // The setting's name and its control's differ by the prefix "MNU", so the control has to be
    // spelled out.
    b.boolControl(QStringLiteral("ShowPDFInBrowser"), true, R::PdfChoice,
                  main(QStringLiteral("MNUShowPDFInBrowser")));

    // The export dialog of the parts lists.
    const struct
    {
        // Setting name, default and check box of the export form. The names do not follow from
        // each other ("ExpDrw" belongs to "CB_Photo_SMALL"), which is why both are listed.
        const char *name;
        bool def;
        const char *box;
    } exportBoxes[] = {{"ExpSym", true, "CB_Symbol"},
                       {"ExpDrw", true, "CB_Photo_SMALL"},
                       {"ExpPhoto", false, "CB_Photo_BIG"},
                       {"TypeLink", true, "CBTypeLink"},
                       {"AsLinks", false, "CB_AsLinks"},
                       {"QRCode", false, "CBQRCodeLinksWanted"},
                       {"QRCodeType", false, "CBQRCodeTypeWanted"},
                       {"QRCodePartNo", false, "CBQRCodePartNoWanted"},
                       {"MultiLine", false, "CBMultiLine"},
                       {"QuickData", false, "CB_QuickData"},
                       {"QuickDataSingleCell", false, "CB_QuickData_SingleCell"}};
    for (const auto &e : exportBoxes)
        b.boolControl(QString::fromLatin1(e.name), e.def, R::PartsListWindow,
                      exportForm(QString::fromLatin1(e.box)));
    // Four check boxes, each with a language choice from the loop below. The controls differ by
    // the "CB" prefix: "CBAddLinkLanguage1" is the box and "AddLinkLanguage1" the choice.
    for (int i = 1; i <= 4; ++i)
        b.boolControl(n("AddLinkLanguage", i), false, R::PartsListWindow,
                      exportForm(n("CBAddLinkLanguage", i)));
    // Preselected list positions for settings 1 to 4, read with i - 1: "AddLinkLanguageItemIndex3"
    // gets 9. The array must have one value for each round of the loop.
    const int languageDefaults[] = {5, 6, 9, 10};
    for (int i = 1; i <= 4; ++i)
        b.control(n("AddLinkLanguageItemIndex", i), K::Integer, languageDefaults[i - 1],
                  R::PartsListWindow, exportForm(n("AddLinkLanguage", i)));
    b.boolControl(QStringLiteral("WithTableHeader"), true, R::PartsListWindow,
                  exportForm(QStringLiteral("CBWithTableHeader")));
    b.boolControl(QStringLiteral("CBBasketLink"), true, R::PartsListWindow,
                  exportForm(QStringLiteral("CBBasketLink")));
    b.boolControl(QStringLiteral("WithLineNumbers"), false, R::PartsListWindow,
                  exportForm(QStringLiteral("CBWithLineNumbers")));
    b.boolControl(QStringLiteral("ColourCodes"), false, R::PartsListWindow,
                  exportForm(QStringLiteral("CB_ColourCodes")));
    // "Exp" and "SortExp" are parallel series over the same 20 positions: one says whether a
    // position is checked, the other which column stands there. By default positions 0 to 4 are
    // checked and each holds the column of its own number. A check mark belongs to the position,
    // so the two series make sense only together.
    for (int i = 0; i <= 19; ++i)
        b.other(n("Exp", i), K::Boolean, i <= 4, R::PartsListWindow,
                n("export dialog: entry checked at position ", i) + QStringLiteral(" of CBExport"));
    for (int i = 0; i <= 19; ++i)
        b.other(n("SortExp", i), K::Integer, i, R::PartsListWindow,
                n("export dialog: column id at position ", i) + QStringLiteral(" of CBExport"));
    // A separate list of 12 positions with nothing checked by default. No series of column ids
    // goes with it.
    for (int i = 0; i <= 11; ++i)
        b.other(n("ExpL", i), K::Boolean, false, R::PartsListWindow,
                n("export dialog: entry checked at position ", i) +
                    QStringLiteral(" of CBExportLinks"));

    // Identity, the last search and a few fields of the main window.
    b.other(QStringLiteral("TopPanelExpanded"), K::Boolean, false, R::Creation,
            QStringLiteral("TWindowLayout.FTopPanelExpanded"));
    // The last search is kept as three entry fields and the part number shown. All four share one
    // reading moment, so they are restored together.
    b.control(QStringLiteral("LastID1"), K::String, QString(), R::LastSearch,
              main(QStringLiteral("EditID1")));
    b.control(QStringLiteral("LastID2"), K::String, QString(), R::LastSearch,
              main(QStringLiteral("EditID2")));
    b.control(QStringLiteral("LastX"), K::String, QString(), R::LastSearch,
              main(QStringLiteral("Edit_X")));
    b.computed(b.control(QStringLiteral("LastPartNo"), K::String, {}, R::LastSearch,
                         main(QStringLiteral("LabelPartNo"))),
               Computed::ExampleArticle);
    // These numbers belong to controls of the settings dialog but are read at creation, without
    // waiting for the dialog to be opened.
    b.control(QStringLiteral("MaxHistoryItems"), K::Integer, 10, R::Creation,
              settings("SpinEditMaxHistoryItems"));
    b.control(QStringLiteral("MaxPhotoWidth"), K::Integer, 300, R::Creation,
              settings("SpinEditMaxPhotoWidth"));
    b.control(QStringLiteral("Browser"), K::Integer, 0, R::Creation, settings("CBBrowser"));
    b.computed(b.other(QStringLiteral("Export_Path"), K::String, {}, R::Creation,
                       QStringLiteral("the remembered export folder")),
               Computed::DownloadsFolder);
    // The one entry whose reading moment is Nobody; its default is an empty text.
    b.other(QStringLiteral("ExePath"), K::String, QString(), R::Nobody,
            QStringLiteral("ProgramFolder"));
    // The setting is called EditCustNo but its control is "CBCustNo", and it has a reading moment
    // of its own.
    b.control(QStringLiteral("EditCustNo"), K::String, QString(), R::CustomerNumber,
              main(QStringLiteral("CBCustNo")));
    b.other(QStringLiteral("EPlanPAT"), K::String, QString(), R::Creation,
            QStringLiteral("TLocalTools.FEplanAccessToken, encrypted"));
    b.computed(b.other(QStringLiteral("ProductRange"), K::Integer, {}, R::Creation,
                       QStringLiteral("the checked product-range button of TSettings")),
               Computed::LanguageProductRange);

    // Window placement.
    b.other(QStringLiteral("WindowPositionLeft"), K::Integer, 100, R::WindowPosition,
            QStringLiteral("main window left"));
    b.other(QStringLiteral("WindowPositionTop"), K::Integer, 100, R::WindowPosition,
            QStringLiteral("main window top"));
    // The size is computed while the position above has the fixed default 100. Both halves of the
    // size use the same rule.
    b.computed(b.other(QStringLiteral("WindowWidth"), K::Integer, {}, R::Creation,
                       QStringLiteral("main window width")),
               Computed::FirstStartWindowSize);
    b.computed(b.other(QStringLiteral("WindowHeight"), K::Integer, {}, R::Creation,
                       QStringLiteral("main window height")),
               Computed::FirstStartWindowSize);
    // The limit in the text is a description. Nothing set here enforces it, so the code that reads
    // the value has to, and the same goes for the minimum sizes named further down.
    b.other(QStringLiteral("TreeWidth"), K::Integer, 250, R::Creation,
            QStringLiteral("width of PanelTree (above 1000 reads as 250)"));
    // The default depends on where the main window stands, so it cannot be a constant in this
    // table. The preview window further down uses the same two rules.
    b.computed(b.other(QStringLiteral("RevAccWindowPositionLeft"), K::Integer, {}, R::RevAccWindow,
                       QStringLiteral("reverse-accessories window left")),
               Computed::MainWindowLeftPlus100);
    b.computed(b.other(QStringLiteral("RevAccWindowPositionTop"), K::Integer, {}, R::RevAccWindow,
                       QStringLiteral("reverse-accessories window top")),
               Computed::MainWindowTopPlus100);
    b.other(QStringLiteral("RevAccWindowWidth"), K::Integer, 600, R::RevAccWindow,
            QStringLiteral("reverse-accessories window width"));
    b.other(QStringLiteral("RevAccWindowHeight"), K::Integer, 600, R::RevAccWindow,
            QStringLiteral("reverse-accessories window height"));
    b.computed(b.other(QStringLiteral("Window3DPreviewLeft"), K::Integer, {}, R::PreviewWindow,
                       QStringLiteral("CAD-preview window left")),
               Computed::MainWindowLeftPlus100);
    b.computed(b.other(QStringLiteral("Window3DPreviewTop"), K::Integer, {}, R::PreviewWindow,
                       QStringLiteral("CAD-preview window top")),
               Computed::MainWindowTopPlus100);
    b.other(QStringLiteral("Window3DPreviewWidth"), K::Integer, 450, R::PreviewWindow,
            QStringLiteral("CAD-preview client width (at least 50)"));
    b.other(QStringLiteral("Window3DPreviewHeight"), K::Integer, 450, R::PreviewWindow,
            QStringLiteral("CAD-preview client height (at least 50)"));
    b.other(QStringLiteral("3DWindowAlligned"), K::Boolean, true, R::PreviewWindow,
            QStringLiteral("the CAD-preview window's align button"));
    b.other(QStringLiteral("PanelPartsListHeight"), K::Integer, 200, R::Creation,
            QStringLiteral("height of PanelPartsList"));
    b.computed(b.other(QStringLiteral("PanelSubTop"), K::Integer, {}, R::Creation,
                       QStringLiteral("height of PanelSubTop (at least the splitter's minimum)")),
               Computed::SplitterTopMinimum);

    // Check marks of the main window's menus.
    b.boolControl(QStringLiteral("MNU_WindowFlash"), true, R::MenuChoices,
                  main(QStringLiteral("MNU_WindowFlash")));
    // Menu items that start unchecked and share the setting's name, so a name in this list is all
    // a further one needs.
    for (const char *name :
         {"MNU_BringToFront", "MNU_BringToFrontNotFocused", "MNU_ShowMessageWhenPhasedOut"})
        b.boolControl(QString::fromLatin1(name), false, R::MenuChoices,
                      main(QString::fromLatin1(name)));
    for (const char *name : kActionChoices) {
        const QString s = QString::fromLatin1(name);
        // The setting, its stored name and the menu item are one and the same string. RET_Search
        // is the only choice on by default, so a new line in the array starts as off.
        b.boolControl(s, s == QLatin1String("RET_Search"), R::MenuChoices, main(s));
    }

    // The settings dialog.
    b.boolControl(QStringLiteral("OverwriteLanguage2018_03"), false, R::Creation,
                  settings("OverwriteLanguage"));
    // The index of the language list has a computed default, while the check box above it starts
    // with a plain false.
    b.computed(b.control(QStringLiteral("OverwriteLanguageIndex"), K::Integer, {}, R::Creation,
                         settings("LanguageCB_Settings")),
               Computed::LanguageIndex);
    b.boolControl(QStringLiteral("Matchcode"), false, R::Creation, settings("CheckBoxMatchcode"));
    b.boolControl(QStringLiteral("LiveIDSearch"), true, R::Creation,
                  settings("CBLiveIDCodeSearch"));
    b.boolControl(QStringLiteral("UseOfflineConfigurator"), true, R::Creation,
                  main(QStringLiteral("BtnOffline")));
    b.boolControl(QStringLiteral("StayOnTopNew"), false, R::Creation,
                  settings("CheckBoxStayOnTop"));
    // computed() discards the false given here. The stored name differs from the name in one
    // capital letter. The index is built from the name without regard to case, so Find returns
    // this entry for either spelling.
    b.computed(b.boolControl(QStringLiteral("OutdatedProducts"), false, R::Creation,
                             settings("CheckBoxOutdatedProducts")),
               Computed::InternalUser)
        .storedName = QStringLiteral("OutDatedProducts");
    // The digit is appended to "CB900", which gives the nine names "CB9000" to "CB9008".
    for (int i = 0; i <= 8; ++i)
        b.boolControl(n("CB900", i), true, R::Creation,
                      QStringLiteral("TSettings.") + n("CB900", i));
    b.boolControl(QStringLiteral("ButtonsWithText"), false, R::Creation,
                  settings("CheckBoxButtonsWithText"));
    // Two separate Booleans for a pair of radio buttons. Their defaults must stay opposite so that
    // exactly one starts checked.
    b.boolControl(QStringLiteral("UseOLS"), true, R::Creation, settings("RB_OLS"));
    b.boolControl(QStringLiteral("UseCPQ"), false, R::Creation, settings("RB_CPQ"));
    // Five of the six places for the parts list start as false and PL_INTEGRATED below as true.
    // Changing a default here means changing another one with it, or none or two would be chosen.
    for (const char *name : {"PL_TOP", "PL_BOTTOM", "PL_LEFT", "PL_RIGHT", "PL_NONE"})
        b.boolControl(QString::fromLatin1(name), false, R::Creation, settings(name));
    b.boolControl(QStringLiteral("PL_INTEGRATED"), true, R::Creation, settings("PL_INTEGRATED"));
    b.boolControl(QStringLiteral("ShowTreePicPopup"), true, R::Creation,
                  settings("CheckBox_ShowTreePicPopup"));
    // The setting's name gives no hint of its control, so take the link from this line and don't
    // derive it from the name.
    b.boolControl(QStringLiteral("OTRS"), false, R::Creation, settings("CheckBox_ZAR_Copy"));

    b.boolControl(QStringLiteral("ClipboardMonitoring"), true, R::ActionSwitches,
                  main(QStringLiteral("ClipboardMonitoringOnOff")));
    b.boolControl(QStringLiteral("ActionOnReturn"), true, R::ActionSwitches,
                  main(QStringLiteral("RET_Enabled")));
    b.control(QStringLiteral("ZoomFactor"), K::Integer, 12, R::Zoom,
              main(QStringLiteral("TrackBarZoom")));
    // Starting widths of columns 0 to 4 by index: "ColWidth1" gets 175.
    const int widthDefaults[] = {6, 175, 80, 180, 30};
    for (int i = 0; i <= 4; ++i)
        b.other(n("ColWidth", i), K::Integer, widthDefaults[i], R::Creation,
                n("width of result-list column ", i));
    // Columns 5 to 13 are the information columns 1 to 9. They have one common default, a later
    // reading moment and their number in "slot": "ColWidth5" has slot 1, "ColWidth13" slot 9.
    for (int i = 5; i <= 13; ++i)
        b.other(n("ColWidth", i), K::Integer, 50, R::InfoColumn,
                n("width of result-list column ", i) + n(" (information column ", i - 4) + u')')
            .slot = i - 4;

    // The multi-export dialog.
    const auto multi = [](const QString &name) {
        return QStringLiteral("TExportFormMulit.") + name;
    };
    // The suffix "Mulit" keeps this name apart from the "WithLineNumbers" of the other export
    // dialog. Its spelling is part of the name, so a lookup has to use it too.
    b.boolControl(QStringLiteral("WithLineNumbersMulit"), false, R::Creation,
                  multi(QStringLiteral("CBWithLineNumbers")));
    b.boolControl(QStringLiteral("CB_StarMulit"), false, R::Creation,
                  multi(QStringLiteral("CB_Star")));
    b.boolControl(QStringLiteral("CB_ColourCodesMulit"), false, R::Creation,
                  multi(QStringLiteral("CB_ColourCodes")));
    // The settings count from 1 and the array from 0, hence i - 1; the bound 25 must equal the
    // array's length. On by default are the first five boxes, "CB_Type" to "CB_Drawing", and
    // number 17, "CB_PackagingUnit". Inserting a box in the middle of the array would tie the
    // later numbers to other boxes.
    for (int i = 1; i <= 25; ++i)
        b.boolControl(n("MulitSelect", i), i <= 5 || i == 17, R::Creation,
                      multi(QString::fromLatin1(kMultiExportBoxes[i - 1])));

    // The search history, five values per entry.
    const struct
    {
        // The prefix ends in an underscore, and the entry number follows it directly in the full
        // name. The history functions at the end spell out the same prefixes, so change both
        // together.
        const char *prefix;
        const char *def;
        const char *holds;
    } history[] = {{"HistPARTNO_", "X", "part number of history entry n"},
                   {"HistTYPE_", "", "type text of history entry n"},
                   {"HistID1_", "", "ID1 of history entry n"},
                   {"HistID2_", "", "ID2 of history entry n"},
                   {"HistTIMESTAMP_", "", "time stamp of history entry n"}};
    // One entry stands for a whole series, so the length of the history is not limited here.
    // "numbered" is what lets Find accept a number behind the prefix, and the default then holds
    // for each number: a missing "HistPARTNO_7" reads as "X".
    for (const auto &h : history)
        b.other(QString::fromLatin1(h.prefix), K::String, QString::fromLatin1(h.def), R::History,
                QString::fromLatin1(h.holds))
            .numbered = true;

    // Written where they are read.
    b.other(QStringLiteral("GUID"), K::String, QStringLiteral("X"), R::WrittenAtOnce,
            QStringLiteral("installation id"));
    // The default date is given as the number 0.0, not as a date object.
    b.other(QStringLiteral("LastUpdateChecked"), K::Date, 0.0, R::WrittenAtOnce,
            QStringLiteral("date of the last version check"));
    return b.entries;
}

// The members are initialised in the order they are declared, so the entries are complete when the
// constructor body walks them. The hash stores list positions and stays correct as long as the
// list is not changed after that.
struct Index
{
    QList<Entry> entries = build();
    QHash<QString, qsizetype> byName;
    Index()
    {
        // Names are lowered here and again in Find; both sides must do the same or nothing would
        // be found.
        for (qsizetype i = 0; i < entries.size(); ++i)
            byName.insert(entries[i].name.toLower(), i);
    }
};

const Index &index()
{
    // Built at the first call and kept until the program ends. Being constant, it lets Find hand
    // out pointers into the list that the caller can keep and must not delete.
    static const Index i;
    return i;
}

} // namespace

const QList<Entry> &All()
{
    return index().entries;
}

// Tries the whole name first and takes digits off the end only if that fails. The order matters
// because many ordinary names end in digits: "MulitSelect12" and "LastID1" are found as they
// stand. The result is null for an unknown name.
const Entry *Find(QStringView name)
{
    const Index &i = index();
    auto it = i.byName.constFind(name.toString().toLower());
    if (it != i.byName.constEnd())
        return &i.entries[it.value()];
    // A history value: the prefix and a decimal entry number.
    qsizetype end = name.size();
    // Moves "end" back over the digits: for "HistTYPE_12" it goes from 11 to 9, which leaves
    // "HistTYPE_" as the prefix.
    while (end > 0 && name[end - 1].isDigit())
        --end;
    // A name without digits at its end has already failed the lookup above, and one made of digits
    // alone has no prefix.
    if (end == name.size() || end == 0)
        return nullptr;
    it = i.byName.constFind(name.left(end).toString().toLower());
    // Without the test for "numbered", "GUID7" would be taken for the setting "GUID".
    if (it == i.byName.constEnd() || !i.entries[it.value()].numbered)
        return nullptr;
    // The entry is the shared one of the series and its name is the bare prefix. A caller that
    // needs the number must keep it from the name it asked for.
    return &i.entries[it.value()];
}

// Makes the form that Find takes apart again: 1 gives "HistPARTNO_1". The five values of one
// history entry are tied together by using the same number in all five functions.
QString HistoryPartNoName(int n)
{
    return QStringLiteral("HistPARTNO_") + QString::number(n);
}
// The number should not be negative: -1 gives "HistTYPE_-1", and Find would be left with the
// prefix "HistTYPE_-", which it does not know.
QString HistoryTypeName(int n)
{
    return QStringLiteral("HistTYPE_") + QString::number(n);
}
QString HistoryId1Name(int n)
{
    return QStringLiteral("HistID1_") + QString::number(n);
}
QString HistoryId2Name(int n)
{
    return QStringLiteral("HistID2_") + QString::number(n);
}
// The number is written without leading zeros, so sorting these names as text puts 10 before 2.
QString HistoryTimeStampName(int n)
{
    return QStringLiteral("HistTIMESTAMP_") + QString::number(n);
}

} // namespace SettingsCatalogue
