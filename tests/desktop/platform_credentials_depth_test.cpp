#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/sdl/store/FileCredentials.h"
#include "support/TempDir.h"

namespace wok::sdl {
namespace {

// The credentials file is read through the capped reader: 64 levels read,
// deeper is refused (the file is kept aside) and never crashes the read.
TEST(PlatformCredentialsDepth, SixtyFourLevelsReadDeeperIsRefused) {
    for (const int depth : {64, 65, 200000}) {
        SCOPED_TRACE(depth);
        testing::TempDir dir{"creds-depth"};
        std::ofstream(dir.path / "credentials.json")
            << "{\"pass\":\"p\",\"x\":" + std::string(depth - 1, '[') + std::string(depth - 1, ']') + "}";
        FileCredentials creds(dir.str());
        EXPECT_EQ(creds.get("pass").has_value(), depth == 64);
    }
}

}  // namespace
}  // namespace wok::sdl
