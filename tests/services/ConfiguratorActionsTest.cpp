/*
 * Exercises the helpers behind the configurator's actions with plain strings and no fixture:
 * captions, change reports, values cut out of XML answers, special cases of the first ident code,
 * document paths, and the parsing used for a local CAD start. The tests don't depend on one
 * another. Two of them change process-wide state, the deployment overrides and the default locale,
 * and undo it in their own body, so an early exit between the change and its undoing would leak
 * into later tests.
 */
#include "services/ConfiguratorActions.h"

#include "core/Deployment.h"
#include "platform/Exceptions.h"
#include "services/LocalCadStart.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

using namespace ConfiguratorActions;

std::string text(const QString &s)
{
    return s.toStdString();
}

TEST(ConfiguratorActions, ConfigureCaption)
{
    // The second code follows a bar only when it is visible and not empty. The type code steps in
    // only for a part number that stands alone: "12345" turns into DSBC-32-100, but with a visible
    // X9 it stays "12345|X9". An empty first code still leaves the blank after the prefix.
    const struct
    {
        const char *id1;
        bool id2Visible;
        const char *id2;
        const char *caption;
    } cases[] = {
        {"AB-12", true, "X9", " Configure AB-12|X9"},
        {"AB-12", false, "X9", " Configure AB-12"}, // a hidden ID2 is not the article's
        {"AB-12", true, "", " Configure AB-12"},
        {"12345", false, "", " Configure DSBC-32-100"}, // a part number shows the type code
        {"12345", true, "X9", " Configure 12345|X9"},
        {"", false, "", " Configure "},
    };
    for (const auto &c : cases)
        EXPECT_EQ(text(ConfigureCaption(QStringLiteral(" Configure"), QString::fromUtf8(c.id1),
                                        c.id2Visible, QString::fromUtf8(c.id2),
                                        QStringLiteral("DSBC-32-100"))),
                  c.caption)
            << c.id1;
    // The separator goes with the code: a hidden code drops both, even if its text is still
    // filled.
    EXPECT_EQ(Id2IfVisible(QStringLiteral("-"), false, QStringLiteral("stale")), "");
    EXPECT_EQ(Id2IfVisible(QStringLiteral("-"), true, QStringLiteral("X9")), "-X9");
}

TEST(ConfiguratorActions, CheckChangeReport)
{
    const TShownCodes before{"111", "AB", "C1"};
    const QString type = QStringLiteral("Type"), partNo = QStringLiteral("Part no.");

    // A changed part number decides the layout even though the codes differ too: each state takes
    // one line.
    const auto other = CheckChangeReport(before, {"222", "AB-N", "C2"}, type, partNo);
    ASSERT_TRUE(other);
    EXPECT_EQ(other->Title, partNo);
    EXPECT_EQ(text(other->Text), "\u2716 111 - AB  C1\r\n\u2714 222 - AB-N  C2");

    // With 111 on both sides only the codes differ, so they get lines of their own and the title
    // switches to the type.
    const auto codes = CheckChangeReport(before, {"111", "AB", "C1-N"}, type, partNo);
    ASSERT_TRUE(codes);
    EXPECT_EQ(codes->Title, type);
    EXPECT_EQ(text(codes->Text), "\u2716 111\r\nAB  C1\r\n\r\n\u2714 111\r\nAB  C1-N");

    // Equal codes give no report at all, not an empty one.
    EXPECT_FALSE(CheckChangeReport(before, before, type, partNo));
}

TEST(ConfiguratorActions, AnswersAndCodes)
{
    const QString items = QStringLiteral(
        "<Items><Item_Varko><MatNo>8000000</MatNo><SAP_Configuration><OrderCode_01>AB&amp;C"
        "</OrderCode_01><OrderCode_02>Z</OrderCode_02></SAP_Configuration></Item_Varko></Items>");
    const TItemsCodes codes = ReadItemsCodes(items);
    EXPECT_EQ(codes.MatNo, "8000000");
    EXPECT_EQ(codes.Code1, "AB&C");
    EXPECT_EQ(codes.Code2, "Z");
    // Empty, truncated and foreign XML all yield empty fields instead of an exception.
    for (const char *broken : {"", "<Items><Item_Varko>", "<Other/>"}) {
        const TItemsCodes none = ReadItemsCodes(QString::fromUtf8(broken));
        EXPECT_TRUE(none.MatNo.isEmpty() && none.Code1.isEmpty() && none.Code2.isEmpty()) << broken;
    }

    const QString answer = QStringLiteral("<Optimal>0008000000</Optimal><Part1>AB</Part1>");
    // Leading zeros are dropped, so 0008000000 comes back as 8000000.
    EXPECT_EQ(MaterialInfoValue(answer, QStringLiteral("Optimal")), "8000000");
    EXPECT_EQ(MaterialInfoValue(answer, QStringLiteral("Part1")), "AB");
    EXPECT_EQ(MaterialInfoValue(answer, QStringLiteral("Part2")), "");

    // Runs of dots and blanks vanish, and the hyphen left over from "-...-" goes with them.
    EXPECT_EQ(CleanOfflineCode1(QStringLiteral("DSBC-32-...-PPVA   -N3...")), "DSBC-32-PPVA-N3");
}

