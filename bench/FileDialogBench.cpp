// The file dialog on a directory of 10,000 files, headless: opening it to
// its first picture (reading both lists through the DOS view, sorting and
// drawing the whole dialog), and paging its file list from the first
// entry to the last, one drawn page per PgDn.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/dos/DosFileSystem.h"
#include "platform/host/headless/HeadlessMachine.h"
#include "platform/video/Video.h"
#include "toolkit/core/Desktop.h"
#include "toolkit/core/EventQueue.h"
#include "toolkit/core/Group.h"
#include "toolkit/core/Input.h"
#include "toolkit/core/ProgramViews.h"
#include "toolkit/core/Screen.h"
#include "toolkit/dialogs/FileDialog.h"

namespace {

using namespace toolkit;

constexpr int fileCount = 10000;

const FileDialogColours colours = {
    {15, 8, 15, 1, 8},    {7, 15, 8, 15, 8, 0, 4, 8, 0, 4},
    {15, 8, 1, 14},       {15, 8, 0, 4, 8, 0, 0},
    {0, 1, 15, 0, 8, 15}, {15, 8, 8, 15, 0, 8},
};

// A directory of 10,000 files and a few subdirectories, made once.
std::string bigDirectory() {
    static const std::string path = [] {
        const std::filesystem::path dir = std::filesystem::temp_directory_path() / "filedialogbench";
        std::filesystem::create_directories(dir);
        for (int i = 0; i < 5; ++i) std::filesystem::create_directories(dir / ("DIR" + std::to_string(i)));
        char name[16];
        for (int i = 0; i < fileCount; ++i) {
            std::snprintf(name, sizeof name, "F%05d.RBS", (i * 7919) % fileCount);
            if (!std::filesystem::exists(dir / name)) std::ofstream(dir / name) << "x";
        }
        return dir.string();
    }();
    return path;
}

// The screen, a root that shows what is inserted and a desktop on it.
struct Scene {
    Scene() {
        screen.setMode(platform::modeVga16, 0);
        installInput();
        root.state |= stVisible | stSelected | stFocused;
        root.insert(desk);
        theDesktop = desk;
        std::string dosPath;
        platform::machine().dos().makeAbsolute("C:" + bigDirectory(), dosPath);
        start = dosPath;
    }
    ~Scene() {
        theDesktop = nullptr;
        removeInput();
    }
    FileDialog* open() {
        auto* dialog =
            new FileDialog(10, "Open", colours, {"*.RBS"}, start, FileDialog::openMode, false, false, {}, false, false);
        desk->insert(dialog);
        return dialog;
    }

    platform::testing::HeadlessMachine machine;
    Screen screen;
    Group root{Rect(0, 0, 640, 480), 0};
    Desktop* desk = new Desktop(Rect(0, 30, 640, 420), 10);
    std::string start;
};

void BM_OpenTheFileDialogOn10000Files(benchmark::State& state) {
    bigDirectory();
    Scene scene;
    for (auto _ : state) {
        FileDialog* dialog = scene.open();
        state.PauseTiming();
        // The picture is on the screen: the title band in its colour.
        const int band = platform::machine().video().page(0)[(30 + 40 + 14) * 640 + 80 + 30];
        if (dialog->fileList.size() != static_cast<size_t>(fileCount) || band != colours.frame[3])
            state.SkipWithError("the dialog is not shown with its files");
        destroy(dialog);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenTheFileDialogOn10000Files)->Unit(benchmark::kMillisecond);

void BM_PageTheFileListToItsEnd(benchmark::State& state) {
    bigDirectory();
    Scene scene;
    FileDialog* dialog = scene.open();
    PickList* list = dialog->filePicks;
    list->select();
    int keys = 0;
    for (auto _ : state) {
        state.PauseTiming();
        list->setFocused(0);
        list->drawView();
        state.ResumeTiming();
        while (list->focused < list->count - 1) {
            Event e;
            e.kind = evKeyboard;
            e.code = kbPgDn;
            list->handleEvent(e);
            ++keys;
        }
        // The notices the keys queued.
        Event drop;
        while (eventQueue().take(drop)) {}
    }
    state.counters["time_per_key"] =
        benchmark::Counter(keys, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    destroy(dialog);
}
BENCHMARK(BM_PageTheFileListToItsEnd)->Unit(benchmark::kMillisecond);

}  // namespace
