#pragma once
// A recorded run played again on the headless host: the recorded answers
// in place, every event injected at its moment. When the program ends, the
// last frame it showed is compared with the one the recording ended on.
//
// A replay always ends: the program is told to quit a while after the last
// thing the recording holds (it was cut short, or left in a box), and if
// it goes on, it gets SIGTERM as long again after that.

#include <string>

#include "platform/host/headless/HeadlessHost.h"
#include "platform/host/record/InputRecording.h"
#include "platform/host/record/LastFrame.h"

namespace host {

struct ReplayOutput {
    std::string picturePath;   // the last frame as PNG; "" for none
    std::string framesFolder;  // every presented frame, frame-000001.png ...; "" for none
    std::string program;       // for the closing message; "" says nothing
};

class ReplayHost final : public HeadlessHost {
public:
    static constexpr uint64_t graceUs = 10'000'000;

    ReplayHost(const InputRecording& recording, ReplayOutput output);
    ~ReplayHost() override;

    void present(const Frame& frame) override;
    void setVisible(bool visible) override;
    bool displayAvailable() override { return display_; }
    bool desktopSize(int& width, int& height) override;
    bool adoptWindow(uint64_t windowId) override;

    const LastFrame& lastFrame() const { return last_; }
    // True when the recording ended on a frame and this run's last frame
    // is the same.
    bool sameLastFrame() const { return expectationKnown_ && last_.hash() == expectedHash_; }

private:
    ReplayOutput output_;
    LastFrame last_;
    bool display_ = true;
    bool noDesktop_ = false;
    bool adopted_ = true;
    uint64_t expectedHash_ = 0;
    bool expectationKnown_ = false;
    int frames_ = 0;
};

}  // namespace host
