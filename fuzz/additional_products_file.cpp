// A customer's AdditionalProducts.txt: its settings, legends and product lines (plain or
// scrambled) turned into result rows.
#include "FuzzSupport.h"
#include "core/ProductRows.h"
#include "productinfo/ProductFilterFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Fuzz::WriteFile(QStringLiteral("products/AdditionalProducts.txt"), Fuzz::Bytes(data, size));
    QStringList problems;
    const TAdditionalProducts products =
        ReadAdditionalProducts(Fuzz::Folder() + QStringLiteral("/products"),
                               {QStringLiteral("AdditionalProducts.txt")}, problems);
    if (!products.Loaded)
        return 0;
    TProductRowStore rows;
    TScrambleKeys keys;
    // Fixed keys make a scrambled line take the same path each time an input is replayed.
    keys.UserId = 1234;
    keys.DomainId = 4321;
    // A std::array of bool starts with indeterminate values, so the fill must come before its use.
    std::array<bool, 10> shown;
    shown.fill(true);
    const int lines = AddAdditionalProductRows(products, rows, 0, QStringLiteral("C"), keys, shown,
                                               [](TProductData &) {});
    // The returned number counts product lines, not rows: a line may leave no row, so the row
    // count below is only bounded by it.
    Fuzz::Check(lines == products.Lines.size(), "every product line is counted");
    Fuzz::Check(rows.RootCount() <= lines, "no more rows than lines");
    return 0;
}
