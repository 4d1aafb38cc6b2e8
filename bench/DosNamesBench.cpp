// The 8.3 names of one directory listing of 10,000 host names, as the DOS
// view works them out each time it reads a changed directory: names that
// all need aliases and share their start (a camera's folder), and names
// that all fit.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/dos/DosNames.h"

namespace {

constexpr int nameCount = 10000;

std::vector<std::string> listing(const char* format) {
    std::vector<std::string> names;
    char name[64];
    for (int i = 0; i < nameCount; ++i) {
        std::snprintf(name, sizeof name, format, i);
        names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

void BM_AliasesForLongNames(benchmark::State& state) {
    const std::vector<std::string> names = listing("Holiday photo %05d.jpeg");
    for (auto _ : state) benchmark::DoNotOptimize(platform::dosnames::shortNames(names));
}
BENCHMARK(BM_AliasesForLongNames)->Unit(benchmark::kMillisecond);

void BM_NamesThatFit(benchmark::State& state) {
    const std::vector<std::string> names = listing("F%05d.RBS");
    for (auto _ : state) benchmark::DoNotOptimize(platform::dosnames::shortNames(names));
}
BENCHMARK(BM_NamesThatFit)->Unit(benchmark::kMillisecond);

}  // namespace
