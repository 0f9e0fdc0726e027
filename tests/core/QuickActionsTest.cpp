/*
 * Checks which operations the quick-action codes run and how the return-key and clipboard action
 * lists are ordered. A recorder stands in for the real targets: QuickActions::Run passes it the
 * steps of a code, it writes them down as text, and the joined text is compared with a table. The
 * two order tests run nothing. They compare the item names and then match the steps of items with
 * StepsOf a code, so the table is what ties those codes to named operations.
 */
#include "core/QuickActions.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace QuickActions;

namespace {

// Records the operations it is asked to run, as "Name" or "Name(arg)".
class RecordingTargets : public ITargets
{
public:
    void Run(const Step &step) override
    {
        QString call = QString::fromLatin1(OpName(step.op));
        // A zero argument is normally left out, so code 1 reads "Add2PartsListNew". For these
        // three operations zero is a real choice and must show: code 90 gives
        // "CopyProductInformation(0)", code 100 "SelectLanguage(0)" and code 512
        // "SetBasketTarget(0)". A new operation with a meaningful zero has to be added here, or
        // its zero case records as a bare name.
        if (step.arg != 0 || step.op == Op::CopyProductInformation ||
            step.op == Op::SelectLanguage || step.op == Op::SetBasketTarget)
            call += QStringLiteral("(%1)").arg(step.arg);
        calls.append(call);
    }
    QStringList calls;
};

QStringList run(int code)
{
    // A new recorder for each code, so that no calls carry over from the code before.
    RecordingTargets t;
    QuickActions::Run(code, t);
    return t.calls;
}

struct CodeCase
{
    int code;
    // An empty text means that nothing may run: a recorder without calls joins to an empty string,
    // which compares equal to it.
    const char *calls; // ";" between several
};

// One row per action code, the multi-step ones and the ranges' ends among them.
const CodeCase kCodes[] = {
    {1, "Add2PartsListNew"},
    {2, "BtnAdd2BasketClick"},
    {3, "ChooseSorvanePro;ButtonAdd2SorvaneClick"}, // the professional edition first
    {11, "DelAllClick"},
    {13, "PartsListCopyAllClick"},
    {14, "CADBasketClick"},
    {15, "ButtonDeliveryDatePartsListClick"},
    {16, "MassDownloadClick"},
    {18, "QuickAdd(1)"}, // part numbers
    {19, "QuickAdd(2)"}, // type codes
    {20, "QuickAdd(3)"}, // both
    {22, "ExcelRunClick"},
    {23, "BtnAddPartslistToOnlineBasketClick"},
    {24, "PopupMenuSorvaneClick"},
    {51, "BtnDeliveryDateClick"},
    {52, "BtnDocumentationClick"},
    {53, "BtnAccessoriesClick"},
    {54, "BtnDataSheetClick"},
    {55, "BtnSparePartsClick"},
    {56, "BtnLocalCADClick;EnableBringToFrontTimer"},
    {81, "CopyPartNoToClipboardClick"},
    {82, "CopyPartNoandTypeToClipboardClick"},
    {83, "CopyPartNoAndTypeAndRestToClipboardClick"},
    {84, "CopyROZToClipboardClick"},
    {85, "CopyTypeCodeToClipboardClick"},
    {86, "Copy_Drawing"},
    {87, "ShowPhotoHiRes;Copy_PhotoClick"}, // the large photo is loaded first
    {88, "Copy_Sym"},
    {89, "CopyProductInformation(1)"},
    {90, "CopyProductInformation(0)"},
    {91, "CopyProductInformation(2)"},
    {92, "CopyProductInformation(3)"},
    {93, "OutlookCopyAllClick"},
    {94, "CopyIDforSAPClick"},
    {95, "CheckConfigurationConsistency"},
    {96, "BtnUserClick"},
    {97, "CopyTypeAndPartNoToClipboardClick"},
    {98, "CopyTypeAndPartNoAndRestToClipboardClick"},
    {99, "CopyPartNoAndTypeAndRestAndPUToClipboardClick"},
    {100, "SelectLanguage(0)"},
    {167, "SelectLanguage(67)"},
    {301, "ClickQuickStart(1)"},
    {320, "ClickQuickStart(20)"},
    {501, "SetBrowser(1)"},
    {504, "SetBrowser(4)"},
    {512, "SetBasketTarget(0)"},
    {513, "SetBasketTarget(1)"},
    // Codes without an action: the settings' none, the no-action item, gaps and the ends
    // just outside the ranges.
    {200, ""},
    {333, ""},
    {-1, ""},
    {0, ""},
    {12, ""},
    {17, ""},
    {168, ""},
    {300, ""},
    {321, ""},
    {505, ""},
    {514, ""},
};

TEST(QuickActionsTest, EveryCodeRunsItsOperations)
{
    for (const CodeCase &c : kCodes) {
        const QString expected = QString::fromLatin1(c.calls);
        // Joining keeps the order, so code 87 passes only if ShowPhotoHiRes comes before
        // Copy_PhotoClick. A mismatch does not stop the loop; the remaining codes are still
        // checked.
        EXPECT_EQ(run(c.code).join(u';'), expected) << c.code;
    }
}

QStringList items(const QList<OrderedAction> &order)
{
    QStringList names;
    for (const OrderedAction &a : order)
        names.append(QString::fromLatin1(a.item));
    return names;
}

TEST(QuickActionsTest, ReturnKeyOrder)
{
    EXPECT_EQ(items(ReturnKeyOrder()).join(u' '),
              "RET_ShippingDate RET_Search RET_PDF RET_CAD RET_Accessories RET_Datasheet "
              "RET_Add2Basket RET_SPC RET_UserManual RET_PL RET_PDM RET_Sorvane RET_PartNo "
              "RET_PartNoType RET_PartNoTypeDes RET_PartNoTypeDesPU RET_Type RET_Des RET_Photo "
              "RET_LineDrawing RET_Symbol RET_OutlookComplete RET_Complete "
              "RET_CompleteTableline RET_WordComplete RET_OutlookTableLine");
    // The toggles run what the function-key codes run; the two without a code run their
    // buttons.
    const auto stepsOf = [](const char *item) {
        for (const OrderedAction &a : ReturnKeyOrder()) {
            // Compares the characters, since equal names need not share one address.
            if (qstrcmp(a.item, item) == 0)
                return a.steps;
        }
        // An unknown name gives no steps. That cannot pass for a match below, because codes 56 and
        // 87 have two steps each in the table and the other two expectations name one step.
        return QList<Step>{};
    };
    EXPECT_EQ(stepsOf("RET_PDM"), StepsOf(56));
    EXPECT_EQ(stepsOf("RET_Photo"), StepsOf(87));
    EXPECT_EQ(stepsOf("RET_Search"), QList<Step>{{Op::ButtonSearchClick}});
    EXPECT_EQ(stepsOf("RET_CAD"), QList<Step>{{Op::BtnCADClick}});
}

TEST(QuickActionsTest, ClipboardActionOrder)
{
    // The delivery date first, then the copy-back, the exports and the windows opened; the
    // parts list and the local CAD last.
    EXPECT_EQ(items(ClipboardActionOrder()).join(u' '),
              "AT_ShippingDate CB_PartNo CB_PartNoType CB_PartNotypeDesignation "
              "CB_PartNoTypeDesignationPU CB_Designation CB_Type CB_TypePartNo "
              "CB_TypePartNoDesignation CB_LineDrawing CB_Photo CB_Symbol "
              "CB_FullProductinformation CB_FullProductinformationTableLine PR_Worddocument "
              "PR_Outlookmailtableline PR_Outlookfullinfo AT_Sorvane AT_OnlineBasket "
              "DO_Documentation DO_Accessories DO_Datasheet DO_Spareparts AT_Partslist "
              "DO_LocalCAD");
    const QList<OrderedAction> &order = ClipboardActionOrder();
    // Runs parallel to the names above, position by position: index 0 pairs AT_ShippingDate with
    // code 51, index 17 AT_Sorvane with code 3, and index 24 DO_LocalCAD with code 56. An item
    // moved in one list must move in the other too.
    const int codes[] = {51, 81, 82, 83, 99, 84, 85, 97, 98, 86, 87, 88, 89,
                         90, 91, 92, 93, 3,  2,  52, 53, 54, 55, 1,  56};
    // Has to stop the test on a mismatch, because the loop indexes codes by the length of order
    // and would read past the array if order were longer.
    ASSERT_EQ(order.size(), int(std::size(codes)));
    for (int i = 0; i < order.size(); ++i)
        EXPECT_EQ(order[i].steps, StepsOf(codes[i])) << order[i].item;
}

} // namespace
