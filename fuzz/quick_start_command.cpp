// A quick-start command template of AdditionalSettings.txt: the environment expansion, the
// split into program and arguments and the placeholders. Input: the template, then after
// each NUL byte an environment value and a placeholder value.
#include "FuzzSupport.h"
#include "platform/CommandLineArgs.h"
#include "services/QuickStart.h"

namespace {

// Takes a template through expansion and split step by step, then through QuickStart::Build, and
// compares the two outcomes. Values gives the same input text for each placeholder, so a text with
// blanks or quotes can turn up wherever the template asks for one. The split made before any
// placeholder is filled serves as the reference for the number of arguments.
struct Values : QuickStart::IValues
{
    QString value;
    QString CustomerNoText() const override { return value; }
    QString AddInfo(int) const override { return value; }
    QString AdditionalSearchKey() const override { return value; }
    QString PartNo() const override { return value; }
    QString TypeCode() const override { return value; }
    QString Edit1() const override { return value; }
    QString Edit2() const override { return value; }
    QString ExeDir() const override { return value; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QList<QByteArray> parts = Fuzz::Split(Fuzz::Bytes(data, size), '\0', 3);
    // value() gives an empty array for a part that is not there: an input without a NUL byte is a
    // template with empty environment and placeholder values.
    const QString commandTemplate = QString::fromUtf8(parts.value(0));
    const QString envValue = QString::fromUtf8(parts.value(1));
    Values values;
    values.value = QString::fromUtf8(parts.value(2));
    const auto environment = [&](const QString &name) -> std::optional<QString> {
        // VAR, in any letter case, is the one variable that exists, possibly with an empty value;
        // other names give nullopt, which is distinct from empty.
        if (name.compare(QStringLiteral("VAR"), Qt::CaseInsensitive) == 0)
            return envValue;
        return std::nullopt;
    };

    const QString expanded = EnvironmentStrings::Expand(commandTemplate, environment);
    const QStringList split = CommandLineArgs::Split(expanded);
    Fuzz::Check(split.size() <= expanded.size(), "no more parts than characters");
    const QuickStart::TCommand command = QuickStart::Build(commandTemplate, values, environment);
    Fuzz::Check(split.isEmpty() == (command.kind == QuickStart::TCommand::Kind::None),
                "only an empty command does nothing");
    // The first part is the program: a split of three parts must give two arguments. The guard
    // keeps an empty split from asking for -1.
    if (!split.isEmpty())
        Fuzz::Check(command.Arguments.size() == split.size() - 1,
                    "inserted values never add or remove arguments");
    return 0;
}
