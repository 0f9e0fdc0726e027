// A customer's AdditionalTreeNodes.txt: the node lines with their parents, and the part
// numbers placed into the rows of a small result list.
#include "FuzzSupport.h"
#include "core/ProductRows.h"
#include "productinfo/ProductFilterFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Fuzz::WriteFile(QStringLiteral("tree/AdditionalTreeNodes.txt"), Fuzz::Bytes(data, size));
    QStringList problems;
    const TCustomerTreeNodes nodes =
        ReadCustomerTreeNodes(Fuzz::Folder() + QStringLiteral("/tree"), problems);
    if (!nodes.Loaded)
        return 0;
    Fuzz::Check(nodes.Lines.size() == nodes.Captions.size(), "one caption per node");
    TProductRowStore rows;
    for (const char *partNo : {"100", "8000", "1", ""}) {
        TProductData d;
        d.PartNo = QString::fromLatin1(partNo);
        rows.AddRoot(std::move(d));
    }
    AssignCustomerTreeNodes(nodes, rows);
    return 0;
}
