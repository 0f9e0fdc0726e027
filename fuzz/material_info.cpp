// The material-information service's answer to an ident-code look-up, as the search reads
// it: the entry split into its codes, the answer indented (or taken as an error), the
// candidates tried and the codes shown. Input: the entry, a NUL byte, then the answer.
#include "FuzzSupport.h"
#include "core/IdCodeSearch.h"
#include "core/SearchText.h"
#include "services/MisClient.h"

namespace {

// The program's own client, with the service's answer in place of the request.
class AnswerClient : public TMisClient
{
public:
    explicit AnswerClient(QString answer) : m_answer(std::move(answer)) {}
    QString SendOnline(const QString &) override { return m_answer; }

private:
    QString m_answer;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QList<QByteArray> parts = Fuzz::Split(Fuzz::Bytes(data, size), '\0', 2);
    const IdCodeSearch::TIdCodes codes = IdCodeSearch::Split(QString::fromUtf8(parts[0]));
    Fuzz::Check(codes.ID1 == codes.ID1.trimmed() && codes.ID2 == codes.ID2.trimmed(),
                "ident codes are trimmed");
    AnswerClient client(parts.size() > 1 ? QString::fromUtf8(parts[1]) : QString());

    int asked = 0;
    bool answered = false; // some answer was no error
    QString answer;
    QStringList candidates;
    IdCodeSearch::TLookup lookup;
    IdCodeSearch::Resolve(
        codes, QStringLiteral("+0L"),
        [&](const QString &id1, const QString &id2) {
            ++asked;
            answer = MaterialInfo::Request(&client, QString(), id1, id2, false);
            answered = answered || !IdCodeSearch::IsErrorAnswer(answer);
            return answer;
        },
        [&](const QString &partNo) {
            candidates.append(partNo);
            return false;
        },
        lookup);
    Fuzz::Check(asked >= 1 && asked <= 3, "at most three requests");
    Fuzz::Check(!lookup.Found && lookup.LastAnswer == answer, "the last answer is kept");
    Fuzz::Check(answered == !candidates.isEmpty(),
                "candidates are tried exactly when an answer is no error");
    IdCodeSearch::AnswerValue(lookup.LastAnswer, QStringLiteral("Part1"));
    IdCodeSearch::AnswerValue(lookup.LastAnswer, QStringLiteral("Part2"));
    SearchText::GetStrokeFromTypeCode(lookup.ID1);
    return 0;
}
