#pragma once

#include <QList>
#include <QString>

// The quick actions of the main window: the codes that function keys, the Return key and
// clipboard monitoring choose, and the operations each code runs. Which operation stands
// for which window handler is the window's business (TMainFormActionTargets).
namespace QuickActions {

// Code of a function key without an action, as stored in the settings.
constexpr int kNoActionSetting = 200;
// Tag of the no-action item of a function-key menu.
constexpr int kNoActionItem = 333;
// Language entries: code 100 + entry index; quick-start buttons 300 + button number.
constexpr int kLanguageBase = 100;
constexpr int kLanguageLast = 167;
constexpr int kQuickStartBase = 300;
constexpr int kQuickStartLast = 320;

enum class Op {
    Add2PartsListNew,       // the shown article(s) into the current parts list
    BtnAdd2BasketClick,     // online basket
    ChooseSorvanePro,       // the schematic tool's professional edition is used
    ButtonAdd2SorvaneClick, // schematic-tool export
    DelAllClick,            // parts-list window: clear lists
    PartsListCopyAllClick,
    CADBasketClick,
    ButtonDeliveryDatePartsListClick,
    MassDownloadClick,
    QuickAdd, // arg: QuickAddPartNo | QuickAddType, from the clipboard
    ExcelRunClick,
    BtnAddPartslistToOnlineBasketClick,
    PopupMenuSorvaneClick,
    BtnDeliveryDateClick,
    BtnDocumentationClick,
    BtnAccessoriesClick,
    BtnDataSheetClick,
    BtnSparePartsClick,
    BtnLocalCADClick,
    EnableBringToFrontTimer,
    CopyPartNoToClipboardClick,
    CopyPartNoandTypeToClipboardClick,
    CopyPartNoAndTypeAndRestToClipboardClick,
    CopyPartNoAndTypeAndRestAndPUToClipboardClick,
    CopyROZToClipboardClick,
    CopyTypeCodeToClipboardClick,
    CopyTypeAndPartNoToClipboardClick,
    CopyTypeAndPartNoAndRestToClipboardClick,
    Copy_Drawing,
    ShowPhotoHiRes,
    Copy_PhotoClick,
    Copy_Sym,
    CopyProductInformation, // arg: layout
    OutlookCopyAllClick,
    CopyIDforSAPClick,
    CheckConfigurationConsistency,
    BtnUserClick,
    SelectLanguage,  // arg: language entry; nothing when it is already selected
    ClickQuickStart, // arg: button number 1..20
    SetBrowser,      // arg: browser choice 1..4 of the settings
    SetBasketTarget, // arg: 0 online shop, 1 CPQ
    ButtonSearchClick,
    BtnCADClick,
};

enum QuickAddColumns { QuickAddPartNo = 1, QuickAddType = 2 };

struct Step
{
    Op op;
    int arg = 0;
    bool operator==(const Step &) const = default;
};

// The name of an operation, as the window's handler is called.
const char *OpName(Op op);

// What a code runs, in order; empty for a code without an action.
QList<Step> StepsOf(int code);

// The window's side: runs one operation.
class ITargets
{
public:
    virtual ~ITargets() = default;
    virtual void Run(const Step &step) = 0;
};

// Runs the steps of a code.
void Run(int code, ITargets &targets);

// A menu item of the Return-key or clipboard-action menus and what it runs when checked.
struct OrderedAction
{
    const char *item;
    QList<Step> steps;
};

// The Return-key toggles in the order they run (the copy choices last).
const QList<OrderedAction> &ReturnKeyOrder();

// The clipboard actions in the order they run after a clipboard hit.
const QList<OrderedAction> &ClipboardActionOrder();

} // namespace QuickActions
