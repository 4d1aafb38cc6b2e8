// Every recording in tests/golden replayed by the shipped program it names,
// its last frame compared exactly with the committed picture beside it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <png.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/host/record/InputRecording.h"

namespace {

namespace fs = std::filesystem;

// Known when the test is built: the names are read before ctest sets the
// environment, when the test cases are listed.
std::string sourceDir() { return PROJECT_SOURCE; }
std::string binaryDir() { return PROJECT_BINARY; }

// The recordings of tests/golden as the build found them (NAME.rec, NAME
// given, separated by blanks).
std::vector<std::string> goldenNames() {
    std::vector<std::string> names;
    std::istringstream list(GOLDEN_NAMES);
    for (std::string name; list >> name;) names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
}

// Runs `argv` in `folder` with only `env` for its environment and its
// output in `log`; its exit status, or -1 when it could not start or ended
// by a signal.
int run(const std::vector<std::string>& argv, const std::vector<std::string>& env, const std::string& folder,
        const std::string& log) {
    std::vector<char*> args, vars;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    for (const std::string& v : env) vars.push_back(const_cast<char*>(v.c_str()));
    args.push_back(nullptr);
    vars.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), vars.data());
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

struct Picture {
    unsigned width = 0, height = 0;
    std::vector<uint8_t> rgb;
};

bool readPng(const std::string& path, Picture& picture, std::string& error) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        error = image.message;
        return false;
    }
    image.format = PNG_FORMAT_RGB;
    picture.width = image.width;
    picture.height = image.height;
    picture.rgb.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr)) {
        error = image.message;
        return false;
    }
    return true;
}

class GoldenPicture : public ::testing::TestWithParam<std::string> {};

TEST_P(GoldenPicture, replaysToTheCommittedLastFrame) {
    const std::string name = GetParam();
    const std::string recording = sourceDir() + "/tests/golden/" + name + ".rec";
    const std::string golden = sourceDir() + "/tests/golden/" + name + ".png";
    host::InputRecording r;
    std::string error;
    ASSERT_TRUE(host::loadRecording(recording, r, error)) << error;

    // An empty folder to run in and an empty settings home: nothing of the
    // user's or of an earlier run takes part.
    const fs::path work = fs::path(binaryDir()) / "golden" / name;
    fs::remove_all(work);
    fs::create_directories(work / "home");
    const std::string actual = (fs::path(binaryDir()) / "golden" / (name + ".png")).string();
    fs::remove(actual);
    // The sanitizers' settings pass on; nothing else of this environment.
    std::vector<std::string> env = {"HOME=" + (work / "home").string(), "XDG_CONFIG_HOME=" + (work / "home").string(),
                                    "FLAGORA_INI=" + (work / "home" / "control.ini").string(),
                                    "LPT1=" + (work / "printer.txt").string(), "SDL_AUDIODRIVER=dummy"};
    for (const char* variable : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS", "PATH"})
        if (const char* value = std::getenv(variable)) env.push_back(std::string(variable) + "=" + value);
    const std::string log = (work / "output.txt").string();
    ASSERT_EQ(run({binaryDir() + "/bin/" + r.program, "--replay", recording, "--replay-picture", actual}, env,
                  work.string(), log),
              0)
        << "see " << log;

    Picture want, got;
    ASSERT_TRUE(readPng(golden, want, error)) << golden << ": " << error;
    ASSERT_TRUE(readPng(actual, got, error)) << actual << ": " << error;
    ASSERT_EQ(got.width, want.width) << actual;
    ASSERT_EQ(got.height, want.height) << actual;
    size_t differing = 0, first = 0;
    for (size_t i = 0; i < want.rgb.size(); i += 3) {
        if (want.rgb[i] != got.rgb[i] || want.rgb[i + 1] != got.rgb[i + 1] || want.rgb[i + 2] != got.rgb[i + 2]) {
            if (differing++ == 0) first = i / 3;
        }
    }
    EXPECT_EQ(differing, 0u) << "pixels differ from " << golden << ", the first at (" << first % want.width << ", "
                             << first / want.width << "); this run's picture is " << actual
                             << "; when the change is meant, tools/golden/rewrite.sh writes the pictures anew";
}

INSTANTIATE_TEST_SUITE_P(Committed, GoldenPicture, ::testing::ValuesIn(goldenNames()),
                         [](const ::testing::TestParamInfo<std::string>& param) {
                             std::string id;
                             for (const char c : param.param)
                                 id += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return id;
                         });

}  // namespace
