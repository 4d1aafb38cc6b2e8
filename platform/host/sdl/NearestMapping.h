#pragma once
// How the X server's nearest-neighbour scaling (RENDER) picks a source
// pixel, and the transform that makes it pick the ones we want. The
// server maps destination pixel u's centre through a 16.16 fixed-point
// scale m and offset t, rounded as pixman rounds: m * u + t + (m + 1) / 2,
// and takes the source pixel that holds that point, a point on a pixel
// edge going to the pixel before it. Since m is rounded to 1/65536, the
// error grows with u; an offset exists when it stays below the smallest
// gap between a wanted sample and the next pixel edge.

#include <cstdint>
#include <vector>

namespace host::sdl {

struct NearestMapping {
    int32_t scale = 0;   // m: source pixels per destination pixel, 16.16
    int32_t offset = 0;  // t: 16.16
};

// The source pixel the server takes for destination pixel `u`.
int nearestSource(const NearestMapping& mapping, int u);

// A mapping under which destination pixel i takes source pixel sources[i]
// for every i, sources.size() destination pixels showing `sourceSize`
// source pixels, with some room on either side of the offset (servers
// whose rounding differs by a unit agree); false when there is none.
bool nearestMapping(const std::vector<int>& sources, int sourceSize, NearestMapping& out);

}  // namespace host::sdl
