/*
 * Checks the three built-in texts for line counts, line widths and stray control characters, then
 * reads the help text again for its section headings and for the keys, switches and menu names it
 * has to mention. The tests only read the texts, so they share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "rebus/GameTexts.h"

namespace rebus {
namespace {

TEST(GameTexts, HaveTheirLengthsAndFitTheirWindows) {
    struct Case {
        const char* name;
        const std::vector<std::string>& lines;
        size_t count;
        size_t widest;  // what the help window and the about box's page show whole
    };
    const Case cases[] = {
        {"help", helpText(), 148, 61}, {"maker", makerText(), 30, 58}, {"warranty", warrantyText(), 45, 58}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.lines.size(), c.count) << c.name;
        for (const std::string& line : c.lines) {
            EXPECT_LE(line.size(), c.widest) << c.name << ": " << line;
            EXPECT_EQ(line.find_first_of("\t\r\n"), std::string::npos) << c.name;
        }
    }
}

TEST(GameTexts, HelpComesInItsSectionsAndNamesEveryMenuKey) {
    const auto& help = helpText();
    std::vector<std::string> headings;
    // A rule made of dashes alone is not a heading: the second condition wants some character
    // other than '-', so "---END---" is collected and "------" is not.
    for (const std::string& line : help)
        if (line.starts_with("---") && line.find_first_not_of('-') != std::string::npos) headings.push_back(line);
    EXPECT_EQ(headings, (std::vector<std::string>{"---INTRODUCTION---", "---THE MAIN SCREEN---", "---HOW TO PLAY---",
                                                  "---COMMAND LINE SWITCHES---", "---END---"}));
    EXPECT_EQ(help.back(), "---END---");
    // This is a plain substring search, so a short word is also found inside a longer one: a line
    // with "F10" satisfies "F1".
    auto mentions = [&](const std::string& word) {
        return std::any_of(help.begin(), help.end(),
                           [&](const std::string& l) { return l.find(word) != std::string::npos; });
    };
    for (const char* word :
         {"Ctrl-N", "Ctrl-A", "Ctrl-S", "Ctrl-T", "Alt-X", "Ctrl-R", "Ctrl-H", "F9", "F1", "F10", "F6", "/NOMOUSE",
          "/NOSOUND", "/VER", "/?", "Select Players", "Select a Vuror", "Solve It"})
        EXPECT_TRUE(mentions(word)) << word;
}

}  // namespace
}  // namespace rebus