TEST(ConfiguratorActions, SpecialCasesOfId1)
{
    Deployment::setOverride(QStringLiteral("ConfiguratorId1ReplaceFrom"), QStringLiteral("OLD-1"));
    Deployment::setOverride(QStringLiteral("ConfiguratorId1ReplaceTo"), QStringLiteral("NEW-1"));
    // The list tolerates a blank after a semicolon and an empty entry.
    Deployment::setOverride(QStringLiteral("ConfiguratorId1Cleared"),
                            QStringLiteral("INC-1; INC-2;;INC-3;INC-4"));
    const TId1SpecialCases cases = TId1SpecialCases::FromDeployment();
    // The overrides go before Apply is called, which proves that the object keeps the values it
    // read.
    Deployment::clearOverrides();
    EXPECT_EQ(cases.Apply(QStringLiteral("OLD-1")), "NEW-1");
    for (const char *cleared : {"INC-1", "INC-2", "INC-3", "INC-4"})
        EXPECT_EQ(cases.Apply(QString::fromLatin1(cleared)), "") << cleared;
    // Only a whole code is cleared; INC-12 merely starts with INC-1.
    EXPECT_EQ(cases.Apply(QStringLiteral("INC-12")), "INC-12");
    EXPECT_EQ(TId1SpecialCases::FromDeployment().Apply(QStringLiteral("OLD-1")), "OLD-1");
}

TEST(ConfiguratorActions, DocumentPath)
{
    // The slash is taken out of the name; a hidden ID2 adds nothing.
    EXPECT_EQ(ConfigDocumentPath("/tmp/p/", "8000000", "AB/C", "", true, "Datasheet"),
              "/tmp/p/8000000-ABCDatasheet.pdf");
    // The colon is dropped like the slash, so "-X:1" adds "-X1".
    EXPECT_EQ(ConfigDocumentPath("/tmp/p/", "8000000", "AB/C", "-X:1", false, "Datasheet"),
              "/tmp/p/8000000-ABC-X1.pdf");
    // Nothing in the codes leaves the temporary folder.
    EXPECT_EQ(ConfigDocumentPath("/tmp/p/", "1", "../../etc/x", "", false, ""),
              "/tmp/p/1-....etcx.pdf");
}

TEST(LocalCadStart, NumbersWhateverTheLocale)
{
    // A default-constructed QLocale copies the current default, so it has to be taken before the
    // next line replaces it.
    const QLocale saved;
    // German writes decimals with a comma, so parsing that followed the default locale would
    // misread "12.5".
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_DOUBLE_EQ(LocalCadStart::XLength(QStringLiteral("12.5")), 12.5);
    EXPECT_DOUBLE_EQ(LocalCadStart::XLength(QStringLiteral(" 100 ")), 100.0);
    for (const char *bad : {"12,5", "", "abc", "1,000.5"})
        EXPECT_THROW(LocalCadStart::XLength(QString::fromLatin1(bad)), EConvertError) << bad;
    QLocale::setDefault(saved);

    EXPECT_EQ(LocalCadStart::PartNumber(QStringLiteral("8000000")), 8000000);
    // The last value is all digits but does not fit into 32 bits.
    for (const char *bad : {"", "8000000A", "12.5", "99999999999"})
        EXPECT_THROW(LocalCadStart::PartNumber(QString::fromLatin1(bad)), EConvertError) << bad;

    for (const char *kind : {"F", "T", "KZU"})
        EXPECT_TRUE(LocalCadStart::NeedsConfigurationCheck(QString::fromLatin1(kind)));
    // The kind is compared with case: "F" needs the check, "f" does not.
    for (const char *kind : {"X", "A", "O", "", "f"})
        EXPECT_FALSE(LocalCadStart::NeedsConfigurationCheck(QString::fromLatin1(kind)));
}

} // namespace
