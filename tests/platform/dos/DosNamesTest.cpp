#include "platform/dos/DosNames.h"

#include <gtest/gtest.h>

namespace dn = platform::dosnames;

namespace {

struct WildcardCase {
    const char* pattern;
    const char* name;
    bool expected;
};

TEST(DosWildcards, FollowTheEightAndThreeRules) {
    const WildcardCase cases[] = {
        {"*.*", "README", true},  // names without extension too
        {"*.*", "A.RBS", true},       {"*.RBS", "A.RBS", true},   {"*.rbs", "A.RBS", true},   {"*.RBS", "A.TXT", false},
        {"*.RBS", "ARBS", false},     {"*.RBS", "A.RB", false},   {"A?C.*", "ABC.TXT", true}, {"A?C.*", "ABC", true},
        {"A?C.*", "AC.TXT", false},                           // '?' stands for one position, C must follow
        {"A?C.*", "ABCD.TXT", false}, {"???", "AB", true},    // '?' also matches the padding
        {"*", "README", true},        {"*", "A.TXT", false},  // no dot: the extension must be empty
        {"A*B.*", "AXYZ.TXT", true},                          // '*' ends its part: the B is never looked at
        {"*.T?T", "A.TT", false},     {"README", "README", true}, {"README", "READ", false},  {"*.*", ".", true},
        {"*.*", "..", true},          {"*.RBS", "..", false},
    };
    for (const WildcardCase& c : cases) {
        EXPECT_EQ(dn::matches(c.pattern, c.name), c.expected) << c.pattern << " vs " << c.name;
    }
}

TEST(DosShortNames, FittingNamesShowUpperCased) {
    EXPECT_EQ(dn::shortForm("readme.md"), "README.MD");
    EXPECT_EQ(dn::shortForm("A~1.TXT"), "A~1.TXT");
    EXPECT_EQ(dn::shortForm("toolongname.txt"), "");
    EXPECT_EQ(dn::shortForm("a.text"), "");
    EXPECT_EQ(dn::shortForm("a.b.c"), "");
    EXPECT_EQ(dn::shortForm("a+b"), "");
    EXPECT_EQ(dn::shortForm("a b"), "");
    EXPECT_EQ(dn::shortForm("name."), "");
    EXPECT_EQ(dn::shortForm(".bashrc"), "");
    EXPECT_EQ(dn::shortForm("caf\xc3\xa9"), "");
}

TEST(DosShortNames, AliasesAreUniqueAndFollowTheSortedListing) {
    // Sorted by bytes, as the directory cache hands them over.
    const std::vector<std::string> host = {
        "A.TXT", "Long File Name.txt", "LongFileOther.txt", "README", "a.txt", "readme.md", "x.tar.gz",
    };
    const std::vector<std::string> expected = {
        "A.TXT", "LONGFI~1.TXT", "LONGFI~2.TXT", "README", "A~1.TXT", "README.MD", "XTAR~1.GZ",
    };
    EXPECT_EQ(dn::shortNames(host), expected);
}

TEST(DosShortNames, AnAliasNeverTakesARealName) {
    // "LONGFI~1.TXT" exists as a host file and keeps its name; the long name
    // sorts first but must go round it.
    const std::vector<std::string> host = {"LONGFI~1.TXT", "LongFileName.txt"};
    const std::vector<std::string> expected = {"LONGFI~1.TXT", "LONGFI~2.TXT"};
    EXPECT_EQ(dn::shortNames(host), expected);
}

TEST(DosShortNames, ManyAliasesShortenTheBase) {
    std::vector<std::string> host;
    for (char c = 'a'; c <= 'k'; ++c) host.push_back(std::string("longname_") + c + ".txt");
    const std::vector<std::string> names = dn::shortNames(host);
    EXPECT_EQ(names[0], "LONGNA~1.TXT");
    EXPECT_EQ(names[8], "LONGNA~9.TXT");
    EXPECT_EQ(names[9], "LONGN~10.TXT");
    EXPECT_EQ(names[10], "LONGN~11.TXT");
}

TEST(DosShortNames, OddHostNamesStillGetLegalAliases) {
    const std::vector<std::string> names = dn::shortNames({".bashrc", "caf\xc3\xa9 menu.txt", "...", "a.b.c.d"});
    EXPECT_EQ(names[0], "BASHRC~1");
    EXPECT_EQ(names[1], "CAF_ME~1.TXT");
    EXPECT_EQ(names[2], "_~1");
    EXPECT_EQ(names[3], "ABC~1.D");
    for (const std::string& n : names) EXPECT_FALSE(dn::shortForm(n).empty()) << n;
}

TEST(DosShortNames, CreatedNamesAreCutToEightThree) {
    EXPECT_EQ(dn::creatableName("longfilename.text"), "LONGFILE.TEX");
    EXPECT_EQ(dn::creatableName("save.dat"), "SAVE.DAT");
    EXPECT_EQ(dn::creatableName("a b"), "");
    EXPECT_EQ(dn::creatableName(".txt"), "");
}

TEST(DosDevices, NulAndPrinterNamesIgnoreExtensionAndCase) {
    EXPECT_TRUE(dn::isNulDevice("NUL"));
    EXPECT_TRUE(dn::isNulDevice("nul.txt"));
    EXPECT_FALSE(dn::isNulDevice("NULL"));
    EXPECT_TRUE(dn::isPrinterDevice("prn"));
    EXPECT_TRUE(dn::isPrinterDevice("LPT1.DOC"));
    EXPECT_FALSE(dn::isPrinterDevice("LPT2"));
}

}  // namespace
