#pragma once
// A module's resources: its string table, bitmaps and icons (as stored
// bitmap files, decoded when loaded) and dialog templates, all data of the
// program that carries them.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/win/Dialog.h"
#include "platform/win/Gdi.h"

namespace win {

struct BitmapData {
    const uint8_t* data = nullptr;
    size_t size = 0;
};

// An icon: the picture and its mask (non-zero where the background shows).
struct Icon {
    Bitmap image;
    Bitmap mask;
};

struct ResourceModule {
    std::map<int, std::string> strings;
    std::map<std::string, BitmapData> bitmaps;
    // Icons are stored as bitmaps twice as wide: the picture on the left,
    // its mask on the right.
    std::map<int, BitmapData> icons;
    // Templates by name; numbered ones under their number ("2003").
    std::map<std::string, DialogTemplate> dialogs;
};

// Copies string `id` into `out`, cut to `bufferLength` - 1 characters as a
// buffer of that size held it; returns the length, 0 when there is none.
int loadString(const ResourceModule& module, int id, std::string& out, int bufferLength);
std::string loadString(const ResourceModule& module, int id);
// The decoded bitmap, or null when missing or malformed.
std::unique_ptr<Bitmap> loadBitmap(const ResourceModule& module, std::string_view name);
std::unique_ptr<Icon> loadIcon(const ResourceModule& module, int id);
const DialogTemplate* findDialog(const ResourceModule& module, std::string_view name);

// Gives icon controls of `dialog` whose text names an icon ("#100") that
// icon's picture; the icon lives as long as the module's icon cache.
void attachIcons(const ResourceModule& module, Window* dialog);

}  // namespace win
