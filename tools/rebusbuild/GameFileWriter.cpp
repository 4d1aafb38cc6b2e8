#include "tools/rebusbuild/GameFileWriter.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "rebus/GameFileFormat.h"
#include "rebus/SolutionScrambler.h"
#include "tools/rebusbuild/Composer.h"
#include "tools/rebusbuild/LayoutSource.h"
#include "tools/rebusbuild/Picture.h"

namespace fs = std::filesystem;

namespace rebusbuild {

namespace {

bool readText(const std::string& path, std::string& out, std::vector<std::string>& errors) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        errors.push_back(path + ": cannot be read");
        return false;
    }
    std::stringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

std::string trim(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return "";
    return s.substr(a, s.find_last_not_of(" \t\r") - a + 1);
}

// A DOS name: at most 8 letters, digits, _ or -.
bool dosBaseName(const std::string& name) {
    if (name.empty() || name.size() > 8) return false;
    return std::all_of(name.begin(), name.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-'; });
}

std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

void appendRunArray(std::ostringstream& src, const std::string& name, const toolkit::RunImage& image, int height) {
    src << "\nconst uint8_t " << name << "Runs[] = {";
    for (size_t i = 0; i < image.runs.size(); ++i) {
        if (i % 24 == 0) src << "\n   ";
        src << ' ' << static_cast<int>(image.runs[i]) << ',';
    }
    src << "\n};\nconst AboutPicture " << name << " = {" << name << "Runs, " << image.runCount() << ", " << image.width
        << ", " << height << "};\n";
}

}  // namespace

bool buildTileSet(const std::string& tilesDir, std::vector<uint8_t>& out, std::vector<std::string>& errors) {
    const std::string manifest = tilesDir + "/tiles.txt";
    std::string text;
    if (!readText(manifest, text, errors)) return false;
    std::vector<uint8_t> bytes;
    rebus::appendHeader(bytes, rebus::tileSignature);
    std::stringstream lines(text);
    std::string line;
    int number = 0;
    int pictures = 0;
    bool ok = true;
    while (std::getline(lines, line)) {
        ++number;
        const std::string name = trim(line.substr(0, line.find('#')));
        if (name.empty()) continue;
        ++pictures;
        Picture p;
        std::string why;
        const std::string where = manifest + ":" + std::to_string(number) + ": ";
        if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos) {
            errors.push_back(where + "a tile picture is named without a folder");
            ok = false;
        } else if (!readIndexedPng(tilesDir + "/" + name, false, p, why)) {
            errors.push_back(where + why);
            ok = false;
        } else if (p.width != rebus::pieceSize || p.height != rebus::pieceSize) {
            errors.push_back(where + name + " is " + std::to_string(p.width) + " x " + std::to_string(p.height) +
                             "; a tile is 49 x 49");
            ok = false;
        } else {
            rebus::appendImage(bytes, encodeRuns(p, 0, 0, p.width, p.height));
        }
    }
    if (pictures != rebus::tileImageCount) {
        errors.push_back(manifest + ": lists " + std::to_string(pictures) +
                         " pictures; a tile set is 53 (back, pressed back, cursor, then faces 0 to 49)");
        ok = false;
    }
    if (ok) out = std::move(bytes);
    return ok;
}

bool buildCollection(const std::string& sourcePath, const std::string& picturesDir, std::vector<uint8_t>& out,
                     std::vector<std::string>& errors) {
    std::string text;
    CollectionSource source;
    if (!readText(sourcePath, text, errors) || !parseCollection(sourcePath, text, source, errors)) return false;
    std::vector<uint8_t> bytes;
    rebus::appendHeader(bytes, rebus::rebusSignature);
    bytes.push_back(static_cast<uint8_t>(source.rebuses.size()));
    PictureStore pictures(picturesDir);
    bool ok = true;
    for (const RebusSource& rebus : source.rebuses) {
        Picture whole;
        if (!composeRebus(sourcePath, rebus, pictures, whole, errors)) {
            ok = false;
            continue;
        }
        const std::string stored = rebus::scramble(rebus.solution);
        bytes.insert(bytes.end(), stored.begin(), stored.end());
        bytes.push_back(0);
        for (int c = 0; c < rebus::chunkCount; ++c)
            rebus::appendImage(
                bytes, encodeRuns(whole, (c % rebus::chunkColumns) * rebus::pieceSize,
                                  (c / rebus::chunkColumns) * rebus::pieceSize, rebus::pieceSize, rebus::pieceSize));
    }
    if (ok) out = std::move(bytes);
    return ok;
}

bool buildAboutArt(const std::string& aboutDir, std::string& out, std::vector<std::string>& errors) {
    struct Wanted {
        const char* file;
        const char* name;
        int width, height;
    };
    const Wanted wanted[] = {{"title.png", "aboutTitle", 200, 60}, {"logo.png", "aboutLogo", 100, 100}};
    // The run arrays stay as written here: a formatter would only re-wrap them.
    std::ostringstream src;
    src << "// Generated by tools/rebusbuild from assets/rebus/about/; do not edit.\n"
           "#include \"rebus/AboutArt.h\"\n\nnamespace rebus {\n\n"
           "// clang-format off\n";
    bool ok = true;
    for (const Wanted& w : wanted) {
        const std::string path = aboutDir + "/" + w.file;
        Picture p;
        std::string why;
        if (!readIndexedPng(path, false, p, why)) {
            errors.push_back(why);
            ok = false;
        } else if (p.width != w.width || p.height != w.height) {
            errors.push_back(path + ": is " + std::to_string(p.width) + " x " + std::to_string(p.height) +
                             "; the about box wants " + std::to_string(w.width) + " x " + std::to_string(w.height));
            ok = false;
        } else {
            appendRunArray(src, w.name, encodeRuns(p, 0, 0, p.width, p.height), p.height);
        }
    }
    src << "\n// clang-format on\n\n}  // namespace rebus\n";
    if (ok) out = src.str();
    return ok;
}

bool buildAll(const std::string& assetsDir, BuildOutput& out, std::vector<std::string>& errors) {
    BuildOutput built;
    bool ok = true;
    const fs::path root(assetsDir);
    std::error_code ec;
    if (fs::exists(root / "tiles" / "tiles.txt", ec))
        ok &= buildTileSet((root / "tiles").string(), built.dataFiles["VUROR.TLS"], errors);
    if (fs::is_directory(root / "collections", ec)) {
        std::vector<fs::path> sources;
        for (const auto& entry : fs::directory_iterator(root / "collections", ec))
            if (entry.is_regular_file() && entry.path().extension() == ".txt") sources.push_back(entry.path());
        std::sort(sources.begin(), sources.end());
        for (const fs::path& s : sources) {
            const std::string base = s.stem().string();
            if (!dosBaseName(base)) {
                errors.push_back(s.string() +
                                 ": a collection's name becomes its file name: at most 8 letters, digits, _ or -");
                ok = false;
                continue;
            }
            ok &= buildCollection(s.string(), (root / "pictures").string(), built.dataFiles[upper(base) + ".RBS"],
                                  errors);
        }
    }
    if (fs::exists(root / "about" / "title.png", ec) || fs::exists(root / "about" / "logo.png", ec))
        ok &= buildAboutArt((root / "about").string(), built.aboutArtSource, errors);
    if (ok) out = std::move(built);
    return ok;
}

}  // namespace rebusbuild
