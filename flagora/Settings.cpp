/*
 * Keeps the saver's choices in a profile file and turns them into values for the animation. Speed
 * and image count are stored as steps counted from 1, which the lookup functions map through the
 * tables. Section, key and file names come from the module's string table, partly by way of the
 * library's shared texts. readSettings fills those texts, while writeSettings uses them as they
 * are, so a load has to come first.
 */
#include "flagora/Settings.h"

#include <string>

#include "platform/win/Profile.h"
#include "platform/win/ScreenSaver.h"

namespace flagora {

namespace {

constexpr int steps[speedSteps] = {3, 5, 7, 9, 11};
constexpr unsigned periods[speedSteps] = {150, 133, 120, 100, 80};
constexpr int flagCounts[imageSteps] = {1, 3, 5, 8, 10, 15, 20};

bool validSpeed(int v) { return v >= 1 && v <= speedSteps; }
bool validImages(int v) { return v >= 1 && v <= imageSteps; }

}  // namespace

// The range check comes before the subtraction, so the index stays inside the table: speed 0
// becomes 5, index 4, step 11.
int stepForSpeed(int speed) { return steps[(validSpeed(speed) ? speed : defaultSpeed) - 1]; }
unsigned periodForSpeed(int speed) { return periods[(validSpeed(speed) ? speed : defaultSpeed) - 1]; }
int flagsForImages(int numImages) { return flagCounts[(validImages(numImages) ? numImages : defaultImages) - 1]; }

void loadLibraryTexts(const win::ResourceModule& module) {
    win::scrnsave::SaverTexts& t = win::scrnsave::saverTexts();
    // The lengths of the library's buffers.
    win::loadString(module, idsProtectedKey, t.protectedKey, 22);
    win::loadString(module, idsIniFile, t.iniFile, 13);
    win::loadString(module, idsPasswordSection, t.passwordSection, 22);
    win::loadString(module, idsPasswordKey, t.passwordKey, 16);
    win::loadString(module, idsMismatch, t.mismatch, 255);
    win::loadString(module, idsChangeCaption, t.changeCaption, 30);
    win::loadString(module, idsBadOldPassword, t.badOldPassword, 255);
    win::loadString(module, idsHelpFile, t.helpFile, 13);
    win::loadString(module, idsNoHelpMemory, t.noHelpMemory, 255);
}

Settings readSettings(const win::ResourceModule& module) {
    // Must come first: the protected key and the file name used below are read from these texts.
    loadLibraryTexts(module);
    const win::scrnsave::SaverTexts& t = win::scrnsave::saverTexts();
    const std::string section = win::loadString(module, idsAppName);
    Settings s;
    const int flag = win::getPrivateProfileInt(section, t.protectedKey, 0, t.iniFile);
    // Only a stored 1 counts as protected; a 2 reads as 0.
    s.pwProtected = flag == 1 ? 1 : 0;
    // The fallback 0 lies outside 1..5, so an absent key takes the same path to the default as an
    // invalid value.
    const int speed = win::getPrivateProfileInt(section, win::loadString(module, idsSpeedKey), 0, t.iniFile);
    s.speed = validSpeed(speed) ? speed : defaultSpeed;
    const int images = win::getPrivateProfileInt(section, win::loadString(module, idsImagesKey), 0, t.iniFile);
    s.numImages = validImages(images) ? images : defaultImages;
    return s;
}

bool writeSettings(const win::ResourceModule& module, const Settings& settings) {
    const win::scrnsave::SaverTexts& t = win::scrnsave::saverTexts();
    const std::string section = win::loadString(module, idsAppName);
    // Values are written unchecked, as unsigned decimals; the ranges are enforced when they are
    // read back.
    const auto value = [](int v) { return std::to_string(static_cast<unsigned>(v)); };
    return win::writePrivateProfileStrings(section,
                                           {{t.protectedKey, value(settings.pwProtected)},
                                            {win::loadString(module, idsSpeedKey), value(settings.speed)},
                                            {win::loadString(module, idsImagesKey), value(settings.numImages)}},
                                           t.iniFile);
}

bool runReadsText(const win::ResourceModule& module, const std::vector<std::string>& args,
                  const char* environmentWindow) {
    switch (win::scrnsave::parseCommandLine(args, environmentWindow).mode) {
        case win::scrnsave::RunMode::embedded:
            return false;
        case win::scrnsave::RunMode::run:
            // Reading the settings here also fills the library's texts; the embedded case returns
            // without touching them or the file.
            return readSettings(module).pwProtected == 1;
        default:
            return true;
    }
}

}  // namespace flagora
