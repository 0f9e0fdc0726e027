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
        for (qsizetype i = 0; i < m.Entries.size(); ++i) {
            Fuzz::Check(!m.Entries.Key(i).contains(u'='), "a message's key ends at the first =");
            Fuzz::Check(!m.Entries.Text(i).contains(u';'), "a message's text ends at the first ;");
        }
    } catch (const EConvertError &) {
        // an expiry date that is no date
    }
    return 0;
}
