// Loading the last rebus of a full collection of 127, as the Again command
// does: the loader reads and checks the 126 records before it. The
// collection is built by the builder from varied word layouts, so that the
// chunks hold as many runs as real rebus pictures do. Through the DOS view
// on a headless machine, without a desktop (so without the loading box).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/host/headless/HeadlessMachine.h"
#include "rebus/GameCommands.h"
#include "rebus/GameFiles.h"
#include "tools/rebusbuild/GameFileWriter.h"

namespace {

std::string collectionSource() {
    static const char* words[] = {"MAN", "BOARD", "READING", "TIME", "ONCE", "SEE", "LONG", "HEAD", "HEELS", "OVER"};
    std::string s;
    for (int k = 0; k < rebus::maxRebusCount; ++k) {
        s += "rebus \"Rebus number " + std::to_string(k) + "\"\nbackground " + std::to_string(k % 16) + "\n";
        s += "text \"" + std::string(words[k % 10]) + "\" size 5 colour " + std::to_string((k + 5) % 16) + "\n";
        s += "rect 300 8 colour " + std::to_string((k + 9) % 16) + "\n";
        s += "text \"" + std::string(words[(k + 3) % 10]) + "\" size 4 colour " + std::to_string((k + 1) % 16) +
             " cross 1\n";
    }
    return s;
}

void BM_LoadTheLastOf127Rebuses(benchmark::State& state) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "rebusbench";
    std::filesystem::create_directories(dir);
    const std::string source = (dir / "FULL.txt").string();
    std::ofstream(source) << collectionSource();
    std::vector<uint8_t> bytes;
    std::vector<std::string> errors;
    if (!rebusbuild::buildCollection(source, dir.string(), bytes, errors)) {
        state.SkipWithError(errors.empty() ? "build failed" : errors[0].c_str());
        return;
    }
    const std::string file = (dir / "FULL.RBS").string();
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());

    platform::testing::HeadlessMachine headless;
    rebus::TileSet tiles;
    rebus::RebusLibrary library;
    if (!rebus::loadGameFile(tiles, library, file, rebus::cmNew)) {
        state.SkipWithError("the collection does not load");
        return;
    }
    for (auto _ : state) {
        // Every other rebus played: the pick can only take the last.
        library.usedFlags.assign(rebus::maxRebusCount, 1);
        library.usedFlags.back() = 0;
        if (!rebus::loadGameFile(tiles, library, file, rebus::cmAgain)) state.SkipWithError("the load failed");
        benchmark::DoNotOptimize(library.chunks);
    }
    state.counters["file_bytes"] = static_cast<double>(bytes.size());
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LoadTheLastOf127Rebuses)->Unit(benchmark::kMillisecond);

}  // namespace
