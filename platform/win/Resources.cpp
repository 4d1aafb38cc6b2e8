/*
 * Looks up strings, bitmaps, icons and dialog templates in a module's tables and decodes the image
 * data on demand. Bitmaps and icons come back as new objects owned by the caller, while a dialog
 * template stays inside the module. Icons attached to dialog controls are held in a cache instead,
 * since the controls keep only plain pointers.
 */
#include "platform/win/Resources.h"

#include "platform/win/Dib.h"

namespace win {

int loadString(const ResourceModule& module, int id, std::string& out, int bufferLength) {
    out.clear();
    const auto it = module.strings.find(id);
    if (it == module.strings.end() || bufferLength <= 1) return 0;
    // The length counts a terminator as a C buffer would: 10 allows 9 characters.
    out = it->second.substr(0, static_cast<size_t>(bufferLength - 1));
    return static_cast<int>(out.size());
}

std::string loadString(const ResourceModule& module, int id) {
    const auto it = module.strings.find(id);
    return it != module.strings.end() ? it->second : std::string();
}

std::unique_ptr<Bitmap> loadBitmap(const ResourceModule& module, std::string_view name) {
    const auto it = module.bitmaps.find(std::string(name));
    if (it == module.bitmaps.end()) return nullptr;
    auto bitmap = std::make_unique<Bitmap>();
    std::string error;
    if (!decodeDib(it->second.data, it->second.size, *bitmap, error)) return nullptr;
    return bitmap;
}

std::unique_ptr<Icon> loadIcon(const ResourceModule& module, int id) {
    const auto it = module.icons.find(id);
    if (it == module.icons.end()) return nullptr;
    Bitmap both;
    std::string error;
    // The picture holds two equal halves side by side, image left and mask right, so 64 pixels
    // across give a 32 pixel icon. Below 2 there is no half to take.
    if (!decodeDib(it->second.data, it->second.size, both, error) || both.width < 2) return nullptr;
    auto icon = std::make_unique<Icon>();
    const int w = both.width / 2;
    icon->image = Bitmap(w, both.height);
    icon->mask = Bitmap(w, both.height);
    for (int y = 0; y < both.height; ++y) {
        for (int x = 0; x < w; ++x) {
            const size_t at = static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x);
            icon->image.bits[at] = static_cast<uint8_t>(both.at(x, y));
            // Any nonzero mask colour becomes 1.
            icon->mask.bits[at] = static_cast<uint8_t>(both.at(x + w, y) != 0 ? 1 : 0);
        }
    }
    return icon;
}

const DialogTemplate* findDialog(const ResourceModule& module, std::string_view name) {
    const auto it = module.dialogs.find(std::string(name));
    return it != module.dialogs.end() ? &it->second : nullptr;
}

void attachIcons(const ResourceModule& module, Window* dialog) {
    // Lives until the program ends, so the pointers given to controls outlast their dialog. The
    // key holds the module's address, so a module must stay where it is.
    static std::map<std::pair<const ResourceModule*, int>, std::unique_ptr<Icon>> cache;
    if (dialog == nullptr) return;
    for (Window* c : dialog->children) {
        if (c->kind != WindowKind::icon || c->text.size() < 2 || c->text[0] != '#') continue;
        int id = 0;
        // "#12" gives 1, then 12; a non-digit ends the number. The bound stops before int can
        // overflow: 99999 may take one more digit, 100000 none.
        for (size_t i = 1; i < c->text.size() && c->text[i] >= '0' && c->text[i] <= '9' && id < 100000; ++i)
            id = id * 10 + (c->text[i] - '0');
        auto& slot = cache[{&module, id}];
        // A failed load leaves the slot null, so the next dialog tries again.
        if (!slot) slot = loadIcon(module, id);
        if (!slot) continue;
        c->image = &slot->image;
        c->imageMask = &slot->mask;
    }
}

}  // namespace win
