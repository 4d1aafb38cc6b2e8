/*
 * Runs tables of typed text through the checks for file names and paths, and through the
 * shortening of long paths for display. Both checks take the string by reference and cut its
 * trailing spaces in place, so a case first copies its literal into a string. A space inside the
 * text is refused.
 */
#include <gtest/gtest.h>

#include <string>

#include "toolkit/dialogs/FileNames.h"

namespace toolkit {
namespace {

TEST(FileNames, TypedFileNamesAreCheckedAndCutAtTrailingSpaces) {
    struct Case {
        const char* typed;
        bool extensions;
        bool valid;
        const char* kept;  // the text after the check, when valid
    };
    const Case cases[] = {
        {"", false, true, ""},
        {"B", false, true, "B"},
        {"b", false, true, "b"},
        {"A1!#$&'-_~", false, true, "A1!#$&'-_~"},
        {"A.RBS", false, false, nullptr},  // no full stop without extensions
        {"a.rbs", true, true, "a.rbs"},
        {"A.RBSX", true, false, nullptr},  // four after the stop
        {"A.B.C", true, false, nullptr},   // a second stop
        {"A.", true, true, "A."},
        {"NAME   ", false, true, "NAME"},
        {"NA ME", false, false, nullptr},
        {"A.RB  ", true, true, "A.RB"},
        {"A*", false, false, nullptr},
        {"A?", false, false, nullptr},
        {"A\\B", false, false, nullptr},
        {"A:B", false, false, nullptr},
        {"CAF\x82", false, false, nullptr},
    };
    for (const Case& c : cases) {
        std::string text = c.typed;
        EXPECT_EQ(validFileName(text, c.extensions), c.valid) << '"' << c.typed << '"';
        // A refused case has a null kept text, which must not reach the comparison with a
        // std::string.
        if (c.valid) {
            EXPECT_EQ(text, c.kept) << '"' << c.typed << '"';
        }
    }
}

TEST(FileNames, TypedPathsAreChecked) {
    struct Case {
        const char* typed;
        bool valid;
    };
    // A colon passes as the second character, after a letter; "C\\:A" and "::" have one elsewhere.
    // The apostrophe, allowed in file names above, is refused here.
    const Case cases[] = {
        {"C:\\GAMES\\REBUS", true}, {"..", true},        {"d:", true},     {"SUB\\..\\X_~!#$&-", true},
        {"C:\\A  ", true},          {"C:\\A B", false},  {"C\\:A", false}, {"::", false},
        {"C:\\IT'S", false},        {"C:/GAMES", false}, {"C:\\*", false},
    };
    for (const Case& c : cases) {
        std::string text = c.typed;
        EXPECT_EQ(validPath(text), c.valid) << '"' << c.typed << '"';
    }
    std::string spaced = "C:\\A   ";
    ASSERT_TRUE(validPath(spaced));
    EXPECT_EQ(spaced, "C:\\A");
}

TEST(FileNames, LongPathsAreShownByTheirDriveAndLastDirectory) {
    // The third path counts 3 for the drive, 3 * 9 for the middle directories and 3 for "AB\\",
    // which makes 33. One more letter tips the fourth over the limit.
    const std::pair<std::string, std::string> cases[] = {
        {"C:\\GAMES\\PUZZLES\\REBUSES\\FAMILY\\NEW\\", "C:\\...\\NEW\\"},
        {"C:\\GAMES\\", "C:\\GAMES\\"},
        // 33 characters stay whole; 34 do not.
        {"C:\\ABCDEFGH\\ABCDEFGH\\ABCDEFGH\\AB\\", "C:\\ABCDEFGH\\ABCDEFGH\\ABCDEFGH\\AB\\"},
        {"C:\\ABCDEFGH\\ABCDEFGH\\ABCDEFGH\\ABC\\", "C:\\...\\ABC\\"},
    };
    for (const auto& [path, shown] : cases) EXPECT_EQ(shortenedPath(path), shown) << path;
}

}  // namespace
}  // namespace toolkit
