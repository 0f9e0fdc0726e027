// The catalogue tables of the main window.
#include "core/CatalogueTables.h"
#include "core/forms/MainForm.h"

const THashedStringList *TMainForm::ArticlesOfRange(int range) const
{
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
    if (FFirstActivationTablesLoaded)
        return;
    const auto load = [](const char *name) {
        return CatalogueTables::Load(QString::fromLatin1(name));
    };
    FAccLinkTable = load("AccDataArticleIDtoLink");
    FBnnIdTable = load("BNN_ID");
    FTypeTable = load("TYPE_");
    FPackingUnitTable = load("PACKINGUNIT_");
    FSortTypeTable = load("SORTTYPE_");
    FButtonTable = load("BTN_");
    FPictureTable = load("PIC_");
    FSymbolTable = load("SYM_");
    FXYNoTable = load("XYNO_");
    FTreeNodesTable = load("TREENODES_");
    FShopNodeIdTable = load("QuobelNodeID");
    FNodeNamesTable = load("NodeNames");
    FTreeNode1Table = load("TreeNode1");
    FTreeNode2Table = load("TreeNode2");
    FTreeNode3Table = load("TreeNode3");
    FTreeNode4Table = load("TreeNode4");
    FTreeNode5Table = load("TreeNode5");
    FIdCodeToolTable = load("PartNoIDCodeTool");
    FRelDataSheetTable = load("RelDataSheet");
    FPriceUsers = load("PRICEUSERS");
    FQuenlotPartNoTable = load("PartNo_Quenlot");
    FLfpEMEA = load("LFP_EMEA");
    FLfpNAM = load("LFP_NAM");
    FLfpGCN = load("LFP_GCN");
    FLfpDACH = load("LFP_DACH");
    FLfpNAS = load("LFP_NAS");
    FLfpSEA = load("LFP_SEA");
    FLfpIN = load("LFP_IN");
    FLfpSAM = load("LFP_SAM");
    FAccGroupArticlesTable = load("AccDataLinkToAccArticleIDListPR");
    FAccGroupIdTable = load("AccGroupID");
    FAccTextTable = load("AccTXT");
    FTwoLineIdCodeTable = load("ZweiZeiligerIDCode");
    FIdCodeStartTable = load("LBStartIDCode");
    for (const char *start : {"HM", "KM", "KS", "FE", "EA"})
        FIdCodeStartTable.Add(QString::fromLatin1(start));
    FProductStrings = load("ProductStrings");
    FOutdatedProducts = load("OUTDATEDPRODUCTS");

    // The length tables are parallel records, the header line being record 0.
    const THashedStringList units = load("UNITID");
    const THashedStringList maxima = load("VALMAX");
    const THashedStringList minima = load("VALMIN");
    const THashedStringList partNos = load("X_PARTNO");
    const int records =
        qMin(qMin(units.Count(), maxima.Count()), qMin(minima.Count(), partNos.Count()));
    FXLengthInfos.clear();
    FXLengthInfos.reserve(records);
    for (int i = 0; i < records; ++i)
        FXLengthInfos.append(TXLengthInfo{partNos[i], minima[i], maxima[i], units[i]});
    FFirstActivationTablesLoaded = true;
}
