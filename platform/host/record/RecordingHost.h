#pragma once
// A host that runs the program on a virtual clock over a real host and
// writes down what the program learned from it (InputRecording.h), so that
// ReplayHost can play the run again to the same last frame.
//
// The clock is the headless host's: it moves only while the program waits,
// and then at the pace of the real host underneath, so the player notices
// nothing. Input the real host delivers is handed to the program one
// microsecond after the moment at which it was noticed, by the first poll
// at or after that moment: exactly the rule the headless host follows for
// injected input, which is what makes the replay come out alike. Answers
// the host gives once (display, refresh, calendar, monitors) are written
// the first time they are asked for and kept from then on.

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/Host.h"
#include "platform/host/headless/HeadlessHost.h"
#include "platform/host/record/LastFrame.h"

namespace host {

class RecordingHost final : public Host {
public:
    // Writes to `file`; the header names the program and the arguments the
    // run was started with.
    RecordingHost(std::unique_ptr<Host> real, std::shared_ptr<std::FILE> file, const std::string& program,
                  const std::vector<std::string>& args);
    ~RecordingHost() override;
    RecordingHost(const RecordingHost&) = delete;
    RecordingHost& operator=(const RecordingHost&) = delete;

    uint64_t nowUs() override { return clock_.nowUs(); }
    void poll(std::vector<HostEvent>& out) override;
    void waitUntil(uint64_t deadlineUs) override;
    void sleepUntil(uint64_t deadlineUs) override;
    void present(const Frame& frame) override;
    uint64_t refreshIntervalUs() override;
    void setTone(uint32_t frequencyHz) override { real_->setTone(frequencyHz); }
    void setTitle(const std::string& title) override { real_->setTitle(title); }
    void setVisible(bool visible) override;
    bool displayAvailable() override;
    void warpPointer(int x, int y) override { real_->warpPointer(x, y); }
    bool desktopSize(int& width, int& height) override;
    std::vector<Monitor> monitors() override;
    void setFullscreen(bool fullscreen) override { real_->setFullscreen(fullscreen); }
    bool adoptWindow(uint64_t windowId) override;
    int64_t wallClockSeconds() override;

    Host& real() { return *real_; }

private:
    // What the real host has delivered, given to the program at `atUs`.
    void takeRealInput(uint64_t atUs);
    // The real host's wait of the same span and the input it brought; the
    // virtual moment it ended at.
    uint64_t waitReal(uint64_t deadlineUs, bool wakeOnInput);
    void write(const std::string& line);

    std::unique_ptr<Host> real_;
    std::shared_ptr<std::FILE> file_;
    HeadlessHost clock_;
    LastFrame last_;
    std::vector<HostEvent> batch_;
    bool refreshKnown_ = false;
    bool displayKnown_ = false;
    bool display_ = false;
    bool desktopKnown_ = false;
    bool noDesktop_ = false;
    int desktopWidth_ = 0;  // the size last written down
    int desktopHeight_ = 0;
    bool monitorsKnown_ = false;
    bool wallKnown_ = false;
    bool adoptKnown_ = false;
};

}  // namespace host
