/*
 * Checks that a window's placement carries over from one program run to the next and that unusable
 * stored values do no more than fall back. A placement is saved under a window name, read back as
 * an optional, and RestoreAction turns that into applying it, centring the window or doing
 * nothing. The fixture keeps the registry in a temporary folder, and the configuration is reset
 * before reading, so the results come from what was stored.
 */
#include "services/WindowPlacement.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class WindowPlacementTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        RegistryConfig::setRootFolder(RegistryRoot::CurrentUser, m_dir.path());
    }
    // Runs after a failed ASSERT too, so the root does not stay on the folder that m_dir is about
    // to remove.
    void TearDown() override { RegistryConfig::setRootFolder(RegistryRoot::CurrentUser, {}); }

    std::optional<TWindowPlacement> read()
    {
        RegistryConfig::reset(); // as at the next start
        return ReadWindowPlacement(RegistryRoot::CurrentUser, kBrowserPlacementKey,
                                   kBrowserWindowName);
    }

    QTemporaryDir m_dir;
};

TEST_F(WindowPlacementTest, NeverPlacedOpensCentred)
{
    EXPECT_FALSE(read());
    EXPECT_EQ(RestoreAction(read(), true), TPlacementAction::Centre);
    EXPECT_EQ(RestoreAction(read(), false), TPlacementAction::None);
    // The odd width shows the rounding: (1600 - 801) / 2 is 399.5 and becomes 399, while (1000 -
    // 600) / 2 is exactly 200.
    EXPECT_EQ(CentredTopLeft({1600, 1000}, {801, 600}), QPoint(399, 200));
}

TEST_F(WindowPlacementTest, ClosedMaximisedReopensInItsNormalRectangle)
{
    TWindowPlacement closed;
    closed.Flags = 2;
    closed.ShowCmd = 3; // maximised
    closed.MaxPosX = -8;
    closed.MaxPosY = -8;
    closed.NormalLeft = 100;
    closed.NormalTop = 50;
    closed.NormalRight = 900;
    closed.NormalBottom = 650;
    ASSERT_TRUE(SaveWindowPlacement(RegistryRoot::CurrentUser, kBrowserPlacementKey, closed,
                                    kBrowserWindowName));

    const std::optional<TWindowPlacement> stored = read();
    ASSERT_TRUE(stored);
    EXPECT_EQ(RestoreAction(stored, true), TPlacementAction::Apply);
    // Saved as 3 and read as 1: the maximised state is dropped, while the flags and positions
    // below come back unchanged.
    EXPECT_EQ(stored->ShowCmd, 1);
    EXPECT_EQ(stored->Length, 44);
    EXPECT_EQ(stored->Flags, 2);
    EXPECT_EQ(stored->MaxPosX, -8);
    EXPECT_EQ(stored->NormalLeft, 100);
    EXPECT_EQ(stored->NormalRight, 900);
    EXPECT_EQ(stored->NormalTop, 50);
    EXPECT_EQ(stored->NormalBottom, 650);

    TRegistry reg;
    ASSERT_TRUE(reg.OpenKeyReadOnly(kBrowserPlacementKey));
    // Length and show command are stored as text, the rectangle as integers. The next test damages
    // values by swapping these types.
    EXPECT_EQ(reg.GetDataType("RIZudBrowser_MainFForm_wpLen"), RegDataType::String);
    EXPECT_EQ(reg.ReadString("RIZudBrowser_MainFForm_wpShowCmd"), u"1");
    EXPECT_EQ(reg.GetDataType("RIZudBrowser_MainFForm_wpNorPoL"), RegDataType::Integer);
}

TEST_F(WindowPlacementTest, DamagedValuesReadAsZero)
{
    {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(kBrowserPlacementKey, true));
        // A proper length is needed here, or the whole placement would count as never stored and
        // the single values could not be checked.
        reg.WriteString("W_wpLen", "44");
        reg.WriteString("W_wpFlags", "two");  // not a number
        reg.WriteInteger("W_wpShowCmd", 1);   // not a text
        reg.WriteString("W_wpNorPoL", "100"); // not an integer
        reg.WriteInteger("W_wpNorPoR", 900);
        reg.Flush();
    }
    RegistryConfig::reset();
    const auto stored = ReadWindowPlacement(RegistryRoot::CurrentUser, kBrowserPlacementKey, "W");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->Flags, 0);
    EXPECT_EQ(stored->ShowCmd, 0);
    EXPECT_EQ(stored->NormalLeft, 0);
    EXPECT_EQ(stored->NormalRight, 900);

    // A length that is there but 0 leaves the window as it is; one that is no number counts
    // as never stored.
    TWindowPlacement zero;
    zero.Length = 0;
    EXPECT_EQ(RestoreAction(zero, true), TPlacementAction::None);
    {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(kBrowserPlacementKey, true));
        // Only the length is replaced, so it alone causes the missing result.
        reg.WriteString("W_wpLen", "x44");
        reg.Flush();
    }
    RegistryConfig::reset();
    EXPECT_FALSE(ReadWindowPlacement(RegistryRoot::CurrentUser, kBrowserPlacementKey, "W"));
}

} // namespace
