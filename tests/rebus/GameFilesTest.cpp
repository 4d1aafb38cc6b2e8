// The loader of the tile set and the rebus files, through the DOS view on
// a headless screen with a desktop: what loads, what is refused, that a
// refusal leaves the previous game and tile set as they were, the pick
// without repeats, the scrambling and the loading box.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <set>
#include <string>

#include "platform/dos/DosFileSystem.h"
#include "rebus/GameCommands.h"
#include "rebus/GameFiles.h"
#include "rebus/SolutionScrambler.h"
#include "tests/platform/dos/TempTree.h"
#include "tests/rebus/GameFileBytes.h"
#include "tests/toolkit/windows/DeskFixture.h"
#include "toolkit/controls/TextView.h"

namespace rebus {
namespace {

using rebustest::Bytes;
using rebustest::rebusFile;
using rebustest::rebusHeader;
using rebustest::tileFile;

// The library holds the solution scrambled and descramble works in place, so the buffer is copied
// first and the library stays as loaded.
std::string plainSolution(const RebusLibrary& library) {
    char text[solutionBufferSize];
    std::memcpy(text, library.solutionText, sizeof text);
    descramble(text);
    return text;
}

// Everything a load could change, for comparing before and after.
struct Snapshot {
    int count;
    std::vector<uint8_t> flags;
    std::string solution;
    std::vector<std::vector<uint8_t>> images;

    // Compares every member, the pictures run by run.
    bool operator==(const Snapshot&) const = default;
};

Snapshot snapshot(const RebusLibrary& l) {
    // The explicit length takes in the whole buffer, so a change behind the terminating zero is
    // noticed too.
    Snapshot s{l.rebusCount, l.usedFlags, std::string(l.solutionText, sizeof l.solutionText), {}};
    for (const auto& c : l.chunks) s.images.push_back(c.runs);
    return s;
}

Snapshot snapshot(const TileSet& t) {
    // A tile set has no count, flags or solution, so those stay empty and only the pictures tell
    // two snapshots apart.
    Snapshot s{0, {}, {}, {t.back.runs, t.pressedBack.runs, t.cursor.runs}};
    for (const auto& f : t.faces) s.images.push_back(f.runs);
    return s;
}

// The scratch directory comes first: the DOS view starts in the working
// directory that is current when the machine is made.
struct InScratchDirectory {
    dostest::TempTree tree;
};

// The scratch directory must stay the first base: bases are built in the order written and
// destroyed in reverse, so it exists before the machine and outlasts it.
class GameFiles : public InScratchDirectory, public toolkit::test::DeskFixture {
protected:
    // Writes the file, replacing one of the same name, and then loads it. With cmAgain this
    // changes a collection on disk while the library still remembers the earlier one.
    bool load(const std::string& name, const std::string& bytes, uint16_t mode) {
        tree.file(name, bytes);
        return loadGameFile(tiles, library, name, mode);
    }
    platform::DosFileSystem& dos() { return machine().dos(); }

