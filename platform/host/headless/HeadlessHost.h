#pragma once
// A host without a window, for tests and scripted runs. Its clock is
// virtual: it starts at 0 and moves only when the platform waits (up to the
// wait's deadline or the next injected input, whichever comes first) or when
// the test advances it. Input is injected ahead of time at chosen moments;
// what the program shows and sounds is kept for the test to read.
//
// A program that keeps polling without ever waiting would freeze the
// virtual clock and never reach the input queued for later. After
// `spinPollLimit` polls at one moment the host counts a spin and lets a
// millisecond pass, as it would on a real machine, so such a run still ends
// and a test can tell that it spun.

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "platform/host/Host.h"

namespace host {

struct ToneRecord {
    uint32_t frequencyHz = 0;
    uint64_t startUs = 0;
    uint64_t lengthUs = 0;  // up to now while it still sounds
    bool sounding = false;
};

class HeadlessHost : public Host {
public:
    HeadlessHost();

    // Host
    uint64_t nowUs() override { return nowUs_; }
    void poll(std::vector<HostEvent>& out) override;
    void waitUntil(uint64_t deadlineUs) override;
    void sleepUntil(uint64_t deadlineUs) override;
    void present(const Frame& frame) override;
    uint64_t refreshIntervalUs() override { return refreshUs_; }
    void setTone(uint32_t frequencyHz) override;
    void setTitle(const std::string& title) override { title_ = title; }
    void setVisible(bool visible) override { visible_ = visible; }
    bool displayAvailable() override { return displayAvailable_; }
    bool desktopSize(int& width, int& height) override {
        width = desktopWidth_;
        height = desktopHeight_;
        return true;
    }
    void setFullscreen(bool fullscreen) override { fullscreen_ = fullscreen; }
    std::vector<Monitor> monitors() override { return monitors_; }
    bool adoptWindow(uint64_t windowId) override {
        adoptedWindow_ = static_cast<int64_t>(windowId);
        return true;
    }
    // The calendar moves with the virtual clock from where it started.
    int64_t wallClockSeconds() override { return wallStart_ + static_cast<int64_t>(nowUs_ / 1000000); }

    // The clock.
    void advance(uint64_t us) { nowUs_ += us; }
    void setRefreshIntervalUs(uint64_t us) { refreshUs_ = us; }
    void setDisplayAvailable(bool available) { displayAvailable_ = available; }
    void setDesktopSize(int width, int height) {
        desktopWidth_ = width;
        desktopHeight_ = height;
    }
    void setWallClockStart(int64_t seconds) { wallStart_ = seconds; }
    void setMonitors(std::vector<Monitor> monitors) { monitors_ = std::move(monitors); }
    // The desktop (or the adopted window) takes this size at the first poll
    // at or after `atUs`, as a framework resizing its window does.
    void resizeDesktop(int width, int height, uint64_t atUs) { resizes_.push_back({atUs, width, height}); }
    bool fullscreen() const { return fullscreen_; }
    // The window id given to adoptWindow, or -1 when none was.
    int64_t adoptedWindow() const { return adoptedWindow_; }

    // Input, delivered by the first poll at or after `atUs`. Events at the
    // same time come out in the order they were injected.
    void keyDown(uint8_t scan, uint8_t text, uint16_t mods, uint64_t atUs, bool extended = false, bool repeat = false);
    void keyUp(uint8_t scan, uint16_t mods, uint64_t atUs, bool extended = false);
    // A stroke: down and up at the same moment.
    void typeKey(uint8_t scan, uint8_t text, uint16_t mods, uint64_t atUs, bool extended = false);
    void mouseMove(int x, int y, uint64_t atUs);
    void mouseDown(int button, int x, int y, uint64_t atUs);
    void mouseUp(int button, int x, int y, uint64_t atUs);
    // The process told to end (SIGTERM), and the user closing the window.
    void requestQuit(uint64_t atUs);
    // The process sends itself `signal` at the first poll at or after
    // `atUs`, as a session or a terminal would.
    void raiseAt(int signal, uint64_t atUs);
    void requestClose(uint64_t atUs);
    void wheel(int notches, uint64_t atUs);
    // Any event as it stands, delivered by the first poll at or after its
    // `timeUs`.
    void inject(const HostEvent& e);
    bool inputPending() const { return !pending_.empty(); }

    // What was shown: the last presented frame.
    int presents() const { return presents_; }
    // The longest stretch of the virtual clock between two frames.
    uint64_t longestPresentGapUs() const { return longestGapUs_; }
    int frameWidth() const { return width_; }
    int frameHeight() const { return height_; }
    // Palette index at a pixel, or -1 outside the frame.
    int pixel(int x, int y) const;
    const std::vector<uint8_t>& frame() const { return pixels_; }
    const std::array<uint8_t, 256 * 3>& palette() const { return palette_; }
    const PointerImage& pointer() const { return pointer_; }
    // The last frame as an indexed PNG; false when none was shown or the
    // file could not be written.
    bool writePng(const std::string& path) const;

    // What was sounded, oldest first.
    const std::vector<ToneRecord>& tones();
    // How often the platform asked: lets a test prove a wait sleeps.
    int polls() const { return polls_; }
    int waits() const { return waits_; }
    static constexpr int spinPollLimit = 1000;
    // How often the program polled spinPollLimit times without waiting.
    int spins() const { return spins_; }

    const std::string& title() const { return title_; }
    bool visible() const { return visible_; }

private:
    uint64_t nowUs_ = 0;
    uint64_t refreshUs_ = 1000000 / 60;
    bool displayAvailable_ = true;
    // By time, then by injection; a soak injects hundreds of thousands at
    // once and each poll takes from the front.
    std::deque<HostEvent> pending_;
    std::vector<std::pair<uint64_t, int>> signals_;  // (when, which)
    int presents_ = 0;
    uint64_t lastPresentUs_ = 0;
    uint64_t longestGapUs_ = 0;
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
    std::array<uint8_t, 256 * 3> palette_{};
    PointerImage pointer_;
    std::vector<ToneRecord> tones_;
    int polls_ = 0;
    int waits_ = 0;
    int pollsThisMoment_ = 0;
    uint64_t lastPollUs_ = 0;
    int spins_ = 0;
    std::string title_;
    bool visible_ = true;
    int desktopWidth_ = 640;
    int desktopHeight_ = 480;
    bool fullscreen_ = false;
    int64_t adoptedWindow_ = -1;
    // A fixed calendar (2026-01-01 00:00 UTC) unless told otherwise: what a
    // program seeds from the date comes out the same on every run.
    int64_t wallStart_ = 1767225600;
    std::vector<Monitor> monitors_;
    struct Resize {
        uint64_t atUs;
        int width, height;
    };
    std::vector<Resize> resizes_;  // in the order given
};

}  // namespace host
