#pragma once
// SDL's events as the host's: physical keys as PC scan codes with the
// character each typed, pointer positions in page pixels, the wheel, the
// window manager's close. The keys the host keeps for itself (Alt+Enter,
// Print Screen and F12) are never delivered, their releases neither; the
// translator only says that they were pressed, and the host acts.
// A character typed by no key of the PC's (one the layout lacks, which
// xdotool, on-screen keyboards and remote desktops send on a spare key that
// SDL reports no press for) comes as a key press of scan code 0 with its
// character, as Alt and the keypad typed one.

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/host/Host.h"

union SDL_Event;

namespace host::sdl {

// What the host does itself in answer to an event.
struct HostRequests {
    bool toggleFullscreen = false;  // Alt+Enter
    bool screenshot = false;        // Print Screen or F12
    bool redraw = false;            // the window was uncovered, resized or shown
};

// The page pixel under a window point.
using PointerMap = std::function<void(int windowX, int windowY, int& pageX, int& pageY)>;

class EventTranslator {
public:
    explicit EventTranslator(bool keysByPosition) : keysByPosition_(keysByPosition) {}

    // Before and after each batch: typed text belongs to the key press
    // right before it in the same batch.
    void beginBatch() { awaitingText_ = -1; }
    // Appends what `e`, which happened at `timeUs`, means to the program.
    // A pointer move right after another replaces it: only the latest of a
    // run of moves matters to the mouse driver (Host::poll says so).
    void translate(const SDL_Event& e, uint64_t timeUs, const PointerMap& toPage, std::vector<HostEvent>& out,
                   HostRequests& requests);

private:
    void typeText(std::string_view utf8, uint64_t timeUs, std::vector<HostEvent>& out);

    bool keysByPosition_;
    // Keys taken by the host itself; their releases are swallowed too.
    bool enterSwallowed_ = false;
    // The key press waiting for the text it typed (index into the batch).
    long awaitingText_ = -1;
    // The modifiers as the latest key event left them.
    uint16_t mods_ = 0;
};

}  // namespace host::sdl