    TileSet tiles;
    RebusLibrary library;
};

TEST_F(GameFiles, AOneRebusFileAlwaysGivesRebusZeroWithoutTheRandomGenerator) {
    sharedRandom().seed(77);
    ASSERT_TRUE(load("ONE.RBS", rebusFile({"EYE CAN"}), cmNew));
    EXPECT_EQ(plainSolution(library), "EYE CAN");
    EXPECT_EQ(library.rebusCount, 1);
    EXPECT_EQ(library.usedFlags, std::vector<uint8_t>{1});
    for (int c = 0; c < chunkCount; ++c) {
        ASSERT_EQ(library.chunks[c].width, 49);
        // The runs are stored as colour and length in turn, so byte 0 is the colour of the first
        // run.
        EXPECT_EQ(library.chunks[c].runs[0], c % 16) << "chunk " << c << " in file order";
    }
    ASSERT_TRUE(loadGameFile(tiles, library, "ONE.RBS", cmAgain));
    EXPECT_EQ(plainSolution(library), "EYE CAN");
    EXPECT_EQ(library.usedFlags, std::vector<uint8_t>{1});
    PseudoRandom fresh;
    fresh.seed(77);
    // A single draw or a new seed during the two loads would have put the shared generator out of
    // step with this fresh one.
    EXPECT_EQ(sharedRandom().next(), fresh.next()) << "the generator was not drawn from or seeded";
}

TEST_F(GameFiles, NewAndTwoAgainsShowEachOfThreeOnceThenTheCycleStartsAgain) {
    const std::string file = rebusFile({"ONE", "TWO", "THREE"});
    // The fourth pick of a round leaves one flag set. The next round's cmNew has to drop it, or
    // three picks would no longer cover all three solutions.
    for (int round = 0; round < 5; ++round) {
        std::set<std::string> seen;
        ASSERT_TRUE(load("THREE.RBS", file, cmNew));
        seen.insert(plainSolution(library));
        for (int again = 0; again < 2; ++again) {
            ASSERT_TRUE(loadGameFile(tiles, library, "THREE.RBS", cmAgain));
            seen.insert(plainSolution(library));
        }
        EXPECT_EQ(seen, (std::set<std::string>{"ONE", "TWO", "THREE"}));
        EXPECT_EQ(library.usedFlags, (std::vector<uint8_t>{1, 1, 1}));
        // The chunks are the picked rebus's: rebus k's chunk 0 is of colour k.
        const std::string solutions[] = {"ONE", "TWO", "THREE"};
        // The colour of chunk 0 serves as the index: colour 2 must come with "THREE". This catches
        // a solution paired with another rebus's pictures.
        EXPECT_EQ(solutions[library.chunks[0].runs[0]], plainSolution(library));
        ASSERT_TRUE(loadGameFile(tiles, library, "THREE.RBS", cmAgain));
        // The fourth pick finds all three flags set, clears them and marks only its own choice.
        EXPECT_EQ(std::count(library.usedFlags.begin(), library.usedFlags.end(), 1), 1) << "a new cycle";
    }
}

TEST_F(GameFiles, SolutionsOfEightyEightBytesLoadAndOfEightyNineDoNot) {
    const std::string longest(88, 'Q');
    ASSERT_TRUE(load("LONG.RBS", rebusFile({longest}), cmNew));
    EXPECT_EQ(plainSolution(library), longest);
    EXPECT_FALSE(load("LONGER.RBS", rebusFile({longest + "Q"}), cmNew));
}

TEST_F(GameFiles, ALoadRefusedForAnyFaultLeavesThePreviousGameAsItWas) {
    ASSERT_TRUE(load("KEEP.RBS", rebusFile({"KEEP", "THIS"}), cmNew));
    const Snapshot before = snapshot(library);
    const auto oneRebus = [](Bytes b) { return b.data; };
    Bytes overflow = rebusHeader(1).solution("X");
    // Nine runs of 255 and one of 107 make 2402 pixels, one more than the 49 * 49 = 2401 that fit.
    overflow.image(
        49, {{3, 255}, {3, 255}, {3, 255}, {3, 255}, {3, 255}, {3, 255}, {3, 255}, {3, 255}, {3, 255}, {3, 107}});
    struct Case {
        const char* what;
        std::string bytes;
    };
    // In the rows for the version and the tile set's signature the rest is a complete one-rebus
    // file, so the header alone causes the refusal. The short image record comes after a good
    // picture and promises 10 runs but holds one, so the loader has already read a chunk when it
    // fails.
    const Case cases[] = {
        {"version 2", rebusHeader(1, 2).rebus("X", 0).data},
        {"a line feed in the signature", Bytes().raw("TESSEL\nLARIX").u32(1).u8(1).rebus("X", 0).data},
        {"the tile set's signature", Bytes().raw("VUROR TILES").u32(1).u8(1).rebus("X", 0).data},
        {"count 0", rebusHeader(0).data},
        {"count 128", rebusHeader(128).rebus("X", 0).data},
        {"count 255", rebusHeader(255).rebus("X", 0).data},
        {"an empty solution", rebusHeader(1).rebus("", 0).data},
        {"a short image record", oneRebus(rebusHeader(1).solution("X").solid(1).u16(49).u32(10).u8(1).u8(255))},
        {"32768 runs", oneRebus(rebusHeader(1).solution("X").u16(49).u32(32768))},
        {"runs past the 49 x 49 square", overflow.data},
        {"a width of 0", oneRebus(rebusHeader(1).solution("X").image(0, {{1, 10}}))},
        {"a width of 50", oneRebus(rebusHeader(1).solution("X").image(50, {{1, 10}}))},
        {"an empty file", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(load("BAD.RBS", c.bytes, cmNew));
        // Checked after each row, so that damage is reported under the row that first caused it.
        EXPECT_TRUE(snapshot(library) == before);
    }
    EXPECT_FALSE(loadGameFile(tiles, library, "MISSING.RBS", cmNew));
    EXPECT_TRUE(snapshot(library) == before);
}

TEST_F(GameFiles, AFileCutAtAnyLengthIsRefusedAndChangesNothing) {
    // The tile set goes first because loading one closes the open rebus collection.
    ASSERT_TRUE(load("TILES.TLS", tileFile(53), cmLoadTiles));
    ASSERT_TRUE(load("KEEP.RBS", rebusFile({"KEEP"}), cmNew));
    const Snapshot rebusBefore = snapshot(library);
    const Snapshot tilesBefore = snapshot(tiles);
    const std::string whole[] = {rebusFile({"CUT"}), tileFile(53)};
    // With no desktop there is nowhere to put the loading box, which keeps the many loads below
    // short. The rebus file has 16 header bytes, 4 for "CUT" and its zero, and 54 pictures of 26
    // bytes, 1424 in all; the tile file has 15 + 53 * 26 = 1393. That makes 2817 loads.
    toolkit::theDesktop = nullptr;
    // Length 0 is the empty file, and the loop stops one byte short of the whole, which would
    // load.
    for (size_t length = 0; length < whole[0].size(); ++length)
        ASSERT_FALSE(load("CUT.RBS", whole[0].substr(0, length), cmNew)) << length;
    for (size_t length = 0; length < whole[1].size(); ++length)
        ASSERT_FALSE(load("CUT.TLS", whole[1].substr(0, length), cmLoadTiles)) << length;
    EXPECT_TRUE(snapshot(library) == rebusBefore);
    EXPECT_TRUE(snapshot(tiles) == tilesBefore);
}

TEST_F(GameFiles, AgainFailsWhenTheCountChangedSinceTheFileWasOpened) {
    ASSERT_TRUE(load("GROWS.RBS", rebusFile({"A1", "B2", "C3"}), cmNew));
    const Snapshot before = snapshot(library);
    // The library remembers three flags while the file now holds two rebuses, so the old flags no
    // longer fit it.
    EXPECT_FALSE(load("GROWS.RBS", rebusFile({"A1", "B2"}), cmAgain));
    EXPECT_TRUE(snapshot(library) == before);

    // This library never had a cmNew, so there is no collection for cmAgain to continue.
    RebusLibrary none;
    EXPECT_FALSE(loadGameFile(tiles, none, "GROWS.RBS", cmAgain)) << "no collection is open";
}

TEST_F(GameFiles, ATileSetIsFiftyThreePicturesInFileOrderAndFiftyTwoAreRefused) {
    // Set by hand so that the clearing below can be seen.
    library.baseName = "VUROR";
    library.directory = "GAMES\\";
    ASSERT_TRUE(load("VUROR.TLS", tileFile(53), cmLoadTiles));
    EXPECT_EQ(library.baseName, "") << "no rebus file is open after the tile set";
    EXPECT_EQ(library.directory, "");
    EXPECT_EQ(tiles.back.runs[0], 0);
    EXPECT_EQ(tiles.pressedBack.runs[0], 1);
    EXPECT_EQ(tiles.cursor.runs[0], 2);
    // Three pictures come before the faces, so face f is picture f + 3: face 13 is picture 16, of
    // colour 0.
    for (int f = 0; f < faceCount; ++f) EXPECT_EQ(tiles.faces[f].runs[0], (f + 3) % 16) << "face " << f;
    const Snapshot before = snapshot(tiles);
    EXPECT_FALSE(load("FEW.TLS", tileFile(52), cmLoadTiles));
    EXPECT_FALSE(load("RBS.TLS", rebusFile({"X"}), cmLoadTiles));
    EXPECT_TRUE(snapshot(tiles) == before);
}

TEST_F(GameFiles, RunsOfLengthZeroAndPicturesOfFewerRowsOrNoRunsLoad) {
    // The lengths 0 + 98 + 0 fill two rows of 49, hence the height of 2 below. The empty runs are
    // kept and counted, giving 3 runs.
    Bytes b = rebusHeader(1).solution("SHORT").image(49, {{4, 0}, {5, 98}, {6, 0}}).image(49, {});
    for (int c = 2; c < chunkCount; ++c) b.solid(7);
    ASSERT_TRUE(load("SHORT.RBS", b.data, cmNew));
    EXPECT_EQ(library.chunks[0].runCount(), 3);
    EXPECT_EQ(library.chunks[0].height(), 2);
    EXPECT_EQ(library.chunks[1].runCount(), 0) << "a picture of no runs at all";
    EXPECT_EQ(library.chunks[2].runs[0], 7);
}

TEST_F(GameFiles, TheLoadingBoxIsShownWhileTheFileIsReadAndRemovedAfterwards) {
    root.drawView();
    // The box is centred on the desktop (0, 30)-(640, 420): its top-left
    // corner on the screen is (170, 190).
    const int left = 170, top = 190;
    // The corner follows from the box's 300 x 100 size: (640 - 300) / 2 = 170 and 30 + (420 - 100)
    // / 2 = 190. The desktop's colour is checked here first, so that the later changes at this
    // pixel mean something.
    ASSERT_EQ(pixel(left, top), 10);
    // The box has to go away both when the load succeeds after a retry and when it is given up.
    for (const int answer : {platform::answerRetry, platform::answerFail}) {
        SCOPED_TRACE(answer == platform::answerRetry ? "the read retried" : "the read failed");
        bool looked = false;
        // The handler is called in the middle of the load, when a read fails, and so can look at
        // the box while it is still up.
        dos().setCriticalErrorHandler([&](const platform::CriticalError&) {
            looked = true;
            auto* box = dynamic_cast<toolkit::BevelTextView*>(desk->last);
            // An ASSERT would return without a value, which a lambda that must return an answer
            // does not allow; hence the EXPECT and the null test after it.
            EXPECT_NE(box, nullptr);
            if (box != nullptr) {
                EXPECT_EQ(box->text, "\x03Loading file.  Please wait ...");
                // The extent is one less than the size in each direction.
                EXPECT_EQ(box->extent.x + 1, 300);
                EXPECT_EQ(box->extent.y + 1, 100);
                EXPECT_EQ(box->textColour, 1);
                EXPECT_EQ(box->colour, 10);
            }
            EXPECT_EQ(pixel(left, top), 15) << "the bevel's light edge";
            EXPECT_EQ(pixel(left + 299, top + 99), 11) << "its dark edge";
            int textPixels = 0;
            for (int y = top + 3; y < top + 97; ++y)
                for (int x = left + 3; x < left + 297; ++x) textPixels += pixel(x, y) == 1;
            EXPECT_GT(textPixels, 100) << "the text is drawn in colour 1";
            return answer;
        });
        dos().injectFault(platform::DosCall::read, 1, {EIO, 1});
        // Only the retried read lets the load finish, so the expected result depends on the
        // answer.
        EXPECT_EQ(load("VUROR.TLS", tileFile(53), cmLoadTiles), answer == platform::answerRetry);
        EXPECT_TRUE(looked);
        EXPECT_EQ(desk->last, nullptr) << "the box is gone";
        EXPECT_EQ(pixel(left, top), 10) << "and the desktop drawn over it";
        // The handler refers to this pass's local variables, so it must be removed before they go
        // out of scope.
        dos().setCriticalErrorHandler({});
    }
}

// Worked through: 65 - 240 = -175, which is 81 or 0x51 modulo 256, and 66 - 239 = -173, which is
// 83 or 0x53.
TEST(SolutionScrambler, BytesAreLoweredByTheFallingOffsetAndRestored) {
    // Byte i is lowered by (240 - i): 'A' - 240 and 'B' - 239, modulo 256.
    EXPECT_EQ(scramble("AB"), std::string("\x51\x53"));
    for (const std::string& plain :
         {std::string("A"), std::string("Man overboard"), std::string(88, '~'), std::string("  spaces  kept ")}) {
        std::string stored = scramble(plain);
        ASSERT_EQ(stored.size(), plain.size());
        EXPECT_NE(stored, plain);
        // No length is passed; the string's own terminating zero marks the end.
        descramble(stored.data());
        EXPECT_EQ(stored, plain);
    }
}

// A zero inside a stored solution would end it early. Byte i becomes zero only if its character
// equals 240 - i, and at the last of 88 bytes that is still 153, above any printable ASCII
// character.
TEST(SolutionScrambler, NoPrintablePhraseScramblesToAZeroByte) {
    for (int i = 0; i < maxSolutionBytes; ++i)
        for (int c = 32; c < 127; ++c) {
            // The letters in front only push the tested character to position i, since the offset
            // depends on the position.
            const std::string stored = scramble(std::string(static_cast<size_t>(i), 'a') + static_cast<char>(c));
            ASSERT_NE(stored.back(), '\0') << "byte " << i << " = " << c;
        }
}

TEST(RebusPick, OneClearFlagIsTakenAndAFullSetIsClearedFirst) {
    PseudoRandom random;
    random.seed(5);
    std::vector<uint8_t> flags{1, 0, 1};
    // With a single clear flag there is nothing to choose, so index 1 is returned without a draw.
    // The comparison with a second generator of the same seed shows this.
    EXPECT_EQ(pickRebus(flags, random), 1);
    PseudoRandom untouched;
    untouched.seed(5);
    EXPECT_EQ(random.next(), untouched.next());

    std::vector<uint8_t> none;
    // An empty set has no index to give, so the answer is -1.
    EXPECT_EQ(pickRebus(none, random), -1);

    std::vector<uint8_t> full{1, 1, 1, 1};
    const int k = pickRebus(full, random);
    // All four flags are clear afterwards, the picked one included: marking it is left to the
    // caller.
    EXPECT_EQ(full, (std::vector<uint8_t>{0, 0, 0, 0}));
    EXPECT_GE(k, 0);
    EXPECT_LT(k, 4);

    // The pick seeds from the clock: within a second it draws alike, so
    // only that it lands on a clear flag can be asked.
    for (int n = 0; n < 20; ++n) {
        std::vector<uint8_t> some{0, 1, 0, 1, 0};
        const int pick = pickRebus(some, random);
        EXPECT_TRUE(pick == 0 || pick == 2 || pick == 4) << pick;
        EXPECT_EQ(some, (std::vector<uint8_t>{0, 1, 0, 1, 0})) << "the pick marks nothing itself";
    }
}

TEST(RebusPick, RandomOfNStaysBelowN) {
    PseudoRandom random;
    // The seed is fixed, so the outcome is the same on every run. With 2000 draws over 127 values
    // each index has about 15 chances to come up.
    random.seed(1);
    std::set<int> seen;
    for (int n = 0; n < 2000; ++n) {
        const uint16_t r = random.next();
        ASSERT_LT(r, 32768);
        const int k = random.random(127);
        ASSERT_GE(k, 0);
        ASSERT_LT(k, 127);
        seen.insert(k);
    }
    EXPECT_EQ(seen.size(), 127u) << "every index comes up";
}

}  // namespace
}  // namespace rebus
