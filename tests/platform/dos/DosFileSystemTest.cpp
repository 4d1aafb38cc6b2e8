/*
 * Runs DosFileSystem over real files in a temporary tree and compares what a DOS program sees with
 * what lies on the host. Files are made through tree under host names and then reached through dos
 * by paths, searches and handles; several tests check the effect of a write by looking at the tree
 * again. A DosFileSystem carries state from call to call: the current drive, a directory for each
 * drive, the open handles and the last extended error, so the steps within a test depend on their
 * order. Expected aliases come from preferredAlias, so the tests need not spell them out.
 */
#include "platform/dos/DosFileSystem.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <cctype>
#include <ctime>
#include <filesystem>

#include "platform/dos/DosNames.h"
#include "tests/platform/dos/TempTree.h"

using platform::DosError;
using platform::DosFileSystem;
using platform::FindData;
using platform::OpenMode;
using platform::SeekOrigin;

namespace {

// tree is declared before dos because members are built in that order, and dos starts in the
// working directory, which must be the tree by then. dos is held by pointer so that a test can put
// a DosFileSystem with another root in its place.
class DosFileSystemTest : public ::testing::Test {
protected:
    DosFileSystemTest() {
        tree.file("GAMES/a.rbs", "first");
        tree.file("GAMES/b.rbs", "second");
        tree.file("GAMES/readme.txt", "text");
        tree.dir("GAMES/PUZZLES");
        // Without spaces, this name and the next both begin with the letters LONGFILE, so their
        // first eight letters cannot tell the two aliases apart.
        tree.file("Long File Name.txt", "long one");
        tree.file("LongFileOther.txt", "long two");
    }

    // The tree's directory as DOS shows it, e.g. "C:\TMP\D1A2B3C".
    std::string base() {
        // Drive 0 means the current drive. The directory comes back without the drive and the
        // leading backslash, so at the root it is empty and the result is just "C:\".
        std::string cwd;
        EXPECT_EQ(dos->currentDirectory(0, cwd), DosError::none);
        return "C:\\" + cwd;
    }

    // A failed open gives a text that no test file holds, so the caller's comparison fails and
    // shows why. readByte returns -1 at the end and on an error alike, so a read that breaks off
    // shows as content that is too short.
    std::string readAll(const std::string& path) {
        uint16_t h = 0;
        if (dos->open(path, OpenMode::read, h) != DosError::none) return "<open failed>";
        std::string out;
        // c must be an int: a byte 0xFF has to stay apart from the -1 that ends the loop, which a
        // signed char could not do.
        for (int c; (c = dos->readByte(h)) >= 0;) out += static_cast<char>(c);
        EXPECT_EQ(dos->close(h), DosError::none);
        return out;
    }

    std::vector<std::string> findAll(const std::string& pattern, uint8_t attributes) {
        std::vector<std::string> names;
        FindData f;
        // f holds the state of the search, so the same record must go back to findNext. Every
        // error ends the loop, so a missing directory gives an empty list just as a pattern
        // without matches does.
        for (DosError e = dos->findFirst(pattern, attributes, f); e == DosError::none; e = dos->findNext(f)) {
            names.push_back(f.name);
        }
        return names;
    }

    // Takes the host name alone, not the directory around it, so the expected alias is the same
    // whichever other files exist.
    static std::string alias(const std::string& hostName) { return platform::dosnames::preferredAlias(hostName); }

