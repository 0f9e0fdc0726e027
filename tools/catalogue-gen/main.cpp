#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringList>

#include <cstdio>

// Placeholder: writes every table with its header only.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: pardex-catalogue-gen <output folder>\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(out);
    const QStringList names = {"PARTNO_", "ARTICLES_DACH", "ARTICLES_EMEA", "ARTICLES_GCN",
        "ARTICLES_IN", "ARTICLES_NAM", "ARTICLES_NAS", "ARTICLES_SAM", "ARTICLES_SEA",
        "ProgramStrings", "AccDataArticleIDtoLink", "BNN_ID", "TYPE_", "PACKINGUNIT_",
        "SORTTYPE_", "BTN_", "PIC_", "SYM_", "XYNO_", "TREENODES_", "QuobelNodeID", "NodeNames",
        "TreeNode1", "TreeNode2", "TreeNode3", "TreeNode4", "TreeNode5", "PartNoIDCodeTool",
        "RelDataSheet", "PRICEUSERS", "PartNo_Quenlot", "LFP_EMEA", "LFP_NAM", "LFP_GCN",
        "LFP_DACH", "LFP_NAS", "LFP_SEA", "LFP_IN", "LFP_SAM", "AccDataLinkToAccArticleIDListPR",
        "AccGroupID", "AccTXT", "ZweiZeiligerIDCode", "LBStartIDCode", "ProductStrings",
        "OUTDATEDPRODUCTS", "UNITID", "VALMAX", "VALMIN", "X_PARTNO"};
    for (const QString &n : names) {
        QFile f(out + "/" + n);
        if (!f.open(QIODevice::WriteOnly))
            return 1;
        f.write("\xEF\xBB\xBF");
    }
    return 0;
}
