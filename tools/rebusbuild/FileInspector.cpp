/*
 * Reads a tile set or a rebus file through the game's own readers and either reports on what it
 * holds or unpacks it to PNG and text files. load tells the kind by the signature and fills a
 * Contents; checkFile and dumpFile both start with it and then branch on the kind. A file that
 * load refuses gets no further, and the reason is already in the report by then.
 */
#include "tools/rebusbuild/FileInspector.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "rebus/GameFileFormat.h"
#include "rebus/GameFiles.h"
#include "rebus/SolutionScrambler.h"
#include "tools/rebusbuild/Picture.h"

namespace rebusbuild {

namespace {

enum class Kind { unknown, tiles, rebuses };

// kind tells which half is filled, tiles or rebuses.
struct Contents {
    Kind kind = Kind::unknown;
    rebus::TileSet tiles;
    struct Rebus {
        std::string solution;  // plain text
        std::array<toolkit::RunImage, rebus::chunkCount> chunks;
    };
    std::vector<Rebus> rebuses;
};

const char* tileName(int i) {
    static const char* backs[] = {"back", "pressed back", "cursor"};
    return i < 3 ? backs[i] : "face";
}

// Puts one index over the whole set: 0 to 2 are the backs and the cursor, and 3 is faces[0].
// tileName uses the same order, so change both together.
const toolkit::RunImage& tileImage(const rebus::TileSet& t, int i) {
    if (i == 0) return t.back;
    if (i == 1) return t.pressedBack;
    if (i == 2) return t.cursor;
    return t.faces[static_cast<size_t>(i - 3)];
}

// runs holds pairs, and the second of each pair is the pixel count: 7, 10, 0, 5 gives 10 + 5 = 15.
long pixelsOf(const toolkit::RunImage& image) {
    long n = 0;
    for (size_t i = 1; i < image.runs.size(); i += 2) n += image.runs[i];
    return n;
}

// Reads the whole file as the game does; false with the reason reported.
bool load(const std::string& path, Contents& out, std::ostream& report) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        report << path << ": cannot be read\n";
        return false;
    }
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    rebus::MemorySource source(bytes.data(), bytes.size());
    // Taken from bytes, not from source, so the readers below still begin at the start of the
    // file. A file under 11 bytes gives a shorter string.
    const std::string start(bytes.begin(), bytes.begin() + std::min<size_t>(bytes.size(), 11));
    size_t end = 0;
    if (start == rebus::tileSignature) {
        out.kind = Kind::tiles;
        if (!rebus::readTileSet(source, out.tiles)) {
            report << path
                   << ": the game refuses this tile set (a bad header, a short or bad picture, or fewer than 53)\n";
            return false;
        }
        end = source.position();
    } else if (start == rebus::rebusSignature) {
        out.kind = Kind::rebuses;
        int count = 0;
        if (!rebus::readHeader(source, rebus::rebusSignature) || !rebus::readRebusCount(source, count)) {
            report << path << ": the game refuses this rebus file's header (version or count 1-127)\n";
            return false;
        }
        for (int k = 0; k < count; ++k) {
            Contents::Rebus r;
            // readRebus is called with the source at the start of the file each time; after the
            // last round the position marks where the records end.
            source.rewind();
            if (!rebus::readRebus(source, count, k, r.solution, r.chunks)) {
                report << path << ": the game cannot load rebus " << k << " (bad text or picture)\n";
                return false;
            }
            char plain[rebus::solutionBufferSize] = {};
            // copy writes no terminator, so the zeros in plain supply it, which needs
            // solutionBufferSize to be larger than maxSolutionBytes. The assignment back stops at
            // the first zero byte.
            r.solution.copy(plain, rebus::maxSolutionBytes);
            rebus::descramble(plain);
            r.solution = plain;
            out.rebuses.push_back(std::move(r));
        }
        end = source.position();
    } else {
        report << path << ": neither a tile set nor a rebus file (no known signature)\n";
        return false;
    }
    // If the file has 1000 bytes and the last record ends at 990, it is refused for the 10 left
    // over.
    if (end != bytes.size()) {
        report << path << ": " << bytes.size() - end << " bytes after the last record\n";
        return false;
    }
    return true;
}

bool writeText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text << '\n';
    return static_cast<bool>(out);
}

}  // namespace