    dostest::TempTree tree;
    std::unique_ptr<DosFileSystem> dos = std::make_unique<DosFileSystem>();
};

TEST_F(DosFileSystemTest, StartsOnDriveCInTheWorkingDirectory) {
    EXPECT_EQ(dos->currentDrive(), 'C');
    EXPECT_EQ(dos->driveLetters().front(), 'C');
    EXPECT_FALSE(dos->driveExists('A'));
    EXPECT_FALSE(dos->driveExists('b'));
    EXPECT_TRUE(dos->driveExists('c'));
    EXPECT_EQ(dos->setCurrentDrive('A'), DosError::invalidDrive);
    const platform::DosVersion v = dos->version();
    // Version 3.30 gives 3 * 100 + 30 = 330, so one comparison weighs the major number before the
    // minor.
    EXPECT_GE(v.major * 100 + v.minor, 330);
    // The host path of the tree, upper-cased, is where DOS starts.
    const std::string b = base();
    std::string host;
    ASSERT_EQ(dos->hostPath(b, host), DosError::none);
    EXPECT_EQ(std::filesystem::path(host), tree.root());
}

// The work is done on the text: X need not exist. In "games\..\x" the ".." takes GAMES away again
// and X is added to the current directory. Both kinds of slash separate, doubled and trailing ones
// vanish, and ".." at the root stays there.
TEST_F(DosFileSystemTest, MakesPathsAbsolute) {
    const std::string b = base();
    const std::pair<std::string, std::string> cases[] = {
        {"GAMES", b + "\\GAMES"},
        {"games\\..\\x", b + "\\X"},
        {"games/puzzles/", b + "\\GAMES\\PUZZLES"},
        {".", b},
        {"C:", b},
        {"C:\\GAMES\\..\\X", "C:\\X"},
        {"c:/games//rebus", "C:\\GAMES\\REBUS"},
        {"\\", "C:\\"},
        {"C:\\..\\..\\X", "C:\\X"},
        {"*.RBS", b + "\\*.RBS"},
    };
    for (const auto& [in, expected] : cases) {
        std::string out;
        EXPECT_EQ(dos->makeAbsolute(in, out), DosError::none) << in;
        EXPECT_EQ(out, expected) << in;
    }
    std::string out;
    EXPECT_EQ(dos->makeAbsolute("Q:\\X", out), DosError::invalidDrive);
}

TEST_F(DosFileSystemTest, ResolvesPathsWhenOpening) {
    const std::string b = base();
    // b.substr(3) drops the leading "C:\", so that the last entry can put "C:\..\" in front of the
    // rest.
    const std::pair<std::string, std::string> found[] = {
        {"games\\A.RBS", "first"},
        {"GAMES/a.rbs", "first"},
        {"Games\\Puzzles\\..\\B.Rbs", "second"},
        {b + "\\GAMES\\README.TXT", "text"},
        {"C:\\..\\" + b.substr(3) + "\\GAMES\\A.RBS", "first"},  // above the root stays at it
    };
    for (const auto& [path, content] : found) EXPECT_EQ(readAll(path), content) << path;

    uint16_t h = 0;
    // Which part of the path fails decides the error: a missing last name is fileNotFound, a
    // missing directory or a file used as one is pathNotFound, and a directory opened as a file is
    // accessDenied.
    EXPECT_EQ(dos->open("GAMES\\NOPE.RBS", OpenMode::read, h), DosError::fileNotFound);
    EXPECT_EQ(dos->extendedError().code, 2);
    EXPECT_EQ(dos->extendedError().locus, 2);
    EXPECT_EQ(dos->open("NODIR\\A.RBS", OpenMode::read, h), DosError::pathNotFound);
    EXPECT_EQ(dos->open("GAMES\\A.RBS\\X", OpenMode::read, h), DosError::pathNotFound);
    EXPECT_EQ(dos->open("GAMES", OpenMode::read, h), DosError::accessDenied);
    EXPECT_EQ(dos->open("Q:\\A.RBS", OpenMode::read, h), DosError::invalidDrive);
}

TEST_F(DosFileSystemTest, ChangesDirectoryPerDrive) {
    const std::string start = base();
    EXPECT_EQ(dos->changeDirectory("games\\PUZZLES"), DosError::none);
    EXPECT_EQ(base(), start + "\\GAMES\\PUZZLES");
    EXPECT_EQ(readAll("..\\A.RBS"), "first");
    EXPECT_EQ(dos->changeDirectory(".."), DosError::none);
    EXPECT_EQ(base(), start + "\\GAMES");
    // Neither a missing name nor a file can become the current directory, and a refused change
    // must leave the old one in force.
    EXPECT_EQ(dos->changeDirectory("NOPE"), DosError::pathNotFound);
    EXPECT_EQ(dos->changeDirectory("A.RBS"), DosError::pathNotFound);
    EXPECT_EQ(base(), start + "\\GAMES");
    EXPECT_EQ(dos->changeDirectory("C:\\"), DosError::none);
    // The text is there to be overwritten: an empty string afterwards proves that the root was
    // reported, not that nothing was stored.
    std::string cwd = "unchanged";
    EXPECT_EQ(dos->currentDirectory('C', cwd), DosError::none);
    EXPECT_EQ(cwd, "");
    EXPECT_EQ(dos->currentDirectory('Q', cwd), DosError::invalidDrive);
}

TEST_F(DosFileSystemTest, LongNamesGetAliasesThatOpenTheirFile) {
    const std::string one = alias("Long File Name.txt");
    const std::string two = alias("LongFileOther.txt");
    // A space sorts before 'F', so "Long File Name.txt" comes first in host order.
    EXPECT_EQ(findAll("*.TXT", platform::attrNormal), (std::vector<std::string>{one, two}));
    EXPECT_EQ(readAll(one), "long one");
    std::string lowered = two;
    // The cast to unsigned char is needed because std::tolower is undefined for negative values
    // other than EOF.
    for (char& c : lowered) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(readAll(lowered), "long two");
    // The host name itself still opens the file, ignoring case.
    EXPECT_EQ(readAll("long file name.TXT"), "long one");
    FindData f;
    // Searching by the long host name works too, but the record gives the alias, the name a DOS
    // program can store and use again.
    ASSERT_EQ(dos->findFirst("longfileother.txt", 0, f), DosError::none);
    EXPECT_EQ(f.name, two);
}

TEST_F(DosFileSystemTest, AnAliasKeepsNamingItsFileWhileSiblingsComeAndGo) {
    const std::string one = alias("Long File Name.txt");
    const std::string two = alias("LongFileOther.txt");
    // This search stays open across all the changes below and is taken up again only after them.
    FindData inProgress;
    ASSERT_EQ(dos->findFirst("*.TXT", 0, inProgress), DosError::none);
    EXPECT_EQ(inProgress.name, one);
    // Each step adds or removes a sibling that would shift aliases handed out by position or by
    // order of arrival. After each one, both stored aliases must still open their own files.
    const std::pair<const char*, bool> steps[] = {
        {"Long File Mame.txt", true},  // sorts before it, same start
        {"LONGFILE.TXT", true},        // fits 8.3
        {"long file name.txt", true},  // its case twin
        {"Long File Name (2).txt", true}, {"Long File Mame.txt", false}, {"long file name.txt", false},
    };
    for (const auto& [name, add] : steps) {
        if (add) {
            tree.file(name, "sibling");
        } else {
            std::filesystem::remove(tree.root() / name);
        }
        EXPECT_EQ(readAll(one), "long one") << name;
        EXPECT_EQ(readAll(two), "long two") << name;
        FindData f;
        ASSERT_EQ(dos->findFirst("Long File Name.txt", 0, f), DosError::none) << name;
        EXPECT_EQ(f.name, one) << name;
    }
    // LONGFILE.TXT and "Long File Name (2).txt" are still there and sort before the entry already
    // returned. A search resumed by a bare index of 1 would now land on the second of them instead
    // of LongFileOther.txt.
    ASSERT_EQ(dos->findNext(inProgress), DosError::none);
    EXPECT_EQ(inProgress.name, two);
    EXPECT_EQ(readAll(inProgress.name), "long two");
    // Saving to the stored alias rewrites the long file, not a new one.
    uint16_t h = 0;
    ASSERT_EQ(dos->create(one, h), DosError::none);
    size_t n = 0;
    ASSERT_EQ(dos->write(h, "saved", 5, n), DosError::none);
    ASSERT_EQ(dos->close(h), DosError::none);
    EXPECT_EQ(tree.read("Long File Name.txt"), "saved");
    EXPECT_FALSE(tree.exists(one));
}

TEST_F(DosFileSystemTest, FindsOverAMixOfFittingAndAliasedNames) {
    tree.file("mix/A very long name.txt", "long");
    tree.file("mix/SHORT.TXT", "short");
    // Upper-cased, this name is already taken by SHORT.TXT, so it needs an alias although it would
    // fit 8.3.
    tree.file("mix/short.txt", "twin");
    tree.file("mix/notes.text", "notes");
    tree.dir("mix/Long Folder");
    tree.dir("mix/SUB");
    const std::string longName = alias("A very long name.txt");
    const std::string twin = alias("short.txt");
    const std::string notes = alias("notes.text");
    const std::string folder = alias("Long Folder");
    struct Case {
        std::string pattern;
        uint8_t attributes;
        std::vector<std::string> expected;  // in host order
    };
    // Host order is byte order, capitals first: "A very long name.txt", "Long Folder",
    // "SHORT.TXT", "SUB", "notes.text", "short.txt". Directories, with "." and "..", are listed
    // only when attrDirectory is asked for. The patterns with "~" pick out aliases, whose fifth
    // character it is here.
    const Case cases[] = {
        {"*.*", 0, {longName, "SHORT.TXT", notes, twin}},
        {"*.*", platform::attrDirectory, {".", "..", longName, folder, "SHORT.TXT", "SUB", notes, twin}},
        {"*.TXT", 0, {longName, "SHORT.TXT", twin}},
        {"*.TEXT", 0, {notes}},  // the extension is cut to three, as the alias's is
        {"SHOR~*.*", 0, {twin}},
        {"????~???.TXT", 0, {longName, twin}},
        {"notes.text", 0, {notes}},
        {twin, 0, {twin}},
        {"LONG~*", platform::attrDirectory, {folder}},
    };
    for (const Case& c : cases) EXPECT_EQ(findAll("MIX\\" + c.pattern, c.attributes), c.expected) << c.pattern;
    const std::pair<std::string, std::string> contents[] = {
        {longName, "long"}, {"SHORT.TXT", "short"}, {twin, "twin"}, {notes, "notes"}};
    for (const auto& [name, content] : contents) EXPECT_EQ(readAll("MIX\\" + name), content) << name;
    // An alias has to work for a directory as well as for a file.
    EXPECT_EQ(dos->changeDirectory("MIX\\" + folder), DosError::none);
}

TEST_F(DosFileSystemTest, NamesDifferingOnlyInCaseAreToldApartDeterministically) {
    tree.file("case/dup.txt", "lower");
    tree.file("case/DUP.TXT", "upper");
    tree.file("case/Dup.txt", "mixed");
    // Byte order: "DUP.TXT" < "Dup.txt" < "dup.txt"; the exact form keeps the name.
    const std::vector<std::string> expected = {"DUP.TXT", alias("Dup.txt"), alias("dup.txt")};
    EXPECT_EQ(findAll("CASE\\*.*", 0), expected);
    // The path is matched as DUP.TXT, which is the exact name of the file holding "upper". The
    // host file spelled dup.txt is reached only through its alias.
    EXPECT_EQ(readAll("case\\dup.txt"), "upper");
    EXPECT_EQ(readAll("case\\" + expected[1]), "mixed");
    EXPECT_EQ(readAll("case\\" + expected[2]), "lower");
}

TEST_F(DosFileSystemTest, AnEntryThatCannotBeStatedIsLeftOutNotFatal) {
    // A dangling link (or a file removed while the directory is read) must
    // not make the whole directory unreadable.
    tree.file("links/kept.txt", "here");
    tree.dir("onlylink");
    std::filesystem::create_symlink("nowhere", tree.root() / "onlylink" / "gone");
    std::filesystem::create_symlink("nowhere", tree.root() / "links" / "gone");
    FindData f;
    // The directory itself is readable, so the answer is noMoreFiles and not pathNotFound. With
    // attributes 0, "." and ".." do not count as matches either.
    EXPECT_EQ(dos->findFirst("ONLYLINK\\*.*", 0, f), DosError::noMoreFiles);
    EXPECT_EQ(dos->changeDirectory("ONLYLINK"), DosError::none);
    EXPECT_EQ(dos->changeDirectory(".."), DosError::none);
    const std::vector<std::string> kept = {"KEPT.TXT"};
    EXPECT_EQ(findAll("LINKS\\*.*", 0), kept);
}

TEST_F(DosFileSystemTest, NulExistsInEveryDirectory) {
    // An extension makes no difference: nul.txt is found as NUL too. The directory in front must
    // exist, though, as the NODIR case below shows.
    for (const char* path : {"NUL", "GAMES\\NUL", "games\\puzzles\\nul.txt", "C:\\NUL"}) {
        FindData f;
        EXPECT_EQ(dos->findFirst(path, 0, f), DosError::none) << path;
        EXPECT_EQ(f.name, "NUL");
    }
    FindData f;
    EXPECT_EQ(dos->findFirst("NODIR\\NUL", 0, f), DosError::pathNotFound);
    uint16_t h = 0;
    ASSERT_EQ(dos->open("GAMES\\NUL", OpenMode::readWrite, h), DosError::none);
    size_t n = 0;
    // NUL accepts all that is written and reports the full count, while a read succeeds with 0
    // bytes, which is the end of the file. No host file may come of it.
    EXPECT_EQ(dos->write(h, "xyz", 3, n), DosError::none);
    EXPECT_EQ(n, 3u);
    char buffer[4];
    EXPECT_EQ(dos->read(h, buffer, sizeof buffer, n), DosError::none);
    EXPECT_EQ(n, 0u);
    EXPECT_EQ(dos->close(h), DosError::none);
    EXPECT_FALSE(tree.exists("GAMES/NUL"));
}

TEST_F(DosFileSystemTest, FindsWithAndWithoutTheDirectoryAttribute) {
    // Host order: "PUZZLES" < "a.rbs" < "b.rbs" < "readme.txt".
    const std::vector<std::string> all = {".", "..", "PUZZLES", "A.RBS", "B.RBS", "README.TXT"};
    // attrDirectory adds directories to the files, it does not leave the files out. The pattern
    // still applies to them, so *.RBS below lists neither PUZZLES nor the dot entries.
    EXPECT_EQ(findAll("GAMES\\*.*", platform::attrDirectory), all);
    const std::vector<std::string> files = {"A.RBS", "B.RBS", "README.TXT"};
    EXPECT_EQ(findAll("GAMES\\*.*", platform::attrNormal), files);
    const std::vector<std::string> rebuses = {"A.RBS", "B.RBS"};
    EXPECT_EQ(findAll("GAMES\\*.RBS", platform::attrDirectory), rebuses);
    const std::vector<std::string> onlyPuzzles = {"PUZZLES"};
    EXPECT_EQ(findAll("games\\p*", platform::attrDirectory), onlyPuzzles);

    FindData f;
    EXPECT_EQ(dos->findFirst("GAMES\\*.XYZ", 0, f), DosError::noMoreFiles);
    EXPECT_EQ(dos->findFirst("NODIR\\*.*", 0, f), DosError::pathNotFound);
    ASSERT_EQ(dos->findFirst("GAMES\\A.RBS", 0, f), DosError::none);
    EXPECT_EQ(dos->findNext(f), DosError::noMoreFiles);
    // Asking again after the end must give the same answer, not start the search over.
    EXPECT_EQ(dos->findNext(f), DosError::noMoreFiles);
    EXPECT_EQ(dos->extendedError().code, 18);

    // Roots have no "." or "..".
    for (const std::string& n : findAll("C:\\*.*", platform::attrDirectory)) {
        EXPECT_NE(n, ".");
        EXPECT_NE(n, "..");
    }
}

TEST_F(DosFileSystemTest, SearchRecordCarriesAttributesSizeAndDosTime) {
    std::tm t{};
    t.tm_year = 94;
    t.tm_mon = 5;
    t.tm_mday = 15;
    t.tm_hour = 13;
    t.tm_min = 45;
    t.tm_sec = 31;
    // Lets mktime work out whether daylight saving applies, so that the stamp is 13:45:31 local
    // time wherever the test runs.
    t.tm_isdst = -1;
    const timespec stamp{std::mktime(&t), 0};
    const timespec times[2] = {stamp, stamp};
    ASSERT_EQ(utimensat(AT_FDCWD, (tree.root() / "GAMES/b.rbs").c_str(), times, 0), 0);

    FindData f;
    ASSERT_EQ(dos->findFirst("GAMES\\B.RBS", platform::attrDirectory, f), DosError::none);
    EXPECT_EQ(f.attribute, platform::attrNormal);
    EXPECT_EQ(f.size, 6u);
    // A DOS date counts years from 1980 and months from 1: 1994 gives 14, and tm_mon 5 is June,
    // month 6. The sum is 7168 + 192 + 15 = 7375.
    EXPECT_EQ(f.date, (14 << 9) | (6 << 5) | 15);
    // Seconds are stored in steps of two, so 31 becomes 15 and the odd second is lost.
    EXPECT_EQ(f.time, (13 << 11) | (45 << 5) | 15);
    ASSERT_EQ(dos->findFirst("GAMES\\PUZZLES", platform::attrDirectory, f), DosError::none);
    EXPECT_EQ(f.attribute, platform::attrDirectory);
    EXPECT_EQ(f.size, 0u);
}

TEST_F(DosFileSystemTest, ReadsWritesAndSeeksThroughHandles) {
    uint16_t h = 0;
    ASSERT_EQ(dos->create("newfilename.text", h), DosError::none);
    // The standard handles come first and stdPrn is the last of them, so a new file gets a number
    // above it.
    EXPECT_GE(h, DosFileSystem::stdPrn + 1);
    std::string data(10000, '\0');
    // Multiplying by 7 gives 256 different bytes before the pattern repeats, so data read from a
    // slightly wrong position does not match.
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>(i * 7);
    size_t n = 0;
    ASSERT_EQ(dos->write(h, data.data(), data.size(), n), DosError::none);
    EXPECT_EQ(n, data.size());
    // A new name is cut to eight and three characters: newfilename.text becomes NEWFILEN.TEX.
    EXPECT_TRUE(tree.exists("NEWFILEN.TEX"));

    // Small reads go through the read-ahead, large ones past it; both must
    // agree with the position.
    uint32_t pos = 0;
    ASSERT_EQ(dos->seek(h, 0, SeekOrigin::start, pos), DosError::none);
    std::string got(3, '\0');
    ASSERT_EQ(dos->read(h, got.data(), 3, n), DosError::none);
    EXPECT_EQ(got, data.substr(0, 3));
    got.assign(5000, '\0');
    ASSERT_EQ(dos->read(h, got.data(), got.size(), n), DosError::none);
    EXPECT_EQ(got, data.substr(3, 5000));
    // 5003 * 7 leaves 205 after wrapping to a byte, which a signed char holds as -51. The cast
    // makes it comparable with readByte, whose negative result means failure.
    EXPECT_EQ(dos->readByte(h), static_cast<uint8_t>(data[5003]));
    ASSERT_EQ(dos->seek(h, -2, SeekOrigin::end, pos), DosError::none);
    EXPECT_EQ(pos, 9998u);
    got.assign(10, '\0');
    // Ten bytes are asked for at 9998 of 10000. A short read is no error: the call succeeds and n
    // tells that only 2 came.
    ASSERT_EQ(dos->read(h, got.data(), got.size(), n), DosError::none);
    EXPECT_EQ(n, 2u);
    EXPECT_EQ(got.substr(0, 2), data.substr(9998));
    EXPECT_EQ(dos->readByte(h), -1);
    EXPECT_EQ(dos->seek(h, -1, SeekOrigin::start, pos), DosError::invalidFunction);

    // Overwrite in the middle, then cut the file with a zero-byte write.
    ASSERT_EQ(dos->seek(h, 4, SeekOrigin::start, pos), DosError::none);
    ASSERT_EQ(dos->write(h, "ab", 2, n), DosError::none);
    ASSERT_EQ(dos->seek(h, 4, SeekOrigin::start, pos), DosError::none);
    EXPECT_EQ(dos->readByte(h), 'a');
    // Reading 'a' may have fetched more into the read-ahead, but the write must go where the
    // program stands, at offset 5, and turn 'b' into 'c'.
    EXPECT_TRUE(dos->writeByte(h, 'c'));
    // The position is now 6, so the file ends there: four old bytes, then "ac".
    ASSERT_EQ(dos->write(h, "", 0, n), DosError::none);
    EXPECT_EQ(dos->close(h), DosError::none);
    EXPECT_EQ(tree.read("NEWFILEN.TEX"), data.substr(0, 4) + "ac");

    EXPECT_EQ(dos->close(h), DosError::invalidHandle);
    EXPECT_EQ(dos->read(h, got.data(), 1, n), DosError::invalidHandle);
    ASSERT_EQ(dos->open("GAMES\\A.RBS", OpenMode::read, h), DosError::none);
    EXPECT_EQ(dos->write(h, "x", 1, n), DosError::accessDenied);
    EXPECT_EQ(dos->close(h), DosError::none);
    // A new name with a space is refused, although existing host files with spaces can be opened.
    EXPECT_EQ(dos->create("bad name", h), DosError::pathNotFound);
    EXPECT_EQ(dos->create("GAMES", h), DosError::accessDenied);
}

TEST_F(DosFileSystemTest, CreateReusesAnExistingNameWhateverItsCase) {
    uint16_t h = 0;
    ASSERT_EQ(dos->create("games\\README.TXT", h), DosError::none);
    size_t n = 0;
    ASSERT_EQ(dos->write(h, "new", 3, n), DosError::none);
    ASSERT_EQ(dos->close(h), DosError::none);
    // The old content was the longer "text", so "new" alone also shows that create emptied the
    // file before the write.
    EXPECT_EQ(tree.read("GAMES/readme.txt"), "new");
    EXPECT_FALSE(tree.exists("GAMES/README.TXT"));
}

TEST_F(DosFileSystemTest, RunsOutOfHandlesWithAnError) {
    std::vector<uint16_t> handles;
    uint16_t h = 0;
    DosError e = DosError::none;
    while ((e = dos->open("GAMES\\A.RBS", OpenMode::read, h)) == DosError::none) {
        handles.push_back(h);
        // Stops the loop should open never run out of handles.
        ASSERT_LT(handles.size(), 1000u);
    }
    EXPECT_EQ(e, DosError::tooManyOpenFiles);
    EXPECT_EQ(handles.size(), 250u);  // 255 less the five standard handles
    ASSERT_EQ(dos->close(handles[3]), DosError::none);
    ASSERT_EQ(dos->open("GAMES\\B.RBS", OpenMode::read, h), DosError::none);
    EXPECT_EQ(h, handles[3]);  // the lowest free handle is reused
}

// Directories of the tree play the mount points of removable media. Each test builds its own
// DosFileSystem, since the media are given to the constructor or to setMediaSource.
class RemovableDriveTest : public ::testing::Test {
protected:
    RemovableDriveTest() {
        tree.file("usb/FILE.TXT", "on the stick");
        tree.dir("usb/SUB");
        tree.dir("cd");
    }
    static std::string alias(const std::string& hostName) { return platform::dosnames::preferredAlias(hostName); }

