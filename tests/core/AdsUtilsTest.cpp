/*
 * Checks that the user lookup goes to the installed directory service and gives null without one
 * or outside a directory, while a failed bind throws.
 */
#include "core/AdsUtils.h"

#include "fakes/FakeDirectoryService.h"

#include <gtest/gtest.h>

using namespace AdsUtils;

namespace {

struct RestoreDirectory
{
    // The service is program-wide, so it is removed even when an ASSERT leaves the test early.
    ~RestoreDirectory() { SetProgramDirectory(nullptr); }
};

TEST(AdsUtils, ThisDesktopHasNoDirectory)
{
    EXPECT_EQ(TNoDirectoryService().GetCurrentADsUser(), nullptr);
    EXPECT_EQ(GetCurrentADsUser(), nullptr);
}

TEST(AdsUtils, InstalledServiceAnswersForTheProgram)
{
    RestoreDirectory restore;

    SetProgramDirectory(
        std::make_unique<TFakeDirectoryService>(TFakeDirectoryService::withEntry({{"c", "pl"}})));
    const auto user = GetCurrentADsUser();
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->Get("c"), "pl");
    // An attribute the entry lacks throws instead of giving an empty text.
    EXPECT_THROW(user->Get("department"), EADsError);

    SetProgramDirectory(
        std::make_unique<TFakeDirectoryService>(TFakeDirectoryService::outsideDirectory()));
    EXPECT_EQ(GetCurrentADsUser(), nullptr);

    SetProgramDirectory(
        std::make_unique<TFakeDirectoryService>(TFakeDirectoryService::bindFails()));
    EXPECT_THROW(GetCurrentADsUser(), EADsError);

    SetProgramDirectory(nullptr);
    EXPECT_EQ(GetCurrentADsUser(), nullptr);
}

} // namespace
