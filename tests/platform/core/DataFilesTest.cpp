// Finding the files a program ships with when the current directory has none.
#include "platform/DataFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace {

TEST(DataFiles, TheShippedLevelIsFoundInAnyLetterCaseAndNothingOutsideTheFolders) {
    // The test program lies in no data folder of its own, so the source tree's answers.
    const std::string found = platform::findDataFile("trekveld", "wumpo3.lvl");
    ASSERT_FALSE(found.empty());
    // The path carries the file's spelling on disk, not the one asked for: wumpo3.lvl comes back
    // as WUMPO3.LVL.
    EXPECT_EQ(std::filesystem::path(found).filename(), "WUMPO3.LVL");
    EXPECT_TRUE(std::filesystem::is_regular_file(found));
    EXPECT_EQ(platform::findDataFile("trekveld", "WUMPO3.LVL"), found);

    EXPECT_EQ(platform::findDataFile("trekveld", "NOSUCH.LVL"), "");
    // From a folder called levels this path leads back into the same folder, so it is refused for
    // its form.
    EXPECT_EQ(platform::findDataFile("trekveld", "../levels/WUMPO3.LVL"), "") << "a name, never a path";
    EXPECT_EQ(platform::findDataFile("trekveld", ""), "");
}

TEST(DataFiles, OnlyFoldersThatExistAreListedAndEachOnce) {
    for (const char* program : {"trekveld", "rebus", "flagora"}) {
        const auto folders = platform::dataFolders(program);
        // Each pair is compared once; a program with no folders passes, as an empty list breaks
        // neither rule.
        for (size_t i = 0; i < folders.size(); ++i) {
            EXPECT_TRUE(std::filesystem::is_directory(folders[i])) << folders[i];
            for (size_t j = i + 1; j < folders.size(); ++j) EXPECT_NE(folders[i], folders[j]);
        }
    }
    const auto trek = platform::dataFolders("trekveld");
    // Without the variable the path starts at the current directory, which must then be the source
    // root.
    const char* root = std::getenv("PROJECT_SOURCE_DIR");
    const std::filesystem::path source = std::filesystem::path(root ? root : ".") / "assets/trekveld/levels";
    // Entries are compared as paths, so the list must hold the canonical form, with links and dots
    // resolved.
    EXPECT_NE(std::find(trek.begin(), trek.end(), std::filesystem::weakly_canonical(source)), trek.end());
}

}  // namespace
