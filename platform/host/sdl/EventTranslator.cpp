/*
 * Turns SDL events into host events appended to a batch, and into request flags for what the host
 * does itself. A key press and its character arrive as two SDL events, so translate remembers the
 * index of the press in awaitingText_ and typeText fills in the character when the text follows.
 * That index means something only within one batch, which is why beginBatch has to be called
 * around each. The modifiers of the latest key event are kept in mods_ to judge text that no press
 * is waiting for.
 */
#include "platform/host/sdl/EventTranslator.h"

#include <SDL2/SDL.h>

#include "platform/host/sdl/ScanCodes.h"
#include "platform/text/Cp437.h"

namespace host::sdl {

namespace {

// Ctrl or Alt held make a chord; AltGr types characters.
bool isChord(uint16_t mods) {
    // AltGr wins over the others: Ctrl and AltGr together still count as typing, because some
    // layouts report AltGr with a Ctrl.
    return (mods & (modLeftCtrl | modRightCtrl | modLeftAlt)) != 0 && (mods & modAltGr) == 0;
}

// Shift, Ctrl, Alt, the Windows keys and the locks type nothing themselves:
// text behind one of them came from no key SDL reported.
bool typesNothing(SDL_Scancode code) {
    // SDL numbers the left and right Ctrl, Shift, Alt and GUI keys in one unbroken run, so a range
    // covers all eight.
    return (code >= SDL_SCANCODE_LCTRL && code <= SDL_SCANCODE_RGUI) || code == SDL_SCANCODE_CAPSLOCK ||
           code == SDL_SCANCODE_NUMLOCKCLEAR || code == SDL_SCANCODE_SCROLLLOCK || code == SDL_SCANCODE_MODE;
}

}  // namespace

void EventTranslator::typeText(std::string_view utf8, uint64_t timeUs, std::vector<HostEvent>& out) {
    // SDL sends the typed text right behind the key press that typed it.
    char32_t c = 0;
    // Only the first character goes to the waiting press. If "ab" follows one press, a is stored
    // in it and b becomes a key press of its own without a scan code. Decoding stops at the end of
    // the text or at the first malformed sequence, and the rest is dropped.
    for (size_t used = 0; (used = platform::decodeUtf8(utf8, c)) != 0; utf8.remove_prefix(used)) {
        const uint8_t code = platform::cp437ForUnicode(c);
        if (awaitingText_ >= 0 && static_cast<size_t>(awaitingText_) < out.size()) {
            // A character the code page lacks stores 0 here and still uses up the waiting press.
            out[static_cast<size_t>(awaitingText_)].text = code;
            awaitingText_ = -1;
            continue;
        }
        // Typed by no key the PC knew (a chord's text is not typed; a
        // character code page 437 lacks is dropped).
        if (code == 0 || isChord(mods_)) continue;
        HostEvent h;
        h.type = HostEventType::keyDown;
        h.timeUs = timeUs;
        h.mods = mods_;
        h.text = code;
        out.push_back(h);
    }
    awaitingText_ = -1;
}

void EventTranslator::translate(const SDL_Event& e, uint64_t timeUs, const PointerMap& toPage,
                                std::vector<HostEvent>& out, HostRequests& requests) {
    switch (e.type) {
        case SDL_QUIT: {
            HostEvent h;
            h.type = HostEventType::quit;
            h.timeUs = timeUs;
            out.push_back(h);
            break;
        }
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                    requests.redraw = true;
                    break;
                case SDL_WINDOWEVENT_CLOSE: {
                    HostEvent h;
                    h.type = HostEventType::close;
                    h.timeUs = timeUs;
                    out.push_back(h);
                    break;
                }
                default:
                    break;
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Any key event ends the wait, releases and swallowed keys included, so late text
            // cannot land on an older press.
            awaitingText_ = -1;
            const bool down = e.type == SDL_KEYDOWN;
            const SDL_Scancode code = e.key.keysym.scancode;
            const uint16_t mods = hostModsFor(e.key.keysym.mod);
            // Stored before the early exits below, so that keys the host keeps for itself update
            // the modifiers too.
            mods_ = mods;
            const bool alt = (mods & (modLeftAlt | modAltGr)) != 0;
            if (code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER) {
                if (down && alt) {
                    // Held keys repeat; only the first press toggles, but the repeats are
                    // swallowed as well.
                    if (!e.key.repeat) requests.toggleFullscreen = true;
                    enterSwallowed_ = true;
                    break;
                }
                // The flag decides here and not the modifiers, since Alt may be let go before
                // Enter.
                if (!down && enterSwallowed_) {
                    enterSwallowed_ = false;
                    break;
                }
            }
            // Desktops take Print Screen for their own screenshots; F12 is the program's second key for it.
            if (code == SDL_SCANCODE_PRINTSCREEN || code == SDL_SCANCODE_F12) {
                if (down && !e.key.repeat) requests.screenshot = true;
                break;
            }
            const PcKey key = pcKeyForLayout(code, e.key.keysym.sym, keysByPosition_);
            // A key without a PC scan code is dropped, but text it types can still arrive through
            // typeText as a press of its own.
            if (key.scan == 0) break;
            HostEvent h;
            h.type = down ? HostEventType::keyDown : HostEventType::keyUp;
            h.timeUs = timeUs;
            h.scan = key.scan;
            h.extended = key.extended;
            h.repeat = e.key.repeat != 0;
            h.mods = mods;
            out.push_back(h);
            // An index stays valid when the vector grows, where a pointer to the event would not.
            if (down && !isChord(mods) && !typesNothing(code)) awaitingText_ = static_cast<long>(out.size()) - 1;
            break;
        }
        case SDL_TEXTINPUT:
            typeText(e.text.text, timeUs, out);
            break;
        case SDL_MOUSEMOTION: {
            HostEvent h;
            h.type = HostEventType::mouseMove;
            h.timeUs = timeUs;
            toPage(e.motion.x, e.motion.y, h.x, h.y);
            // Only neighbouring moves merge: with a button press between them both stay, so the
            // press keeps its place in the order.
            if (!out.empty() && out.back().type == HostEventType::mouseMove) {
                out.back() = h;
            } else {
                out.push_back(h);
            }
            break;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.y == 0 && e.wheel.x == 0) break;  // a tilt counts as a turn of no notches
            HostEvent h;
            h.type = HostEventType::wheel;
            h.timeUs = timeUs;
            // A flipped wheel reports the opposite sign, so -1 becomes 1 and the program sees one
            // direction on either setting.
            h.y = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
            out.push_back(h);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            int button = -1;
            // SDL counts the middle button as 2 and the right one as 3, while the host has right
            // as 1 and middle as 2; other buttons stay at -1 and are dropped.
            if (e.button.button == SDL_BUTTON_LEFT) button = 0;
            if (e.button.button == SDL_BUTTON_RIGHT) button = 1;
            if (e.button.button == SDL_BUTTON_MIDDLE) button = 2;
            if (button < 0) break;
            HostEvent h;
            h.type = e.type == SDL_MOUSEBUTTONDOWN ? HostEventType::mouseDown : HostEventType::mouseUp;
            h.timeUs = timeUs;
            h.button = button;
            toPage(e.button.x, e.button.y, h.x, h.y);
            out.push_back(h);
            break;
        }
        default:
            break;
    }
}

}  // namespace host::sdl
