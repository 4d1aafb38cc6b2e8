// What flagora prints instead of running, and when it runs instead.
#include "flagora/ProgramInfo.h"

#include <gtest/gtest.h>

namespace flagora {
namespace {

TEST(FlagoraProgramInfo, PrintingSwitchesAreFoundAnywhereAndTheRestRuns) {
    struct Case {
        std::vector<std::string> args;
        const char* expected;  // "usage", "version" or nullptr for a run
    };
    const Case cases[] = {
        {{"--help"}, "usage"},
        {{"-h"}, "usage"},
        {{"/?"}, "usage"},
        {{"/s", "--version"}, "version"},
        {{"--version", "--help"}, "version"},  // the first one met
        {{}, nullptr},
        {{"/s"}, nullptr},
        {{"/c"}, nullptr},
        {{"-root", "-delay", "20000"}, nullptr},
        {{"/S", "/H"}, nullptr},  // "/H" was never the saver's
    };
    for (const Case& c : cases) {
        const auto text = printingSwitchText(c.args);
        if (c.expected == nullptr) {
            EXPECT_FALSE(text.has_value()) << (c.args.empty() ? "(none)" : c.args[0]);
        } else {
            ASSERT_TRUE(text.has_value()) << c.args[0];
            EXPECT_EQ(*text, std::string(c.expected) == "usage" ? usageText() : versionText()) << c.args[0];
        }
    }
    EXPECT_NE(usageText().find("/s"), std::string::npos);
    EXPECT_NE(versionText().find("v. 1.00"), std::string::npos);
}

}  // namespace
}  // namespace flagora