    dostest::TempTree tree;
};

TEST_F(RemovableDriveTest, MediaBecomeFurtherDrivesWithTheirOwnDirectory) {
    DosFileSystem dos({(tree.root() / "usb").string(), (tree.root() / "cd").string()});
    // Letters follow the order of the list: usb becomes D: and cd becomes E:.
    EXPECT_EQ(dos.driveLetters(), "CDE");
    EXPECT_EQ(dos.changeDirectory("d:sub"), DosError::none);
    EXPECT_EQ(dos.currentDrive(), 'C');  // changing D:'s directory does not switch drives
    std::string cwd;
    EXPECT_EQ(dos.currentDirectory('D', cwd), DosError::none);
    EXPECT_EQ(cwd, "SUB");
    ASSERT_EQ(dos.setCurrentDrive('d'), DosError::none);
    uint16_t h = 0;
    ASSERT_EQ(dos.open("..\\FILE.TXT", OpenMode::read, h), DosError::none);
    EXPECT_EQ(dos.close(h), DosError::none);
    std::string abs;
    // From D:\SUB the first ".." reaches the root and the second stays there, which leaves D:\X.
    EXPECT_EQ(dos.makeAbsolute("..\\..\\X", abs), DosError::none);
    EXPECT_EQ(abs, "D:\\X");
}

TEST_F(RemovableDriveTest, AMediumThatWentAwayIsNotReady) {
    DosFileSystem dos({(tree.root() / "usb").string()});
    std::vector<platform::CriticalError> seen;
    dos.setCriticalErrorHandler([&](const platform::CriticalError& e) {
        seen.push_back(e);
        return platform::answerFail;
    });
    // Removed only after dos was built, so D: has its letter and the loss shows at the next
    // access.
    std::filesystem::remove_all(tree.root() / "usb");
    std::string cwd;
    EXPECT_EQ(dos.currentDirectory('D', cwd), DosError::notReady);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].code, 0x02);
    // Drives count from A: as 0, so D: is 3.
    EXPECT_EQ(seen[0].drive, 3);
    EXPECT_TRUE(seen[0].isDisk);
    EXPECT_EQ(seen[0].extendedCode, 21);
    EXPECT_EQ(seen[0].locus, 2);
    uint16_t h = 0;
    EXPECT_EQ(dos.open("D:\\FILE.TXT", OpenMode::read, h), DosError::notReady);
    // The handler is asked again for each failing call; its earlier answer is not remembered.
    EXPECT_EQ(seen.size(), 2u);
}

