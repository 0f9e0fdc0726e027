// A customer's AdditionalMessage.txt: the expiry notice, the document link and the messages
// with their links, looked up by part number.
#include "FuzzSupport.h"
#include "platform/Exceptions.h"
#include "productinfo/InfoColumnFiles.h"

#include <QDate>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Fuzz::WriteFile(QStringLiteral("messages/AdditionalMessage.txt"), Fuzz::Bytes(data, size));
    try {
        const TMessageFile m =
            ReadMessageFile(Fuzz::Folder() + QStringLiteral("/messages"),
                            {QStringLiteral("AdditionalMessage.txt")}, QDate(2025, 1, 1));
        Fuzz::Check(m.Keys.size() == m.Entries.size(), "one key per message");
        for (const TAddInfo &entry : m.Entries)
            Fuzz::Check(!entry.Key.contains(u'='), "a message's key ends at the first =");
    } catch (const EConvertError &) {
        // an expiry date that is no date
    }
    return 0;
}
