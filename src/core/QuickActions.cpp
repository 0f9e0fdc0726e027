/*
 * Maps the numeric codes of quick actions to lists of operations and hands these to the window.
 * StepsOf is where a code becomes steps: Run passes its result to ITargets, and the Return-key and
 * clipboard tables take most of their entries from it, so changing a code's steps changes those
 * menus too. Both tables are built once, on first use, and their order is the running order. No
 * operation is carried out here.
 */
#include "core/QuickActions.h"

namespace QuickActions {

// Without a default label, a compiler can warn when a new Op has no case here. The returned
// literals live as long as the program, so callers may keep the pointer.
const char *OpName(Op op)
{
    switch (op) {
    case Op::Add2PartsListNew:
        return "Add2PartsListNew";
    case Op::BtnAdd2BasketClick:
        return "BtnAdd2BasketClick";
    case Op::ChooseSorvanePro:
        return "ChooseSorvanePro";
    case Op::ButtonAdd2SorvaneClick:
        return "ButtonAdd2SorvaneClick";
    case Op::DelAllClick:
        return "DelAllClick";
    case Op::PartsListCopyAllClick:
        return "PartsListCopyAllClick";
    case Op::CADBasketClick:
        return "CADBasketClick";
    case Op::ButtonDeliveryDatePartsListClick:
        return "ButtonDeliveryDatePartsListClick";
    case Op::MassDownloadClick:
        return "MassDownloadClick";
    case Op::QuickAdd:
        return "QuickAdd";
    case Op::ExcelRunClick:
        return "ExcelRunClick";
    case Op::BtnAddPartslistToOnlineBasketClick:
        return "BtnAddPartslistToOnlineBasketClick";
    case Op::PopupMenuSorvaneClick:
        return "PopupMenuSorvaneClick";
    case Op::BtnDeliveryDateClick:
        return "BtnDeliveryDateClick";
    case Op::BtnDocumentationClick:
        return "BtnDocumentationClick";
    case Op::BtnAccessoriesClick:
        return "BtnAccessoriesClick";
    case Op::BtnDataSheetClick:
        return "BtnDataSheetClick";
    case Op::BtnSparePartsClick:
        return "BtnSparePartsClick";
    case Op::BtnLocalCADClick:
        return "BtnLocalCADClick";
    case Op::EnableBringToFrontTimer:
        return "EnableBringToFrontTimer";
    case Op::CopyPartNoToClipboardClick:
        return "CopyPartNoToClipboardClick";
    case Op::CopyPartNoandTypeToClipboardClick:
        return "CopyPartNoandTypeToClipboardClick";
    case Op::CopyPartNoAndTypeAndRestToClipboardClick:
        return "CopyPartNoAndTypeAndRestToClipboardClick";
    case Op::CopyPartNoAndTypeAndRestAndPUToClipboardClick:
        return "CopyPartNoAndTypeAndRestAndPUToClipboardClick";
    case Op::CopyROZToClipboardClick:
        return "CopyROZToClipboardClick";
    case Op::CopyTypeCodeToClipboardClick:
        return "CopyTypeCodeToClipboardClick";
    case Op::CopyTypeAndPartNoToClipboardClick:
        return "CopyTypeAndPartNoToClipboardClick";
    case Op::CopyTypeAndPartNoAndRestToClipboardClick:
        return "CopyTypeAndPartNoAndRestToClipboardClick";
    case Op::Copy_Drawing:
        return "Copy_Drawing";
    case Op::ShowPhotoHiRes:
        return "ShowPhotoHiRes";
    case Op::Copy_PhotoClick:
        return "Copy_PhotoClick";
    case Op::Copy_Sym:
        return "Copy_Sym";
    case Op::CopyProductInformation:
        return "CopyProductInformation";
    case Op::OutlookCopyAllClick:
        return "OutlookCopyAllClick";
    case Op::CopyIDforSAPClick:
        return "CopyIDforSAPClick";
    case Op::CheckConfigurationConsistency:
        return "CheckConfigurationConsistency";
    case Op::BtnUserClick:
        return "BtnUserClick";
    case Op::SelectLanguage:
        return "SelectLanguage";
    case Op::ClickQuickStart:
        return "ClickQuickStart";
    case Op::SetBrowser:
        return "SetBrowser";
    case Op::SetBasketTarget:
        return "SetBasketTarget";
    case Op::ButtonSearchClick:
        return "ButtonSearchClick";
    case Op::BtnCADClick:
        return "BtnCADClick";
    }
    // Reached only by a value outside the enumerators, such as one cast from an int.
    return "";
}

// The two ranges are tested before the single codes and share no number with the cases below.
// Neither kNoActionSetting (200) nor kNoActionItem (333) lies in a range or has a case, so both
// give an empty list.
QList<Step> StepsOf(int code)
{
    // Both ends count: 100 gives entry 0 and 167 gives entry 67.
    if (code >= kLanguageBase && code <= kLanguageLast)
        return {{Op::SelectLanguage, code - kLanguageBase}};
    // Button numbers start at 1, so the base itself is left out: 301 gives button 1, 320 gives
    // button 20, and 300 ends in the empty list.
    if (code > kQuickStartBase && code <= kQuickStartLast)
        return {{Op::ClickQuickStart, code - kQuickStartBase}};
    switch (code) {
    case 1:
        return {{Op::Add2PartsListNew}};
    case 2:
        return {{Op::BtnAdd2BasketClick}};
    // Each inner brace pair is one step, so this makes two, with the edition chosen before the
    // export runs. A second value inside one pair is that step's argument instead.
    case 3:
        return {{Op::ChooseSorvanePro}, {Op::ButtonAdd2SorvaneClick}};
    case 11:
        return {{Op::DelAllClick}};
    case 13:
        return {{Op::PartsListCopyAllClick}};
    case 14:
        return {{Op::CADBasketClick}};
    case 15:
        return {{Op::ButtonDeliveryDatePartsListClick}};
    case 16:
        return {{Op::MassDownloadClick}};
    case 18:
        return {{Op::QuickAdd, QuickAddPartNo}};
    case 19:
        return {{Op::QuickAdd, QuickAddType}};
    // The columns are bits and combine: 1 | 2 passes 3, for part number and type together.
    case 20:
        return {{Op::QuickAdd, QuickAddPartNo | QuickAddType}};
    case 22:
        return {{Op::ExcelRunClick}};
    case 23:
        return {{Op::BtnAddPartslistToOnlineBasketClick}};
    case 24:
        return {{Op::PopupMenuSorvaneClick}};
    case 51:
        return {{Op::BtnDeliveryDateClick}};
    case 52:
        return {{Op::BtnDocumentationClick}};
    case 53:
        return {{Op::BtnAccessoriesClick}};
    case 54:
        return {{Op::BtnDataSheetClick}};
    case 55:
        return {{Op::BtnSparePartsClick}};
    case 56:
        return {{Op::BtnLocalCADClick}, {Op::EnableBringToFrontTimer}};
    case 81:
        return {{Op::CopyPartNoToClipboardClick}};
    case 82:
        return {{Op::CopyPartNoandTypeToClipboardClick}};
    case 83:
        return {{Op::CopyPartNoAndTypeAndRestToClipboardClick}};
    case 84:
        return {{Op::CopyROZToClipboardClick}};
    case 85:
        return {{Op::CopyTypeCodeToClipboardClick}};
    case 86:
        return {{Op::Copy_Drawing}};
    // Showing comes before copying, and the Return-key and clipboard tables take over both steps
    // through StepsOf(87).
    case 87:
        return {{Op::ShowPhotoHiRes}, {Op::Copy_PhotoClick}};
    case 88:
        return {{Op::Copy_Sym}};
    // The layout numbers don't follow the codes: 89 passes 1, 90 passes 0, 91 passes 2 and 92
    // passes 3.
    case 89:
        return {{Op::CopyProductInformation, 1}};
    case 90:
        return {{Op::CopyProductInformation, 0}};
    case 91:
        return {{Op::CopyProductInformation, 2}};
    case 92:
        return {{Op::CopyProductInformation, 3}};
    case 93:
        return {{Op::OutlookCopyAllClick}};
    case 94:
        return {{Op::CopyIDforSAPClick}};
    case 95:
        return {{Op::CheckConfigurationConsistency}};
    case 96:
        return {{Op::BtnUserClick}};
    case 97:
        return {{Op::CopyTypeAndPartNoToClipboardClick}};
    case 98:
        return {{Op::CopyTypeAndPartNoAndRestToClipboardClick}};
    case 99:
        return {{Op::CopyPartNoAndTypeAndRestAndPUToClipboardClick}};
    // The four codes share one return: 501 gives browser choice 1 and 504 gives choice 4.
    case 501:
    case 502:
    case 503:
    case 504:
        return {{Op::SetBrowser, code - 500}};
    case 512:
        return {{Op::SetBasketTarget, 0}};
    case 513:
        return {{Op::SetBasketTarget, 1}};
    // Gaps in the numbering, such as 12, 17 or 21, end here; the caller gets an empty list, not an
    // error.
    default:
        return {};
    }
}

// Each step has returned before the next one starts. ITargets::Run gives no result back, so a step
// that could not do its work doesn't stop the ones after it by a return value. A code without
// steps leaves targets untouched.
void Run(int code, ITargets &targets)
{
    for (const Step &step : StepsOf(code))
        targets.Run(step);
}

// The returned reference stays the same on every call. RET_Search and RET_CAD spell out their
// operation because StepsOf has no code for it; the other entries reuse a code, so RET_Sorvane
// brings both steps of code 3.
const QList<OrderedAction> &ReturnKeyOrder()
{
    static const QList<OrderedAction> order = {
        {"RET_ShippingDate", StepsOf(51)},
        {"RET_Search", {{Op::ButtonSearchClick}}},
        {"RET_PDF", StepsOf(52)},
        {"RET_CAD", {{Op::BtnCADClick}}},
        {"RET_Accessories", StepsOf(53)},
        {"RET_Datasheet", StepsOf(54)},
        {"RET_Add2Basket", StepsOf(2)},
        {"RET_SPC", StepsOf(55)},
        {"RET_UserManual", StepsOf(96)},
        {"RET_PL", StepsOf(1)},
        {"RET_PDM", StepsOf(56)},
        {"RET_Sorvane", StepsOf(3)},
        // The copy group: at most one of them is checked.
        {"RET_PartNo", StepsOf(81)},
        {"RET_PartNoType", StepsOf(82)},
        {"RET_PartNoTypeDes", StepsOf(83)},
        {"RET_PartNoTypeDesPU", StepsOf(99)},
        {"RET_Type", StepsOf(85)},
        {"RET_Des", StepsOf(84)},
        {"RET_Photo", StepsOf(87)},
        {"RET_LineDrawing", StepsOf(86)},
        {"RET_Symbol", StepsOf(88)},
        {"RET_OutlookComplete", StepsOf(93)},
        {"RET_Complete", StepsOf(89)},
        {"RET_CompleteTableline", StepsOf(90)},
        {"RET_WordComplete", StepsOf(91)},
        {"RET_OutlookTableLine", StepsOf(92)},
    };
    return order;
}

// Here the copies come right after the shipping date and before basket, documents and parts list,
// while the Return key runs them last. Codes 97 and 98 appear only in this list; search,
// BtnCADClick and code 96 only in the other.
const QList<OrderedAction> &ClipboardActionOrder()
{
    static const QList<OrderedAction> order = {
        {"AT_ShippingDate", StepsOf(51)},
        {"CB_PartNo", StepsOf(81)},
        {"CB_PartNoType", StepsOf(82)},
        {"CB_PartNotypeDesignation", StepsOf(83)},
        {"CB_PartNoTypeDesignationPU", StepsOf(99)},
        {"CB_Designation", StepsOf(84)},
        {"CB_Type", StepsOf(85)},
        {"CB_TypePartNo", StepsOf(97)},
        {"CB_TypePartNoDesignation", StepsOf(98)},
        {"CB_LineDrawing", StepsOf(86)},
        {"CB_Photo", StepsOf(87)},
        {"CB_Symbol", StepsOf(88)},
        {"CB_FullProductinformation", StepsOf(89)},
        {"CB_FullProductinformationTableLine", StepsOf(90)},
        {"PR_Worddocument", StepsOf(91)},
        {"PR_Outlookmailtableline", StepsOf(92)},
        {"PR_Outlookfullinfo", StepsOf(93)},
        {"AT_Sorvane", StepsOf(3)},
        {"AT_OnlineBasket", StepsOf(2)},
        {"DO_Documentation", StepsOf(52)},
        {"DO_Accessories", StepsOf(53)},
        {"DO_Datasheet", StepsOf(54)},
        {"DO_Spareparts", StepsOf(55)},
        {"AT_Partslist", StepsOf(1)},
        {"DO_LocalCAD", StepsOf(56)},
    };
    return order;
}

} // namespace QuickActions
