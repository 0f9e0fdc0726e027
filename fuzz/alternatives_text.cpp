// The alternatives text of additional-information column 4 and the dialog filled from it.
// Input: the row's quantity, a NUL byte, then the alternatives text (UTF-8).
#include "FuzzSupport.h"
#include "partslist/Alternatives.h"
#include "platform/Exceptions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QList<QByteArray> parts = Fuzz::Split(Fuzz::Bytes(data, size), '\0', 2);
    const QString text = QString::fromUtf8(parts.value(1));
    const std::vector<Alternatives::TAlternative> shown = Alternatives::Parse(text);
    Fuzz::Check(!shown.empty() && shown.size() <= 3, "one to three alternatives");
    for (size_t k = 1; k < shown.size(); ++k)
        Fuzz::Check(!shown[k].TypeText.isEmpty(), "a later alternative has its type");

    TPartsListRow row;
    row.Caption = QString::fromUtf8(parts[0]);
    Alternatives::TArticleTexts articles;
    articles.PackagingUnit = [](const QString &partNo) { return partNo; };
    try {
        const Alternatives::TDialog d = Alternatives::Fill(row, text, {}, articles);
        Fuzz::Check(d.Areas[0].Shown, "the first area is shown");
        Fuzz::Check(d.InsertAllVisible == (shown.size() > 1), "insert-all with a second one");
        for (const Alternatives::TArea &a : d.Areas)
            Fuzz::Check(!a.Shown || !a.Quantity.isEmpty(), "a shown area has a quantity");
    } catch (const EConvertError &) {
        // A quantity that is no whole number ends the action.
    }
    return 0;
}
