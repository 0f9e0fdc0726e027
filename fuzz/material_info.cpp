// The material-information service's answer to an ident-code look-up, and the entry it is
// asked for. Input: the entry, a NUL byte, then the answer.
#include "FuzzSupport.h"
#include "core/IdCodeSearch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QList<QByteArray> parts = Fuzz::Split(Fuzz::Bytes(data, size), '\0', 2);
    const IdCodeSearch::TIdCodes codes = IdCodeSearch::Split(QString::fromUtf8(parts[0]));
    Fuzz::Check(codes.ID1 == codes.ID1.trimmed() && codes.ID2 == codes.ID2.trimmed(),
                "ident codes are trimmed");
    const QString answer = parts.size() > 1 ? QString::fromUtf8(parts[1]) : QString();

    int asked = 0;
    QStringList candidates;
    IdCodeSearch::TLookup lookup;
    IdCodeSearch::Resolve(
        codes, QStringLiteral("+0L"),
        [&](const QString &, const QString &) {
            ++asked;
            return answer;
        },
        [&](const QString &partNo) {
            candidates.append(partNo);
            return false;
        },
        lookup);
    Fuzz::Check(asked >= 1 && asked <= 3, "at most three requests");
    Fuzz::Check(!lookup.Found && lookup.LastAnswer == answer, "the last answer is kept");
    Fuzz::Check(IdCodeSearch::IsErrorAnswer(answer) == candidates.isEmpty(),
                "candidates are tried exactly when the answer is no error");
    return 0;
}
