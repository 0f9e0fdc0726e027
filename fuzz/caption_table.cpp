// The caption table: rows parsed, then evaluated against a context that knows every name
// the rows use, with program texts that name their number.
#include "FuzzSupport.h"
#include "core/CaptionTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    TCaptionTable table;
    try {
        table = TCaptionTable::Parse(QString::fromUtf8(Fuzz::Bytes(data, size)),
                                     QStringLiteral("fuzz.txt"));
    } catch (const ECaptionTableError &) {
        // A table that the parser refuses with its own error is an ordinary result; another
        // exception type would end the run as a finding.
        return 0;
    }
    TCaptionContext context;
    context.text = [](int number) { return QString::number(number); };
    context.current = [](const QString &target, const QString &property) {
        return target + u'/' + property;
    };
    // The context is filled from the parsed rows before Evaluate, so the names they use are known
    // there.
    for (const TCaptionRow &row : table.rows()) {
        Fuzz::Check(!row.terms.isEmpty() && TCaptionTable::IsProperty(row.property),
                    "a parsed row has terms and a known property");
        if (!row.condition.isEmpty())
            context.conditions.insert(row.condition, row.line % 2 == 0);
        for (const TCaptionTerm &t : row.terms) {
            if (t.kind == TCaptionTerm::Kind::Variable)
                context.variables.insert(t.value, t.value.toLower());
        }
    }
    const QList<TCaptionAssignment> assignments = table.Evaluate(context);
    // A row may yield no assignment, so the number of rows is only an upper limit.
    Fuzz::Check(assignments.size() <= table.rows().size(), "one assignment per text at most");
    return 0;
}
