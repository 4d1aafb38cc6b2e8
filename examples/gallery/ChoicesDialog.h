#pragma once
// A dialog of check boxes and radio buttons in their groups, with a line
// that shows each item broadcast the application hears while it runs.

#include <cstdint>

namespace toolkit {
class TextView;
}  // namespace toolkit

namespace gallery {

enum : uint16_t {
    cmPlayerFirst = 1160,  // four check boxes: 1160..1163
    cmLevelFirst = 1170,   // four radio buttons: 1170..1173, the last always disabled
    cmSoundBox = 1180,
};

// Runs the dialog on the desktop and reports the choices in `answer`.
void runChoicesDialog(toolkit::TextView* answer);

// The application heard the broadcast of an item's command: shown in the
// dialog's line while it runs. False when `command` is no item's.
bool noteItemBroadcast(uint16_t command);

}  // namespace gallery
