#pragma once
// The saver's three settings in "control.ini", the tables they select from,
// and the texts the module hands to the screen-saver library.

#include <string>
#include <vector>

#include "platform/win/Resources.h"

namespace flagora {

// String table numbers.
enum StringId : int {
    idsSpeedKey = 400,
    idsSpeedFirst = 401,  // "Slowest" .. "Fastest": 401..405
    idsImagesKey = 500,
    idsImagesFirst = 501,  // "1" .. "20": 501..507
    idsProtectedKey = 1000,
    idsIniFile = 1001,
    idsPasswordSection = 1002,
    idsPasswordKey = 1003,
    idsMismatch = 1004,
    idsChangeCaption = 1005,
    idsBadOldPassword = 1006,
    idsAppName = 1007,
    idsNoHelpMemory = 1008,
    idsHelpFile = 1009,
};

inline constexpr int speedSteps = 5;
inline constexpr int imageSteps = 7;
inline constexpr int defaultSpeed = 5;
inline constexpr int defaultImages = 3;

struct Settings {
    int pwProtected = 0;            // 0 or 1
    int speed = defaultSpeed;       // 1..5
    int numImages = defaultImages;  // 1..7
};

// S in pixels per tick, and the timer period, for speed 1..5.
int stepForSpeed(int speed);
unsigned periodForSpeed(int speed);
// Flags made for image-count step 1..7.
int flagsForImages(int numImages);

// The library's texts, from the module's string table.
void loadLibraryTexts(const win::ResourceModule& module);
// Loads the library texts, then reads the settings; invalid or absent
// values give the defaults.
Settings readSettings(const win::ResourceModule& module);
// Writes "PWProtected", "Speed" and "NumImages", in that order, in one
// replace of the file. False when they could not be written; the file is
// then as it was.
bool writeSettings(const win::ResourceModule& module, const Settings& settings);

// Whether a run with these arguments can ask for typed text: the settings
// dialog can, and so can a password-protected full-screen run (its
// prompt); one in a framework's window or without a password never does.
// The library's current module must be the saver's.
bool runReadsText(const win::ResourceModule& module, const std::vector<std::string>& args,
                  const char* environmentWindow);

}  // namespace flagora