bool checkFile(const std::string& path, std::ostream& report) {
    Contents c;
    if (!load(path, c, report)) return false;
    bool ok = true;
    if (c.kind == Kind::tiles) {
        report << path << ": tile set, 53 pictures\n";
        for (int i = 0; i < rebus::tileImageCount; ++i) {
            const toolkit::RunImage& image = tileImage(c.tiles, i);
            report << "  " << tileName(i);
            if (i >= 3) report << ' ' << i - 3;
            report << ": " << image.runCount() << " runs";
            // A short tile picture is reported but does not make the check fail.
            if (pixelsOf(image) < rebus::piecePixels) report << ", only " << image.height() << " rows";
            report << '\n';
        }
    } else {
        report << path << ": rebus file, " << c.rebuses.size() << " rebuses\n";
        for (size_t k = 0; k < c.rebuses.size(); ++k) {
            size_t runs = 0;
            bool whole = true;
            for (const auto& chunk : c.rebuses[k].chunks) {
                runs += chunk.runCount();
                whole &= pixelsOf(chunk) == rebus::piecePixels;
            }
            report << "  " << k << ": \"" << c.rebuses[k].solution << "\", " << runs << " runs"
                   << (whole ? "" : ", some chunks not whole") << '\n';
            // Unsigned matters: with a signed char, codes from 128 up would be negative and count
            // as control characters.
            for (unsigned char ch : c.rebuses[k].solution)
                if (ch < 32 || ch == 127) {
                    report << "  " << k << ": the solution holds a control character\n";
                    ok = false;
                    break;
                }
        }
    }
    report << (ok ? "ok\n" : "refused\n");
    return ok;
}

bool dumpFile(const std::string& path, const std::string& directory, std::ostream& report) {
    Contents c;
    if (!load(path, c, report)) return false;
    std::error_code ec;
    // The overload with ec does not throw. Its result is not looked at; ok depends on the writes
    // alone.
    std::filesystem::create_directories(directory, ec);
    bool ok = true;
    char name[64];
    if (c.kind == Kind::tiles) {
        // The sheet: ten a row, backs first, 4 pixels apart.
        constexpr int step = rebus::pieceSize + 4;
        Picture sheet(10 * step + 4, 6 * step + 4, 10);
        for (int i = 0; i < rebus::tileImageCount; ++i) {
            const Picture p = decodeRuns(tileImage(c.tiles, i), rebus::pieceSize, transparent);
            // The backs and the cursor have the first row to themselves: face 0 (i = 3) goes to
            // slot 10, the start of the second row, and face 49 (i = 52) to slot 59, the last.
            const int slot = i < 3 ? i : i + 7;
            sheet.paste(p, 4 + (slot % 10) * step, 4 + (slot / 10) * step);
            if (i < 3)
                std::snprintf(name, sizeof name, "/%s.png", i == 0 ? "back" : i == 1 ? "pressed" : "cursor");
            else
                std::snprintf(name, sizeof name, "/face%02d.png", i - 3);
            // &= still makes the call after an earlier failure, so one bad write does not stop the
            // rest.
            ok &= writePicturePng(directory + name, p, 2);
        }
        ok &= writePicturePng(directory + "/sheet.png", sheet, 2);
        report << "53 tile pictures and sheet.png in " << directory << '\n';
    } else {
        for (size_t k = 0; k < c.rebuses.size(); ++k) {
            Picture whole(rebus::pictureWidth, rebus::pictureHeight, transparent);
            // Chunks run left to right, then down: chunk number chunkColumns is the first of the
            // second row.
            for (int i = 0; i < rebus::chunkCount; ++i)
                whole.paste(decodeRuns(c.rebuses[k].chunks[static_cast<size_t>(i)], rebus::pieceSize, transparent),
                            (i % rebus::chunkColumns) * rebus::pieceSize, (i / rebus::chunkColumns) * rebus::pieceSize);
            std::snprintf(name, sizeof name, "/rebus%03zu", k);
            ok &= writePicturePng(directory + name + ".png", whole, 2);
            ok &= writeText(directory + name + ".txt", c.rebuses[k].solution);
        }
        report << c.rebuses.size() << " rebus pictures and their solutions in " << directory << '\n';
    }
    if (!ok) report << "some pictures could not be written to " << directory << '\n';
    return ok;
}

}  // namespace rebusbuild
