// rebusbuild: builds the rebus game's tile set, rebus collections and
// about pictures from their sources, and reads built files back.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/rebusbuild/FileInspector.h"
#include "tools/rebusbuild/GameFileWriter.h"

namespace fs = std::filesystem;

namespace {

// Returns 2, so a script can tell a bad command line from the 1 that a failed command returns.
int usage() {
    std::cerr
        << "usage:\n"
           "  rebusbuild build [ASSETS [DATA [ART.cpp]]]   build every file from its source\n"
           "  rebusbuild same  [ASSETS [DATA [ART.cpp]]]   exit 0 when the built files are what the sources build\n"
           "  rebusbuild check FILE...                     what a built file holds; exit 0 when the game loads it\n"
           "  rebusbuild dump  FILE DIR                    every picture of FILE as PNG in DIR\n"
           "defaults: ASSETS assets/rebus, DATA ASSETS/data, ART.cpp rebus/AboutArt.cpp\n";
    return 2;
}

struct Places {
    std::string assets = "assets/rebus";
    std::string data;
    std::string art = "rebus/AboutArt.cpp";
};

// Each path is optional, but only from the right: ART.cpp can be given only together with ASSETS
// and DATA. The data directory follows the assets given, so `build a` works on `a/data`.
Places places(int argc, char** argv) {
    Places p;
    if (argc > 2) p.assets = argv[2];
    p.data = argc > 3 ? argv[3] : p.assets + "/data";
    if (argc > 4) p.art = argv[4];
    return p;
}

// Binary mode keeps the bytes as they are, since `same` compares them exactly. An empty file still
// counts as read; false means that it could not be opened.
bool readBytes(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// A stream that failed to open ignores the write and stays failed, so the one test at the end
// covers both steps.
bool writeBytes(const std::string& path, const void* data, size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    return static_cast<bool>(out);
}

// Guards the removal in `build`: a file with another extension in the data directory is left
// alone. The match is case-sensitive.
bool isGameFile(const fs::path& p) { return p.extension() == ".RBS" || p.extension() == ".TLS"; }

// Messages are printed even when the build succeeds; only the result of `buildAll` decides whether
// the caller goes on.
bool built(const Places& p, rebusbuild::BuildOutput& out) {
    std::vector<std::string> errors;
    const bool ok = rebusbuild::buildAll(p.assets, out, errors);
    for (const std::string& e : errors) std::cerr << e << '\n';
    if (!ok) std::cerr << "nothing written: fix the sources above first\n";
    return ok;
}

// Everything is built in memory before the first write, so a source error leaves the old files as
// they were. A failed write, however, stops halfway, with the earlier files already replaced.
int build(const Places& p) {
    rebusbuild::BuildOutput out;
    if (!built(p, out)) return 1;
    std::error_code ec;
    // With an error code this does not throw; a directory that could not be made shows up as a
    // failed write below.
    fs::create_directories(p.data, ec);
    for (const auto& [name, bytes] : out.dataFiles) {
        const std::string path = p.data + "/" + name;
        if (!writeBytes(path, bytes.data(), bytes.size())) {
            std::cerr << path << ": cannot be written\n";
            return 1;
        }
        std::cout << path << ": " << bytes.size() << " bytes\n";
    }
    // Reached only after every data file was written, so a failed build removes nothing.
    for (const auto& entry : fs::directory_iterator(p.data, ec))
        if (isGameFile(entry.path()) && !out.dataFiles.count(entry.path().filename().string())) {
            fs::remove(entry.path(), ec);
            std::cout << entry.path().string() << ": removed, no source builds it\n";
        }
    // Without art source the existing file stays in place, and `same` skips it likewise.
    if (!out.aboutArtSource.empty()) {
        if (!writeBytes(p.art, out.aboutArtSource.data(), out.aboutArtSource.size())) {
            std::cerr << p.art << ": cannot be written\n";
            return 1;
        }
        std::cout << p.art << ": the about pictures\n";
    }
    return 0;
}

// Writes nothing and goes on after a difference, so one run lists them all. Game files that no
// source builds count as differences too, because `build` would remove them.
int same(const Places& p) {
    rebusbuild::BuildOutput out;
    if (!built(p, out)) return 1;
    int differ = 0;
    auto compare = [&](const std::string& path, const std::string& want) {
        std::string have;
        if (!readBytes(path, have)) {
            std::cerr << path << ": missing; run rebusbuild build\n";
            ++differ;
        } else if (have != want) {
            std::cerr << path << ": differs from what its source builds; run rebusbuild build\n";
            ++differ;
        }
    };
    for (const auto& [name, bytes] : out.dataFiles)
        compare(p.data + "/" + name, std::string(bytes.begin(), bytes.end()));
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(p.data, ec))
        if (isGameFile(entry.path()) && !out.dataFiles.count(entry.path().filename().string())) {
            std::cerr << entry.path().string() << ": no source builds it\n";
            ++differ;
        }
    if (!out.aboutArtSource.empty()) compare(p.art, out.aboutArtSource);
    if (differ == 0) std::cout << out.dataFiles.size() << " files are what their sources build\n";
    return differ == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    const std::string command = argv[1];
    // At most the command and three paths; a longer line falls through to the usage text.
    if ((command == "build" || command == "same") && argc <= 5)
        return command == "build" ? build(places(argc, argv)) : same(places(argc, argv));
    if (command == "check" && argc >= 3) {
        bool ok = true;
        // `&=` does not short-circuit, so the files after a bad one are still checked and
        // reported.
        for (int i = 2; i < argc; ++i) ok &= rebusbuild::checkFile(argv[i], std::cout);
        return ok ? 0 : 1;
    }
    if (command == "dump" && argc == 4) return rebusbuild::dumpFile(argv[2], argv[3], std::cout) ? 0 : 1;
    return usage();
}
