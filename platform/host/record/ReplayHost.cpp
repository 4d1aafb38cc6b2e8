/*
 * Plays a recording on the headless host and judges whether it came out alike. The constructor
 * puts the recorded answers in place and schedules the whole run ahead: events, desktop resizes,
 * then a quit and a signal. While the program runs, present and setVisible keep last_ up to date,
 * and the destructor writes the picture and reports the comparison.
 */
#include "platform/host/record/ReplayHost.h"

#include <csignal>
#include <cstdio>

#include "platform/host/PngWriter.h"

namespace host {

ReplayHost::ReplayHost(const InputRecording& recording, ReplayOutput output) : output_(std::move(output)) {
    // An answer the recording does not hold leaves the member's default, so display_ and adopted_
    // stay true.
    if (recording.display) display_ = *recording.display;
    if (recording.refreshUs) setRefreshIntervalUs(*recording.refreshUs);
    if (recording.wallStart) setWallClockStart(*recording.wallStart);
    if (recording.adopted) adopted_ = *recording.adopted;
    if (recording.desktopKnown) {
        // RecordingHost writes 0 0 when the real host named no usable size.
        noDesktop_ = recording.desktopWidth == 0 || recording.desktopHeight == 0;
        setDesktopSize(recording.desktopWidth, recording.desktopHeight);
    }
    setMonitors(recording.monitors);
    uint64_t last = 0;
    for (const HostEvent& e : recording.events) {
        inject(e);
        last = e.timeUs;
    }
    for (const InputRecording::Resize& r : recording.resizes) {
        resizeDesktop(r.width, r.height, r.atUs);
        if (r.atUs > last) last = r.atUs;
    }
    // A recorded end replaces the time of the last event or resize, since the program may have run
    // on long after either.
    if (recording.endUs) {
        last = *recording.endUs;
        expectedHash_ = recording.lastFrameHash.value_or(0);
        expectationKnown_ = true;
    }
    // With an end at 42,000,000 the quit comes at 52,000,000 and the signal at 62,000,000.
    requestQuit(last + graceUs);
    // A program may go on after the quit (it asks first, and nobody
    // answers): the signal a session ends with makes it stop.
    raiseAt(SIGTERM, last + 2 * graceUs);
}

ReplayHost::~ReplayHost() {
    if (!output_.picturePath.empty() && !last_.writePng(output_.picturePath))
        std::fprintf(stderr, "%s: the last frame could not be written to %s\n", output_.program.c_str(),
                     output_.picturePath.c_str());
    if (output_.program.empty()) return;
    if (!expectationKnown_) {
        std::fprintf(stderr, "%s: the recording has no end; replayed as far as it goes\n", output_.program.c_str());
    } else if (sameLastFrame()) {
        std::fprintf(stderr, "%s: replayed to the recorded last frame\n", output_.program.c_str());
    } else {
        std::fprintf(stderr, "%s: the replay ended on another frame than the recording\n", output_.program.c_str());
    }
}

void ReplayHost::present(const Frame& frame) {
    HeadlessHost::present(frame);
    last_.take(frame);
    // A frame without pixels gets no file and uses up no number.
    if (output_.framesFolder.empty() || frame.pixels == nullptr) return;
    char name[32];
    std::snprintf(name, sizeof name, "/frame-%06d.png", ++frames_);
    writePng(output_.framesFolder + name);
}

void ReplayHost::setVisible(bool visible) {
    HeadlessHost::setVisible(visible);
    last_.setVisible(visible);
}

bool ReplayHost::desktopSize(int& width, int& height) {
    if (noDesktop_) return false;
    return HeadlessHost::desktopSize(width, height);
}

bool ReplayHost::adoptWindow(uint64_t windowId) {
    // The headless host's own answer is dropped for the recorded one.
    HeadlessHost::adoptWindow(windowId);
    return adopted_;
}

}  // namespace host
