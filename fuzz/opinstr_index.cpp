// The operating-instructions index: the id list and the document lines of a package, split
// at ";" and "," as the window reads them. Input: the id list, a NUL byte, the document index.
#include "FuzzSupport.h"
#include "core/OpInstrDocuments.h"
#include "core/TextHelpers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QList<QByteArray> parts = Fuzz::Split(Fuzz::Bytes(data, size), '\0', 2);
    const QString ids = QString::fromUtf8(parts[0]);
    const QString index = parts.size() > 1 ? QString::fromUtf8(parts[1]) : ids;

    // Without quotes and NULs a strict split is a cut: joined again it gives the text back.
    for (const QString &line : SplitTextLines(index)) {
        const QStringList fields = TextHelpers::SplitDelimitedText(line, u';', true);
        if (!line.contains(u'"') && !line.contains(QChar(u'\0')))
            Fuzz::Check(fields.join(u';') == line, "a strict split loses nothing");
        TextHelpers::SplitDelimitedText(line, u',', false);
    }

    const THashedStringList idList(SplitTextLines(ids));
    const QString partNo = idList.Count() > 0 ? idList[0].section(u';', 0, 0) : QString();
    TOpInstrDocuments docs(idList, THashedStringList(SplitTextLines(index)), partNo);
    const QStringList items = docs.FillOpInstrLanguages();
    const int selected = TOpInstrDocuments::SelectLanguage(items, QStringLiteral("en"));
    Fuzz::Check(selected < items.size() && (selected >= 0) == !items.isEmpty(),
                "the selection is one of the items");
    for (const QString &item : items) {
        const QStringList entries = docs.ListOpInstrDocuments(OpInstr::LanguageNameToCode(item));
        Fuzz::Check(entries.size() == docs.FOpInstrListFileIds().size(),
                    "every entry has its member name");
    }
    return 0;
}
