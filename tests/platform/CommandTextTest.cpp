// Environment references of the user's own command texts, and the split of a command line
// into program and arguments.
#include "platform/CommandLineArgs.h"
#include "platform/EnvironmentStrings.h"

#include <gtest/gtest.h>
#include <map>

namespace {

// The map is searched by exact spelling, so a test using this look-up sees no any-case matching;
// that belongs to ProcessEnvironment.
EnvironmentStrings::Lookup lookupIn(std::map<QString, QString> vars)
{
    // The closure owns the map, so the look-up stays valid after this function returns.
    return [vars = std::move(vars)](const QString &name) -> std::optional<QString> {
        const auto it = vars.find(name);
        if (it == vars.end())
            return std::nullopt;
        return it->second;
    };
}

// In "%undefined%PATH%" the name between the first two signs is not found, so "%undefined" stays
// and the second sign opens "%PATH%", which gives "/bin".
TEST(EnvironmentStrings, ExpandsDefinedReferencesOnly)
{
    const auto env = lookupIn({{"TEMP", "/tmp"}, {"X", "%TEMP%"}, {"PATH", "/bin"}});
    const struct
    {
        QString text, expanded;
    } cases[] = {
        {"%TEMP%/file", "/tmp/file"},
        {"%partno% %type%", "%partno% %type%"}, // undefined stays
        {"%X%", "%TEMP%"},                      // values are not expanded again
        {"%undefined%PATH%", "%undefined/bin"}, // the closing "%" may open the next one
        {"100%", "100%"},
        {"%%TEMP%", "%/tmp"},
        {"a %TEMP% \t\r\n", "a /tmp"}, // trailing blanks and controls are cut
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(EnvironmentStrings::Expand(c.text, env), c.expanded) << c.text.toStdString();
}

TEST(EnvironmentStrings, ExactNameFirstThenAnyCase)
{
    // Two variables that differ only in case show that an exact match wins over the other
    // spelling.
    qputenv("PARDEX_TEST_Var", "exact");
    qputenv("PARDEX_TEST_VAR", "upper");
    const auto env = EnvironmentStrings::ProcessEnvironment();
    EXPECT_EQ(env("PARDEX_TEST_Var"), QString("exact"));
    EXPECT_EQ(env("PARDEX_TEST_VAR"), QString("upper"));
    // No variable has this spelling, so either value may answer and the test fixes no order
    // between them.
    const std::optional<QString> other = env("pardex_test_var");
    // Stops the test here when nothing was found, as the next line dereferences the optional.
    ASSERT_TRUE(other);
    EXPECT_TRUE(*other == "exact" || *other == "upper");
    EXPECT_FALSE(env("PARDEX_TEST_NONE"));
    qunsetenv("PARDEX_TEST_Var");
    qunsetenv("PARDEX_TEST_VAR");
}

TEST(CommandLineArgs, SplitsAsWindowsProgramsDo)
{
    // Backslashes are literal except before a quote: in e\\"f g" the pair becomes one backslash
    // and the quote still opens, giving e\f g.
    const struct
    {
        QString line;
        QStringList parts;
    } cases[] = {
        {R"(C:\Tools\Tool.exe 1234 "a b")", {R"(C:\Tools\Tool.exe)", "1234", "a b"}},
        {R"("C:\Program Files\x.exe" -a)", {R"(C:\Program Files\x.exe)", "-a"}},
        {"  prog\t a  b ", {"prog", "a", "b"}},
        {R"(p a\\b "c\"d" e\\"f g")", {"p", R"(a\\b)", R"(c"d)", R"(e\f g)"}},
        {R"(p "a""b" "")", {"p", R"(a"b)", ""}},
        {R"(p "unclosed rest)", {"p", "unclosed rest"}},
        {R"("unclosed program)", {"unclosed program"}},
        {"", {}},
        {" \t ", {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CommandLineArgs::Split(c.line), c.parts) << c.line.toStdString();
}

} // namespace
