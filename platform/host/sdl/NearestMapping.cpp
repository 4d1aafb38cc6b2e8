#include "platform/host/sdl/NearestMapping.h"

#include <algorithm>
#include <limits>

namespace host::sdl {

namespace {

constexpr int64_t kOne = 1 << 16;
// Units of 1/65536 the offset may be off by either way and still hit.
constexpr int64_t kRoom = 4;

int64_t sample(int64_t scale, int64_t offset, int u) { return scale * u + offset + (scale + 1) / 2; }

int64_t floorDiv(int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

}  // namespace

int nearestSource(const NearestMapping& mapping, int u) {
    return static_cast<int>(floorDiv(sample(mapping.scale, mapping.offset, u) - 1, kOne));
}

bool nearestMapping(const std::vector<int>& sources, int sourceSize, NearestMapping& out) {
    const int n = static_cast<int>(sources.size());
    if (n == 0 || sourceSize <= 0) return false;
    // The scale rounded to a whole unit: its error is what the offset has
    // to absorb.
    const int64_t ideal = (static_cast<int64_t>(sourceSize) * kOne * 2 + n) / (2 * n);
    for (const int64_t scale : {ideal, ideal - 1, ideal + 1}) {
        if (scale <= 0 || scale > std::numeric_limits<int32_t>::max()) continue;
        // Sample u must land in [sources[u], sources[u] + 1): after the
        // server's "- 1", kOne * s <= sample - 1 < kOne * (s + 1).
        int64_t low = std::numeric_limits<int64_t>::min(), high = std::numeric_limits<int64_t>::max();
        for (int u = 0; u < n; ++u) {
            const int64_t at = sample(scale, 0, u);
            const int64_t s = sources[static_cast<size_t>(u)];
            low = std::max(low, kOne * s + 1 - at);
            high = std::min(high, kOne * (s + 1) - at);
        }
        if (high - low < 2 * kRoom) continue;
        const int64_t offset = low + (high - low) / 2;
        if (offset < std::numeric_limits<int32_t>::min() || offset > std::numeric_limits<int32_t>::max()) continue;
        out = {static_cast<int32_t>(scale), static_cast<int32_t>(offset)};
        return true;
    }
    return false;
}

}  // namespace host::sdl
