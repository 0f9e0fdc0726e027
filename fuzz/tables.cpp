// Catalogue tables and the other line lists: the byte-order mark picks the encoding, the
// lines are looked up by value and taken apart at their separators.
#include "FuzzSupport.h"
#include "core/KV_Str.h"
#include "platform/HashedStringList.h"
#include "platform/TextCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = Fuzz::Bytes(data, size);
    THashedStringList list;
    list.LoadFromData(bytes);

    const TextCodec::Encoding encoding = TextCodec::detect(bytes);
    const QString text = TextCodec::decode(bytes);
    Fuzz::Check(TextCodec::decode(TextCodec::encode(text, encoding)) == text,
                "a decoded text encodes back to itself");
    if (encoding == TextCodec::Encoding::Ansi)
        Fuzz::Check(TextCodec::encode(text, encoding) == bytes, "the 8-bit code page round trip");

    THashedStringList again;
    again.SetText(list.Text());
    Fuzz::Check(again.lines() == list.lines(), "lines written and split again");

    // The program looks up and splits single lines; a few of them show every rule.
    for (int i = 0; i < list.Count() && i < 64; ++i) {
        const QString &line = list[i];
        const int found = list.IndexOf(line);
        Fuzz::Check(found >= i && list[found].toUpper() == line.toUpper(),
                    "a line is found at its last occurrence");
        if (line.count(u';') < 255) {
            QStringList fields;
            for (int n = 1; n <= line.count(u';') + 1; ++n)
                fields.append(KV_Str::GetField(line, u';', static_cast<std::uint8_t>(n)));
            Fuzz::Check(fields.join(u';') == line, "the fields make up the line");
        }
        const std::int32_t tokens = KV_Str::CountTokens(line, u",");
        KV_Str::GetToken(line, u",", qMin(tokens, 8));
        KV_Str::RemoveWhiteSpace(line);
        list.Names(i);
        list.ValueFromIndex(i);
    }
    return 0;
}