// Media come and go while a program runs: one mounted later is the next
// letter the next time the drives are asked for, and a drive whose mount
// point holds another medium reads that one.
TEST_F(RemovableDriveTest, MediaMountedLaterAppearAndAChangedMediumIsRead) {
    DosFileSystem dos(std::vector<std::string>{});
    std::vector<std::string> mounted;
    // The lambda captures mounted by reference, so assigning to it below is all it takes to plug
    // media in or out.
    dos.setMediaSource([&] { return mounted; });
    dos.setCriticalErrorHandler([](const platform::CriticalError&) { return platform::answerFail; });
    const std::string usb = (tree.root() / "usb").string(), cd = (tree.root() / "cd").string();
    EXPECT_EQ(dos.driveLetters(), "C");
    mounted = {usb};
    EXPECT_EQ(dos.driveLetters(), "CD");
    uint16_t h = 0;
    ASSERT_EQ(dos.open("D:\\FILE.TXT", OpenMode::read, h), DosError::none);
    EXPECT_EQ(dos.close(h), DosError::none);
    // Leaves D: in SUB, so the checks below can show that the directory survives a new drive but
    // not a changed medium.
    ASSERT_EQ(dos.changeDirectory("D:\\SUB"), DosError::none);
    // A new one sorted before it takes the next letter: given letters stay.
    mounted = {cd, usb};
    EXPECT_EQ(dos.driveLetters(), "CDE");
    std::string cwd;
    EXPECT_EQ(dos.currentDirectory('D', cwd), DosError::none);
    EXPECT_EQ(cwd, "SUB");
    // Another medium at the stick's mount point is read from its root, as
    // a changed floppy was.
    tree.file("stick2/OTHER.TXT", "another stick");  // made first: a root of its own
    // Had stick2 been made after this removal, the host could have given it the inode number of
    // the old usb, and the two media might look like one.
    std::filesystem::remove_all(tree.root() / "usb");
    std::filesystem::rename(tree.root() / "stick2", tree.root() / "usb");
    EXPECT_EQ(dos.currentDirectory('D', cwd), DosError::none);
    EXPECT_EQ(cwd, "");
    EXPECT_EQ(dos.driveLetters(), "CDE");
    ASSERT_EQ(dos.open("D:\\OTHER.TXT", OpenMode::read, h), DosError::none);
    EXPECT_EQ(dos.close(h), DosError::none);
    // Taken out: the letter stays, not ready.
    std::filesystem::remove_all(tree.root() / "usb");
    // The medium is gone from the disk and from the list alike, yet E: must not move down to D:.
    mounted = {cd};
    EXPECT_EQ(dos.driveLetters(), "CDE");
    EXPECT_EQ(dos.currentDirectory('D', cwd), DosError::notReady);
}

}  // namespace

