/*
 * Runs the level parser on byte buffers and the level loader on files, and checks that a load
 * either replaces the map's layers completely or leaves the old map in place. Both work against
 * the global levelMap, which each fixture fills with a 20 by 12 map and copies into `previous`
 * before the test body runs. The loader reaches its file through the pointer given to
 * setLevelFileAccess and puts its retry question through a callback, which records the question
 * and answers from a list. The first tests use an in-memory file with failures laid on chosen
 * requests; the last ones repeat the main cases on real files through the DOS layer.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/dos/DosFileSystem.h"
#include "tests/trekveld/LevelFileFixture.h"
#include "trekveld/DeviceErrorHook.h"
#include "trekveld/DosLevelFile.h"
#include "trekveld/LevelFile.h"
#include "trekveld/LevelMap.h"

namespace trek::test {
namespace {

// One retry question as the loader put it. The callback gets views that need not outlive the call,
// so the text is copied into strings here.
struct Asked {
    std::vector<std::string> lines;
    std::string message;
};

// Compared as a whole with the recorded lines, so the two blank lines in the middle and the exact
// spelling count too.
const std::vector<std::string> RetryLines = {"The loading of the new map", "was interrupted due to", "", "",
                                             "Attemp to load again?"};

class LevelFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A map already in place, as a restart finds it.
        levelMap = LevelMap{};
        ASSERT_EQ(parseLevel(levelBytes(20, 12), levelMap), LevelError::none);
        levelMap.regions[3] = SwitchRegion{1, 2, 3, 4, 5, 6};
        previous = levelMap;
        // Only the number of entries in `answers` matters: each question uses one up and gets Yes,
        // and once the list is empty the answer is No. A test that sets no answers therefore
        // declines the first question, and a loader that keeps asking cannot loop for ever.
        setRetryQuestion([this](std::span<const std::string_view> lines, std::string_view message) {
            asked.push_back({std::vector<std::string>(lines.begin(), lines.end()), std::string(message)});
            return answers.empty() ? false : (answers.erase(answers.begin()), true);
        });
    }
    // The file access and the question are global, and the question holds this fixture's `this`.
    // Both must be taken out before the fixture goes, or a load in the next test would call into a
    // dead object.
    void TearDown() override {
        setLevelFileAccess(nullptr);
        setRetryQuestion({});
    }
    // Tile is the first layer in the file and link the last, so with the sizes and the camera
    // limit these show a map replaced from either end.
    void expectPreviousMap() {
        EXPECT_EQ(levelMap.W, previous.W);
        EXPECT_EQ(levelMap.H, previous.H);
        EXPECT_EQ(levelMap.tile, previous.tile);
        EXPECT_EQ(levelMap.link, previous.link);
        EXPECT_EQ(levelMap.limitX, previous.limitX);
    }
    // The expected map comes from parseLevel on the same bytes, so this holds the loader to the
    // parser; the parser's own results are pinned to plain numbers in the first test below.
    void expectLoaded(int w, int h) {
        LevelMap expected;
        ASSERT_EQ(parseLevel(levelBytes(w, h), expected), LevelError::none);
        EXPECT_EQ(levelMap.W, w);
        EXPECT_EQ(levelMap.H, h);
        EXPECT_EQ(levelMap.tile, expected.tile);
        EXPECT_EQ(levelMap.kind, expected.kind);
        EXPECT_EQ(levelMap.trigger, expected.trigger);
        EXPECT_EQ(levelMap.link, expected.link);
    }

    LevelMap previous;
    std::vector<Asked> asked;
    std::vector<bool> answers;  // one "Yes" per entry, then "No"
};

TEST_F(LevelFileTest, parsesLayersSizeAndCameraLimits) {
    std::vector<uint8_t> bytes = levelBytes(24, 12);
    // 25 header bytes and four layers of 24 * 12 = 288 cells: 25 + 1152 = 1177.
    ASSERT_EQ(bytes.size(), 1177u);
    LevelMap map;
    ASSERT_EQ(parseLevel(bytes, map), LevelError::none);
    EXPECT_EQ(map.W, 24);
    EXPECT_EQ(map.H, 12);
    EXPECT_EQ(map.tile[0], 0);
    EXPECT_EQ(map.kind[0], 50);
    EXPECT_EQ(map.trigger[1], 101);
    // The last cell of the last layer. 150 + 287 = 437 does not fit a byte and wraps to 181, just
    // as levelBytes stored it.
    EXPECT_EQ(map.link[287], static_cast<uint8_t>(150 + 287));
    // The map is 24 * 16 = 384 pixels wide, and (384 - 144) / 4 * 4 - 1 = 239.
    EXPECT_EQ(map.limitX, 239);
    EXPECT_EQ(map.limitY, 127);
}

struct BadFile {
    const char* name;
    std::vector<uint8_t> bytes;
    LevelError error;
};

std::vector<uint8_t> cut(std::vector<uint8_t> bytes, size_t size) {
    bytes.resize(size);
    return bytes;
}

// GoogleTest finds this overload by the argument's type and prints the case's name instead of its
// raw bytes.
void PrintTo(const BadFile& c, std::ostream* os) { *os << c.name; }

class BadLevelTest : public LevelFileTest, public ::testing::WithParamInterface<BadFile> {};

// Each bad file goes first to the parser as a full buffer, then through the loader, which must
// come to the same refusal while reading in pieces.
TEST_P(BadLevelTest, isRejectedAndLeavesTheMapAlone) {
    const BadFile& c = GetParam();
    EXPECT_EQ(parseLevel(c.bytes, levelMap), c.error) << c.name;
    expectPreviousMap();

    MemoryLevelFile file(c.bytes);
    setLevelFileAccess(&file);
    EXPECT_EQ(loadLevel("BAD.LVL"), loadFailed) << c.name;
    expectPreviousMap();
    EXPECT_TRUE(asked.empty()) << "no retry helps a bad file";
    EXPECT_LE(file.pos, c.bytes.size());
    // A wrong size is known from the header alone, so the loader must stop after those 25 bytes. A
    // short file is left out, since its position depends on where it ends.
    if (c.error != LevelError::tooShort) {
        EXPECT_EQ(file.pos, static_cast<size_t>(LevelHeaderSize)) << "layers read of " << c.name;
    }
}

// The cuts lie on the edges: 24 is one byte less than a header, 25 a header with no layers, 1176
// one byte less than the whole file. A negative size is stored as 16-bit two's complement, -24 as
// E8 FF, and levelBytes adds no layers to it. 300 * 300 is 90000 cells.
INSTANTIATE_TEST_SUITE_P(
    Files, BadLevelTest,
    ::testing::Values(BadFile{"empty", {}, LevelError::tooShort},
                      BadFile{"header cut", cut(levelBytes(24, 12), 24), LevelError::tooShort},
                      BadFile{"last layer byte missing", cut(levelBytes(24, 12), 1176), LevelError::tooShort},
                      BadFile{"layers missing", cut(levelBytes(24, 12), 25), LevelError::tooShort},
                      BadFile{"width 19", levelBytes(19, 12), LevelError::badWidth},
                      BadFile{"negative width", levelBytes(-24, 12), LevelError::badWidth},
                      BadFile{"width past 16-bit pixels", levelBytes(2047, 12), LevelError::badWidth},
                      BadFile{"height 11", levelBytes(24, 11), LevelError::badHeight},
                      BadFile{"negative height", levelBytes(24, -1), LevelError::badHeight},
                      BadFile{"over 65535 cells", levelBytes(300, 300), LevelError::tooManyCells}));

// The accepted side of two limits: 2046 is one less than the refused width above, and 2046 * 32 =
// 65472 cells still stay within 65535, where a 33rd row would make 67518.
TEST_F(LevelFileTest, largestAllowedMapParses) {
    LevelMap map;
    EXPECT_EQ(parseLevel(levelBytes(2046, 32), map), LevelError::none);
    EXPECT_EQ(map.tile.size(), 2046u * 32u);
}

TEST_F(LevelFileTest, garbageNeverParsesIntoAnInconsistentMap) {
    // A fixed seed gives the same 300 buffers on every run, so a failure can be repeated.
    std::mt19937 random(7);
    for (int i = 0; i < 300; ++i) {
        std::vector<uint8_t> bytes(random() % 3000);
        for (uint8_t& b : bytes) b = static_cast<uint8_t>(random());
        // Small sizes now and then, so that some garbage gets past the size check.
        if (bytes.size() > 24 && i % 3 == 0) {
            // Widths of 20 to 29 and heights of 12 to 21 need between 985 and 2461 bytes, and the
            // buffers have up to 2999, so some of these parse and others are too short.
            bytes[21] = static_cast<uint8_t>(20 + random() % 10);
            bytes[22] = 0;
            bytes[23] = static_cast<uint8_t>(12 + random() % 10);
            bytes[24] = 0;
        }
        LevelMap map;
        if (parseLevel(bytes, map) != LevelError::none) {
            EXPECT_EQ(map.W, 0);
            EXPECT_TRUE(map.tile.empty());
            continue;
        }
        size_t cells = static_cast<size_t>(map.W) * static_cast<size_t>(map.H);
        // A lower bound only: bytes left over after the layers are no inconsistency.
        EXPECT_GE(bytes.size(), LevelHeaderSize + 4 * cells);
        EXPECT_EQ(map.link.size(), cells);
    }
}

TEST_F(LevelFileTest, loadReplacesTheLayersAndKeepsTheRegions) {
    MemoryLevelFile file(levelBytes(24, 12));
    setLevelFileAccess(&file);
    EXPECT_EQ(loadLevel("WUMPO3.LVL"), loadOk);
    expectLoaded(24, 12);
    EXPECT_EQ(levelMap.limitX, 239);
    // The region set in SetUp is not in the file's layers, so a load must carry it over.
    EXPECT_EQ(levelMap.regions[3], (SwitchRegion{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(file.opened, std::vector<std::string>{"WUMPO3.LVL"});
    EXPECT_FALSE(file.isOpen);
    EXPECT_TRUE(asked.empty());
}

TEST_F(LevelFileTest, failedOpenOffersRetryWithTheDeviceErrorOrTheOpenMessage) {
    MemoryLevelFile file(levelBytes(24, 12));
    setLevelFileAccess(&file);
    file.openFailures = 2;
    file.openError = 3;  // the first failure was a device error, the second not
    answers = {true, true};
    EXPECT_EQ(loadLevel("A:\\WUMPO3.LVL"), loadOk);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].lines, RetryLines);
    EXPECT_EQ(asked[0].message, "Your drive is not ready.");
    EXPECT_EQ(asked[1].message, "inability to open map file.");
    expectLoaded(24, 12);
}

TEST_F(LevelFileTest, decliningTheRetryEndsTheLoadWithTheOldMapIntact) {
    MemoryLevelFile file(levelBytes(24, 12));
    setLevelFileAccess(&file);
    // One failed open and no answer in the list: the question gets a No and the load gives up
    // before its first read.
    file.openFailures = 1;
    EXPECT_EQ(loadLevel("WUMPO3.LVL"), loadFailed);
    EXPECT_EQ(asked.size(), 1u);
    expectPreviousMap();

    asked.clear();
    file.errorAtRead = 200;  // a layer byte
    file.readError = 12;
    EXPECT_EQ(loadLevel("WUMPO3.LVL"), loadFailed);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].message, "A read fault has occurred.");
    expectPreviousMap();
    EXPECT_FALSE(file.isOpen);
}

TEST_F(LevelFileTest, retryRepeatsTheFailedReadUntilItWorks) {
    for (int failedRead : {1, 3, 600}) {  // header, H, a layer byte
        MemoryLevelFile file(levelBytes(24, 12));
        setLevelFileAccess(&file);
        file.errorAtRead = failedRead;
        // The failed request and the one after it both fail, and the third goes through: with 3,
        // requests 3 and 4 fail and 5 succeeds, hence two questions. A failed request does not
        // move the file position, so a byte skipped or stored twice would shift the layers.
        file.readErrorRepeats = 2;
        file.readError = 2;
        asked.clear();
        answers = {true, true};
        EXPECT_EQ(loadLevel("WUMPO3.LVL"), loadOk) << failedRead;
        EXPECT_EQ(asked.size(), 2u);
        EXPECT_EQ(asked[0].message, "Your drive is not responding.");
        expectLoaded(24, 12);
    }
}

// No access is set here, and the loader must treat that as a failed open without a device error.
TEST_F(LevelFileTest, withoutFileAccessTheOpenFails) {
    EXPECT_EQ(loadLevel("WUMPO3.LVL"), loadFailed);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].message, "inability to open map file.");
}

// Through the real DOS file system, with the game's device-error hook.
class DosLevelFileTest : public LevelFileTest {
protected:
    void SetUp() override {
        LevelFileTest::SetUp();
        // A name that fits 8.3 and is this process's own: a longer one's
        // short alias would depend on the other tests' folders beside it,
        // which come and go while it runs.
        char name[16];
        // T and seven hex digits make eight characters; process 4660 gives T0001234. The mask
        // keeps a larger number from needing an eighth digit.
        std::snprintf(name, sizeof name, "T%07X", static_cast<unsigned>(::getpid()) & 0xFFFFFFFu);
        dir = std::filesystem::temp_directory_path() / name;
        std::filesystem::create_directories(dir);
        installDeviceErrorHook(dos);
        setLevelFileAccess(&file);
    }
    void TearDown() override {
        removeDeviceErrorHook(dos);
        LevelFileTest::TearDown();
        std::filesystem::remove_all(dir);
    }
    std::string write(const std::string& name, const std::vector<uint8_t>& bytes) {
        std::filesystem::path p = dir / name;
        // The stream is a temporary and closes at the end of this statement, so the bytes are
        // written out before the loader opens the file.
        std::ofstream(p, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return p.string();
    }

    std::filesystem::path dir;
    platform::DosFileSystem dos;
    // Built on `dos`, so it must stay declared after it.
    DosLevelFile file{dos};
};

TEST_F(DosLevelFileTest, loadsAHostPathOfAnyLength) {
    std::string path =
        write("a-savanna-level-with-a-long-host-name-" + std::string(60, 'w') + ".lvl", levelBytes(24, 12));
    // The file name alone has 102 characters, so this holds whatever the temporary directory is.
    ASSERT_GT(path.size(), 100u);
    EXPECT_EQ(loadLevel(path), loadOk);
    expectLoaded(24, 12);
    EXPECT_TRUE(asked.empty());
}

TEST_F(DosLevelFileTest, aReadFaultIsOfferedForRetryAndTheSameByteIsRead) {
    std::string path = write("LEVEL.LVL", levelBytes(24, 12));
    dos.injectFault(platform::DosCall::read, 40, platform::InjectedFault{EIO, 1});
    answers = {true};
    EXPECT_EQ(loadLevel(path), loadOk);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].message, "A read fault has occurred.");
    expectLoaded(24, 12);
    // The load must have taken the error; one left behind would still be there for the next
    // caller.
    EXPECT_EQ(takeDeviceError(), 0);
}

TEST_F(DosLevelFileTest, aMissingFileShowsTheOpenMessage) {
    EXPECT_EQ(loadLevel((dir / "NOPE.LVL").string()), loadFailed);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].message, "inability to open map file.");
    expectPreviousMap();
}

TEST_F(DosLevelFileTest, aShortFileFailsWithoutAsking) {
    // 1000 bytes end 111 cells into the fourth layer. Running out of file is not a device error,
    // so no question is put.
    std::string path = write("SHORT.LVL", cut(levelBytes(24, 12), 1000));
    EXPECT_EQ(loadLevel(path), loadFailed);
    EXPECT_TRUE(asked.empty());
    expectPreviousMap();
}

}  // namespace
}  // namespace trek::test
