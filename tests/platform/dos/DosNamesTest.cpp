#include "platform/dos/DosNames.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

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

// What a listing shows for `name` when `siblings` are there too.
std::string shownAs(const std::string& name, std::vector<std::string> siblings) {
    siblings.push_back(name);
    std::sort(siblings.begin(), siblings.end());
    const std::vector<std::string> shown = dn::shortNames(siblings);
    const auto at = std::find(siblings.begin(), siblings.end(), name) - siblings.begin();
    return shown[static_cast<size_t>(at)];
}

// Every name of a listing is a legal 8.3 name, no two alike; names that
// fit show as they are, the others under an alias.
void expectSound(const std::vector<std::string>& host, const std::vector<std::string>& shown) {
    ASSERT_EQ(shown.size(), host.size());
    std::set<std::string> seen;
    for (size_t i = 0; i < host.size(); ++i) {
        EXPECT_EQ(dn::shortForm(shown[i]), shown[i]) << host[i];
        EXPECT_TRUE(seen.insert(shown[i]).second) << shown[i] << " twice, " << host[i];
        const std::string form = dn::shortForm(host[i]);
        if (form != shown[i]) {
            EXPECT_NE(shown[i].find('~'), std::string::npos) << host[i];
        }
    }
}

TEST(DosShortNames, NamesThatFitKeepTheirFormTheRestGetAliases) {
    // Sorted by bytes, as the directory cache hands them over.
    const std::vector<std::string> host = {
        "A.TXT", "Long File Name.txt", "LongFileOther.txt", "README", "a.txt", "readme.md", "x.tar.gz",
    };
    const std::vector<std::string> shown = dn::shortNames(host);
    expectSound(host, shown);
    const std::vector<std::string> fitting = {shown[0], shown[3], shown[5]};
    EXPECT_EQ(fitting, (std::vector<std::string>{"A.TXT", "README", "README.MD"}));
    // "a.txt" fits too, but "A.TXT" shows under that name already.
    EXPECT_EQ(shown[4], dn::preferredAlias("a.txt"));
}

TEST(DosShortNames, AliasesAreTheSameInEveryRunAndVersion) {
    // Programs store the aliases they were shown (last collection, level
    // path, profiles): an alias that changed with an upgrade would leave
    // them naming nothing, or another file.
    const std::pair<const char*, const char*> cases[] = {
        {"Long File Name.txt", "LONG~YSX.TXT"},
        {"Long Directory Name", "LONG~V01"},
        {".bashrc", "BASH~G88"},
        {"caf\xc3\xa9 menu.txt", "CAF_~A1P.TXT"},
        {"...", "_~BA0"},
        {"a.b.c.d", "ABC~9HB.D"},
        {"x.tar.gz", "XTAR~VYR.GZ"},
        {"dup.txt", "DUP~DBL.TXT"},
    };
    for (const auto& [host, alias] : cases) EXPECT_EQ(dn::preferredAlias(host), alias) << host;
}

TEST(DosShortNames, AnAliasStaysWhenSiblingsComeAndGo) {
    const std::string name = "Long File Name.txt";
    const std::string own = dn::preferredAlias(name);
    const std::vector<std::vector<std::string>> siblingSets = {
        {},
        {"Long File Mame.txt"},                              // sorts first, same prefix
        {"Long File Name.txt.bak", "Long File Name2.txt"},   // sort after
        {"LONGFILE.TXT", "Long.txt", "long file name.txt"},  // fitting and case twins
        {"LONG~1.TXT", "LONGFI~1.TXT", "LONGFI~2.TXT", "Longest name of them all.txt"},
    };
    for (const std::vector<std::string>& siblings : siblingSets) {
        EXPECT_EQ(shownAs(name, siblings), own) << siblings.size() << " siblings";
    }
    // Nor at any step of a directory filling up with same-prefix names.
    std::vector<std::string> siblings;
    for (int i = 0; i < 20; ++i) {
        siblings.push_back("Long File " + std::to_string(i) + ".txt");
        EXPECT_EQ(shownAs(name, siblings), own) << i;
    }
}

// Two names of the same prefix whose own aliases are the same one.
std::pair<std::string, std::string> clashingPair() {
    std::map<std::string, std::string> byAlias;
    for (int i = 0;; ++i) {
        const std::string name = "longname_" + std::to_string(i) + ".txt";
        const auto [it, fresh] = byAlias.emplace(dn::preferredAlias(name), name);
        if (!fresh) return std::minmax(it->second, name);
    }
}

TEST(DosShortNames, AClashGoesToTheFirstInHostOrderAndOnlyItsRivalMoves) {
    const auto [first, second] = clashingPair();
    const std::string contested = dn::preferredAlias(first);
    const std::string bystander = "longname_bystander.txt";
    std::vector<std::string> host = {bystander, first, second};
    std::sort(host.begin(), host.end());
    const std::vector<std::string> shown = dn::shortNames(host);
    expectSound(host, shown);
    EXPECT_EQ(shownAs(first, {bystander, second}), contested);
    EXPECT_NE(shownAs(second, {bystander, first}), contested);
    EXPECT_EQ(shownAs(bystander, {first, second}), dn::preferredAlias(bystander));
    // Without its rival the second name has its own alias back.
    EXPECT_EQ(shownAs(second, {bystander}), contested);
}

TEST(DosShortNames, ARealFileNamedLikeAnAliasKeepsItsName) {
    const std::string name = "Long File Name.txt";
    const std::string alias = dn::preferredAlias(name);
    const std::vector<std::string> host = {alias, name};  // upper case sorts first
    const std::vector<std::string> shown = dn::shortNames(host);
    expectSound(host, shown);
    EXPECT_EQ(shown[0], alias);
    EXPECT_EQ(shown[1].substr(shown[1].size() - 4), ".TXT");
}

TEST(DosShortNames, AFullDirectoryStillHasAnAliasForEveryName) {
    // More names of one prefix and extension than the shortest hash can
    // tell apart: they must spill over into longer hashes, not collide.
    std::vector<std::string> host;
    for (int i = 0; i < 60000; ++i) host.push_back("longname_" + std::to_string(i) + ".txt");
    std::sort(host.begin(), host.end());
    expectSound(host, dn::shortNames(host));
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
