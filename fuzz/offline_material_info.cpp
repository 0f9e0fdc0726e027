// The offline material-information component's answer, as the search reads it: indented
// (or taken as an error) and its values read. Input: the entry, a NUL byte, the answer.
#include "FuzzSupport.h"
#include "core/IdCodeSearch.h"
#include "services/MisClient.h"

namespace {

// The program's own client, with the component's answer in place of the component.
class ComponentAnswer : public TMisClient
{
public:
    explicit ComponentAnswer(QString answer) : m_answer(std::move(answer)) {}
    QString SendOffline(const QString &) override { return m_answer; }

private:
    QString m_answer;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QList<QByteArray> parts = Fuzz::Split(Fuzz::Bytes(data, size), '\0', 2);
    const IdCodeSearch::TIdCodes codes = IdCodeSearch::Split(QString::fromUtf8(parts[0]));
    ComponentAnswer client(parts.size() > 1 ? QString::fromUtf8(parts[1]) : QString());
    const QString answer = MaterialInfo::Request(&client, QString(), codes.ID1, codes.ID2, true);
    Fuzz::Check(answer == MaterialInfo::kErrorAnswer || answer.isEmpty() ||
                    answer.trimmed().startsWith(u'<'),
                "the error answer or the answer as indented XML");
    for (const char *name : {"Part1", "Part2", "Optimal", "Requested"})
        IdCodeSearch::AnswerValue(answer, QString::fromLatin1(name));
    return 0;
}
