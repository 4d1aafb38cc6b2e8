// What one tick of the flag saver costs on a 1920x1080 screen: every flag
// composed in the off-screen square and copied to the screen, then moved.
// Headless: the screen is the platform's surface, nothing is shown, so this
// is the saver's own work; bench/flagora_cpu.sh measures the whole program
// with its X server.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "flagora/Animation.h"
#include "flagora/Flagora.h"
#include "platform/Machine.h"
#include "platform/host/headless/HeadlessMachine.h"
#include "platform/video/Video.h"
#include "platform/win/ScreenSaver.h"
#include "platform/win/Window.h"

namespace {

// The saver window as the library makes it, with settings `ini` holds.
class SaverOnScreen {
public:
    SaverOnScreen(const std::string& ini, int width, int height) {
        path_ = std::filesystem::temp_directory_path() / ("flagora_bench_" + std::to_string(::getpid()) + ".ini");
        std::ofstream(path_) << ini;
        setenv("FLAGORA_INI", path_.c_str(), 1);
        win::resetWindows();
        win::scrnsave::setCurrentModule(&flagora::module());
        win::scrnsave::setEmbedded(false);
        machine_.machine().video().setSurfaceMode(width, height);
        window_ = win::createWindow(win::WindowKind::plain, flagora::SCREENSAVERPROC, "Flagora",
                                    win::WS_POPUP | win::WS_VISIBLE, {0, 0, width, height}, nullptr, nullptr, 0);
    }
    ~SaverOnScreen() {
        win::resetWindows();
        unsetenv("FLAGORA_INI");
        std::error_code ec;
        std::filesystem::remove(path_, ec);
    }
    SaverOnScreen(const SaverOnScreen&) = delete;
    SaverOnScreen& operator=(const SaverOnScreen&) = delete;

    win::Window* window() const { return window_; }

private:
    platform::testing::HeadlessMachine machine_;
    std::filesystem::path path_;
    win::Window* window_ = nullptr;
};

void tickWith(benchmark::State& state, const std::string& ini) {
    SaverOnScreen saver(ini, 1920, 1080);
    if (saver.window() == nullptr || !flagora::animation().image) {
        state.SkipWithError("the saver window could not be made");
        return;
    }
    int flags = 0;
    for (const flagora::FlagSprite* s = flagora::animation().flags.head(); s != nullptr; s = s->next.get()) ++flags;
    for (auto _ : state) win::sendMessage(saver.window(), win::WM_TIMER, flagora::animationTimer, 0);
    state.counters["flags"] = flags;
    state.counters["step"] = flagora::animation().step;
}

// Twenty flags at "Fastest": the most the settings allow.
void BM_Tick20FlagsFastest(benchmark::State& state) {
    tickWith(state, "[ScreenSaver.Flagora]\nSpeed=5\nNumImages=7\n");
}
BENCHMARK(BM_Tick20FlagsFastest);

// The defaults: five flags at "Fastest".
void BM_TickDefaults(benchmark::State& state) { tickWith(state, ""); }
BENCHMARK(BM_TickDefaults);

}  // namespace
