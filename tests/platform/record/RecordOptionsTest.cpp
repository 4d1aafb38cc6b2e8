// The recording options are taken out of the arguments wherever they
// stand; malformed or contradicting ones are refused by name.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "platform/host/record/RecordOptions.h"

namespace {

TEST(RecordOptions, areTakenOutOfTheArgumentsOrRefused) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
        std::vector<std::string> rest;
        // The last five strings of a row stand in this order; an empty one means that the option
        // was not given or, for error, that nothing was said.
        std::string record, replay, picture, frames, error;
    };
    // Both spellings are covered, with the value as the next argument or after an equals sign;
    // "--replay=" counts as having no file name. The last row shares its beginning with "--record"
    // but is another word, so it stays with the program.
    const Case cases[] = {
        {{"/NOSOUND"}, true, {"/NOSOUND"}, "", "", "", "", ""},
        {{"--record", "run.rec", "/L", "x"}, true, {"/L", "x"}, "run.rec", "", "", "", ""},
        {{"/c", "--record=run.rec"}, true, {"/c"}, "run.rec", "", "", "", ""},
        {{"--replay", "a.rec", "--replay-picture=last.png", "--replay-frames", "out"},
         true,
         {},
         "",
         "a.rec",
         "last.png",
         "out",
         ""},
        {{"--record"}, false, {}, "", "", "", "", "--record needs a file name"},
        {{"--replay="}, false, {}, "", "", "", "", "--replay needs a file name"},
        {{"--record", "a", "--replay", "b"}, false, {}, "a", "b", "", "", "--record and --replay cannot go together"},
        {{"--replay-picture", "p.png"},
         false,
         {},
         "",
         "",
         "p.png",
         "",
         "--replay-picture and --replay-frames need --replay"},
        {{"--recorder", "x"}, true, {"--recorder", "x"}, "", "", "", "", ""},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        host::RecordOptions o;
        std::string error;
        EXPECT_EQ(host::takeRecordOptions(args, o, error), c.ok) << c.args[0];
        EXPECT_EQ(error, c.error) << c.args[0];
        // After a refusal nothing is promised about the arguments left over. The paths further
        // down are checked even then: "--record a --replay b" is refused with both "a" and "b"
        // already stored.
        if (c.ok) {
            EXPECT_EQ(args, c.rest) << c.args[0];
        }
        EXPECT_EQ(o.recordPath, c.record);
        EXPECT_EQ(o.replayPath, c.replay);
        EXPECT_EQ(o.output.picturePath, c.picture);
        EXPECT_EQ(o.output.framesFolder, c.frames);
    }
}

TEST(RecordOptions, aReplayTakesItsRecordedArgumentsAndMustBeOfThisProgram) {
    const std::string path = testing::TempDir() + "record-options.rec";
    {
        // The inner block closes the stream, so the file is complete before it is read below.
        std::ofstream out(path);
        // %20 is the escape for a space and comes back as one in the arguments. No events and no
        // end line are needed for a file to be accepted.
        out << "savanna-recording 1\nprogram trekveld\narg /NOSOUND\narg /Lmy%20level.lvl\n";
    }
    host::RecordOptions o;
    o.replayPath = path;
    // This argument has to disappear: the recorded ones replace the list and are not added to it.
    std::vector<std::string> args = {"/VER"};
    std::string error;
    ASSERT_TRUE(host::prepareRecordOptions("trekveld", args, o, error)) << error;
    EXPECT_EQ(args, (std::vector<std::string>{"/NOSOUND", "/Lmy level.lvl"}));
    ASSERT_NE(o.replay, nullptr);

    host::RecordOptions other;
    other.replayPath = path;
    args = {};
    EXPECT_FALSE(host::prepareRecordOptions("rebus", args, other, error));
    EXPECT_EQ(error, path + ": a recording of trekveld, not of rebus");
    std::remove(path.c_str());

    // A path that cannot be written is reported already at this step. Only the start of the
    // message is compared, since the reason in the parentheses is not fixed here.
    host::RecordOptions unwritable;
    unwritable.recordPath = "/nonexistent/folder/run.rec";
    EXPECT_FALSE(host::prepareRecordOptions("rebus", args, unwritable, error));
    EXPECT_EQ(error.rfind("/nonexistent/folder/run.rec: cannot be written (", 0), 0u) << error;
}

}  // namespace
