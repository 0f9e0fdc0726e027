#include "platform/LazyLibrary.h"

#include "platform/Exceptions.h"

#include <gtest/gtest.h>
#include <string>

namespace {

std::string failureOf(const TLazyLibrary &library, const char *function)
{
    try {
        library.Symbol(function);
    } catch (const Exception &e) {
        return e.Message().toStdString();
    }
    return {};
}

// A library that is not installed, or lacks a function, is reported by its name at every
// call that needs it; a present one hands out its functions.
TEST(LazyLibrary, AMissingLibraryOrFunctionIsNamedAtEveryCall)
{
    const TLazyLibrary missing("libpardex-absent.so.1", "The absent library");
    for (int call = 0; call < 2; ++call) {
        const std::string message = failureOf(missing, "anything");
        EXPECT_NE(message.find("The absent library could not be loaded"), std::string::npos)
            << message;
        EXPECT_NE(message.find("libpardex-absent.so.1"), std::string::npos) << message;
    }

    const TLazyLibrary zlib("libz.so.1", "The compression library");
    const std::string message = failureOf(zlib, "pardex_no_such_function");
    EXPECT_NE(message.find("pardex_no_such_function"), std::string::npos) << message;
    using Version = const char *(*)();
    const auto version = reinterpret_cast<Version>(zlib.Symbol("zlibVersion"));
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version()[0], '1'); // zlib 1.x
}

} // namespace
