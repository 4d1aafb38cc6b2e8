// Feeds arbitrary bytes to the saver's resource pictures: the bitmap
// decoder, and the same bytes as a bitmap and as an icon resource. Whatever
// the bytes, nothing may touch memory it does not own; what decodes has the
// pixels its size says, in the 16 colours, and survives encoding again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzRequire.h"
#include "platform/win/Dib.h"
#include "platform/win/Resources.h"

using fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    win::Bitmap bitmap;
    std::string error;
    if (win::decodeDib(data, size, bitmap, error)) {
        require(bitmap.width > 0 && bitmap.height > 0);
        require(bitmap.bits.size() == static_cast<size_t>(bitmap.width) * static_cast<size_t>(bitmap.height));
        for (uint8_t b : bitmap.bits) require(b < 16);
        const std::vector<uint8_t> again = win::encodeDib4(bitmap);
        win::Bitmap decoded;
        require(win::decodeDib(again.data(), again.size(), decoded, error));
        require(decoded.width == bitmap.width && decoded.height == bitmap.height && decoded.bits == bitmap.bits);
    } else {
        require(!error.empty());
    }
    win::ResourceModule module;
    module.bitmaps["IMAGE"] = {data, size};
    module.icons[100] = {data, size};
    const auto loaded = win::loadBitmap(module, "IMAGE");
    require((loaded != nullptr) == (error.empty() || bitmap.width > 0));
    if (const auto icon = win::loadIcon(module, 100)) {
        require(icon->image.width == bitmap.width / 2 && icon->mask.height == bitmap.height);
    }
    return 0;
}
