// Node lines of the product tree ("id;parent id;flags"), as the tree table and the customer's
// tree-node file give them: the first half of the lines as catalogue lines, the rest as
// customer lines.
#include "core/ProductTreeBuild.h"
#include "core/ProductTreeModel.h"
#include "platform/Exceptions.h"
#include "platform/HashedStringList.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const QStringList lines = SplitTextLines(text);
    const qsizetype half = lines.size() / 2;
    const THashedStringList tree(lines.mid(0, half));
    TProductTreeInput input;
    input.TreeNodes = &tree;
    input.ShopNodeIds = &tree;
    input.NodeNames = &tree;
    input.RegionIndex = static_cast<int>(size % 8);
    for (const QString &line : lines.mid(half))
        input.CustomerNodes.append({line, line});
    try {
        TProductTreeModel model;
        BuildProductTree(model, input);
    } catch (const Exception &) {
    }
    return 0;
}