namespace {

TEST_F(DosFileSystemTest, OddPathsAreRefusedWithACode) {
    // Several cases reach C:'s root; with C: on the test's own tree, what
    // other tests and processes do elsewhere cannot change what they see.
    dos = std::make_unique<DosFileSystem>(std::filesystem::canonical(tree.root()).string(), std::vector<std::string>{});
    const std::string start = base();
    ASSERT_EQ(start, "C:\\");
    // The first three name a directory, hence accessDenied. The length 13 keeps the zero byte and
    // the X in the string; cut at the zero, it would name the existing A.RBS. The path through
    // NOSUCH would reduce to the root as text, but opening it demands that the directory exists.
    const std::pair<std::string, DosError> cases[] = {
        {"", DosError::accessDenied},
        {"C:", DosError::accessDenied},
        {"\\\\\\", DosError::accessDenied},
        {":", DosError::fileNotFound},
        {"?:\\X", DosError::invalidDrive},
        {"NUL\\X", DosError::pathNotFound},
        {"GAMES\\*.*", DosError::fileNotFound},
        {std::string("GAMES\\A.RBS\0X", 13), DosError::fileNotFound},
        {std::string(5000, 'A'), DosError::fileNotFound},
        // From the root, through a directory that is not there.
        {std::string(300, '\\') + "NOSUCH\\..\\..", DosError::pathNotFound},
        {"\xff\xfe.\x01", DosError::fileNotFound},
    };
    for (const auto& [path, expected] : cases) {
        uint16_t h = 0;
        EXPECT_EQ(dos->open(path, OpenMode::read, h), expected) << path;
        std::string out;
        FindData f;
        // The results of these three calls are not compared, as the point is that they return at
        // all for such paths.
        dos->makeAbsolute(path, out);
        dos->findFirst(path, platform::attrDirectory, f);
        dos->changeDirectory(path);
        // Goes back to the root whatever the call above did, so that each case starts from the
        // same directory.
        EXPECT_EQ(dos->changeDirectory(start), DosError::none);
    }
}

}  // namespace
