// The catalogue tables of the main window.
#include "core/CatalogueTables.h"
#include "core/forms/MainForm.h"

// Loads the main window's catalogue tables in one batch and picks the regional ones by number. The
// article tables and the LFP tables are selected through two different numberings, so an index for
// one lookup must not be passed to the other: 4 means EMEA here but NAS in LfpOfRegion. Both
// lookups hand out the window's own members, not copies. The LFP tables get their content from
// LoadFirstActivationTables, which does its work once.
const THashedStringList *TMainForm::ArticlesOfRange(int range) const
{
    // A range outside 3 to 10 has no table and gives null, so callers must check the result.
    switch (range) {
    case 3:
        return &FArticlesDACH;
    case 4:
        return &FArticlesEMEA;
    case 5:
        return &FArticlesGCN;
    case 6:
        return &FArticlesIN;
    case 7:
        return &FArticlesNAM;
    case 8:
        return &FArticlesNAS;
    case 9:
        return &FArticlesSAM;
    case 10:
        return &FArticlesSEA;
    default:
        return nullptr;
    }
}

const THashedStringList &TMainForm::LfpOfRegion(int regionIndex) const
{
    // Unlike ArticlesOfRange, this has a result for every index: 0, negative and unknown values
    // all fall back to EMEA.
    switch (regionIndex) {
    case 1:
        return FLfpNAM;
    case 2:
        return FLfpGCN;
    case 3:
        return FLfpDACH;
    case 4:
        return FLfpNAS;
    case 5:
        return FLfpSEA;
    case 6:
        return FLfpIN;
    case 7:
        return FLfpSAM;
    default:
        return FLfpEMEA;
    }
}

void TMainForm::LoadFirstActivationTables()
{
    // A repeated call returns here, so the tables are not loaded again and the fixed code starts
    // below are not added twice.
    if (FFirstActivationTablesLoaded)
        return;
    // Needed only until their lines are joined into FXLengthInfos, hence locals rather than
    // members.
    THashedStringList units, maxima, minima, partNos;
    CatalogueTables::LoadAll({
        {QStringLiteral("AccDataArticleIDtoLink"), &FAccLinkTable},
        {QStringLiteral("BNN_ID"), &FBnnIdTable},
        {QStringLiteral("TYPE_"), &FTypeTable},
        {QStringLiteral("PACKINGUNIT_"), &FPackingUnitTable},
        {QStringLiteral("SORTTYPE_"), &FSortTypeTable},
        {QStringLiteral("BTN_"), &FButtonTable},
        {QStringLiteral("PIC_"), &FPictureTable},
        {QStringLiteral("SYM_"), &FSymbolTable},
        {QStringLiteral("XYNO_"), &FXYNoTable},
        {QStringLiteral("TREENODES_"), &FTreeNodesTable},
        {QStringLiteral("QuobelNodeID"), &FShopNodeIdTable},
        {QStringLiteral("NodeNames"), &FNodeNamesTable},
        {QStringLiteral("TreeNode1"), &FTreeNode1Table},
        {QStringLiteral("TreeNode2"), &FTreeNode2Table},
        {QStringLiteral("TreeNode3"), &FTreeNode3Table},
        {QStringLiteral("TreeNode4"), &FTreeNode4Table},
        {QStringLiteral("TreeNode5"), &FTreeNode5Table},
        {QStringLiteral("PartNoIDCodeTool"), &FIdCodeToolTable},
        {QStringLiteral("RelDataSheet"), &FRelDataSheetTable},
        {QStringLiteral("PRICEUSERS"), &FPriceUsers},
        {QStringLiteral("PartNo_Quenlot"), &FQuenlotPartNoTable},
        {QStringLiteral("LFP_EMEA"), &FLfpEMEA},
        {QStringLiteral("LFP_NAM"), &FLfpNAM},
        {QStringLiteral("LFP_GCN"), &FLfpGCN},
        {QStringLiteral("LFP_DACH"), &FLfpDACH},
        {QStringLiteral("LFP_NAS"), &FLfpNAS},
        {QStringLiteral("LFP_SEA"), &FLfpSEA},
        {QStringLiteral("LFP_IN"), &FLfpIN},
        {QStringLiteral("LFP_SAM"), &FLfpSAM},
        {QStringLiteral("AccDataLinkToAccArticleIDListPR"), &FAccGroupArticlesTable},
        {QStringLiteral("AccGroupID"), &FAccGroupIdTable},
        {QStringLiteral("AccTXT"), &FAccTextTable},
        {QStringLiteral("ZweiZeiligerIDCode"), &FTwoLineIdCodeTable},
        {QStringLiteral("LBStartIDCode"), &FIdCodeStartTable},
        {QStringLiteral("ProductStrings"), &FProductStrings},
        {QStringLiteral("OUTDATEDPRODUCTS"), &FOutdatedProducts},
        {QStringLiteral("UNITID"), &units},
        {QStringLiteral("VALMAX"), &maxima},
        {QStringLiteral("VALMIN"), &minima},
        {QStringLiteral("X_PARTNO"), &partNos},
    });
    // Added after the load, so these five starts join the ones read from LBStartIDCode.
    for (const char *start : {"HM", "KM", "KS", "FE", "EA"})
        FIdCodeStartTable.Add(QString::fromLatin1(start));

    // The length tables are parallel records, the header line being record 0.
    const int records =
        qMin(qMin(units.Count(), maxima.Count()), qMin(minima.Count(), partNos.Count()));
    // The shortest table sets the count, which keeps every index below valid: with 120, 120, 118
    // and 120 lines, 118 records are built and the surplus lines are dropped. The header stays in
    // as record 0, so record i matches line i of each table.
    FXLengthInfos.clear();
    FXLengthInfos.reserve(records);
    for (int i = 0; i < records; ++i)
        FXLengthInfos.append(TXLengthInfo{partNos[i], minima[i], maxima[i], units[i]});
    // Set last, so the flag stands only for a load that ran to its end.
    FFirstActivationTablesLoaded = true;
}
