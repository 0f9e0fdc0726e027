// A customer's ProductFilter<k>.txt: the button's settings and its part numbers.
#include "FuzzSupport.h"
#include "productinfo/ProductFilterFiles.h"

// Stores the input as ProductFilter3.txt, reads that one name back and checks which filter it
// turned on: number 3 must be visible whatever the bytes are, even none, while 1 and 9 stay
// hidden.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Fuzz::WriteFile(QStringLiteral("filters/ProductFilter3.txt"), Fuzz::Bytes(data, size));
    QStringList problems;
    const TProductFilters filters =
        ReadProductFilters(Fuzz::Folder() + QStringLiteral("/filters"),
                           {QStringLiteral("ProductFilter3.txt")}, problems);
    Fuzz::Check(filters[3].Visible, "the filter of an existing file is shown");
    Fuzz::Check(!filters[1].Visible && !filters[9].Visible, "only the file's filter");
    return 0;
}
