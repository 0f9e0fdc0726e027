// A customer's Customers.txt, one customer number per line, as the customer-number box
// takes it: read in its encoding, split into lines and written back unchanged.
#include "FuzzSupport.h"
#include "platform/TextLinesFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = Fuzz::Bytes(data, size);
    const TTextLinesFile file = TTextLinesFile::FromData(bytes);
    const TTextLinesFile again = TTextLinesFile::FromData(file.Data());
    Fuzz::Check(again.Lines == file.Lines, "the lines written and read again");
    Fuzz::Check(
        TTextLinesFile::Load(Fuzz::WriteFile(QStringLiteral("Customers.txt"), bytes)).Lines ==
            file.Lines,
        "the file reads as its bytes");
    return 0;
}
