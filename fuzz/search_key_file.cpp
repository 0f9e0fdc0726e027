// A customer's AdditionalSearchkey.txt, read as the first activation reads it: keys, their
// box items in sorted order, the two-line part numbers.
#include "FuzzSupport.h"
#include "platform/Exceptions.h"
#include "productinfo/SearchKeyFile.h"

#include <QDate>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Fuzz::WriteFile(QStringLiteral("keys/AdditionalSearchkey.txt"), Fuzz::Bytes(data, size));
    QStringList problems;
    try {
        const TSearchKeyFile f = ReadSearchKeyFile(Fuzz::Folder() + QStringLiteral("/keys"),
                                                   {QStringLiteral("AdditionalSearchkey.txt")},
                                                   QDate(2025, 1, 1), problems);
        Fuzz::Check(SearchKeyItems(f.Keys).size() == f.Keys.size(), "one box item per key");
        for (const TSearchKey key : f.Keys) {
            Fuzz::Check(!key.Field(0).contains(u'='), "the customer part number ends at \"=\"");
            for (int field = 1; field < 10; ++field)
                Fuzz::Check(!key.Field(field).contains(u';'), "the fields end at \";\"");
        }
    } catch (const EConvertError &) {
        // an expiry date that is no date
    }
    return 0;
}
