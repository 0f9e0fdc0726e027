#include "platform/StartupHeap.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Block = std::unique_ptr<unsigned char[]>;

constexpr std::size_t kBlockSize = 6000;

Block filledBlock(std::size_t index)
{
    Block block(new unsigned char[kBlockSize]);
    std::memset(block.get(), static_cast<int>(index % 251) + 1, kBlockSize);
    return block;
}

bool keptContent(const std::vector<Block> &blocks)
{
    for (std::size_t i = 0; i < blocks.size(); ++i)
        for (std::size_t at = 0; at < kBlockSize; at += 512)
            if (blocks[i][at] != static_cast<unsigned char>(i % 251 + 1))
                return false;
    return true;
}

// The heap grows by megabytes while its fresh pages are provided on another thread, and a
// child process shares them for a moment: no block loses what was written into it, in the
// program or in the child, and the providing ends with the start.
TEST(StartupHeap, BlocksKeepTheirContentWhilePagesAreProvidedAndAcrossAChild)
{
    StartupHeap::Begin();
    EXPECT_TRUE(StartupHeap::ProvidingPages());

    std::vector<Block> blocks;
    for (std::size_t i = 0; i < 3000; ++i) {
        blocks.push_back(filledBlock(i));
        if (i == 1500) {
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0)
                _exit(keptContent(blocks) ? 0 : 1);
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
    }
    // Time for the pages the child shared to be provided again.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(keptContent(blocks));

    StartupHeap::End();
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (StartupHeap::ProvidingPages() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_FALSE(StartupHeap::ProvidingPages());
    EXPECT_TRUE(keptContent(blocks));
}

} // namespace
