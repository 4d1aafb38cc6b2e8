/*
 * Runs the program on a virtual clock while a real host underneath does the waiting and showing,
 * and writes down what the program learned from it. Input goes from the real host's poll into
 * batch_, is stamped, injected into clock_ and written by takeRealInput, and reaches the program
 * only through clock_. Waits let the real host sleep and then move the virtual clock by the time
 * slept. The constructor writes the header and the destructor the end line, so the object has to
 * live as long as the run.
 */
#include "platform/host/record/RecordingHost.h"

#include <algorithm>

#include "platform/host/record/InputRecording.h"

namespace host {

RecordingHost::RecordingHost(std::unique_ptr<Host> real, std::shared_ptr<std::FILE> file, const std::string& program,
                             const std::vector<std::string>& args)
    : real_(std::move(real)), file_(std::move(file)) {
    write(recordingHeaderLines(program, args));
}

// ReplayHost compares its own last frame with this hash; a run that dies before this point leaves
// a recording without an end.
RecordingHost::~RecordingHost() { write(recordingEndLine(clock_.nowUs(), last_.hash())); }

void RecordingHost::write(const std::string& line) {
    if (file_ == nullptr) return;
    std::fputs(line.c_str(), file_.get());
    // A run that crashes must still leave its input behind: that is the
    // report. Input comes at a person's pace, so flushing each line is cheap.
    std::fflush(file_.get());
}

void RecordingHost::takeRealInput(uint64_t atUs) {
    batch_.clear();
    real_->poll(batch_);
    for (HostEvent& e : batch_) {
        // The injected event and the written line must carry the same virtual moment, or a replay
        // would deliver the input at another one.
        e.timeUs = atUs;
        clock_.inject(e);
        write(recordingEventLine(e));
    }
}

void RecordingHost::poll(std::vector<HostEvent>& out) {
    takeRealInput(clock_.nowUs() + 1);
    clock_.poll(out);
}

uint64_t RecordingHost::waitReal(uint64_t deadlineUs, bool wakeOnInput) {
    const uint64_t now = clock_.nowUs();
    // Past this line span is at least 1, which keeps the bounds of the clamp below in order.
    if (deadlineUs <= now) return deadlineUs;
    // The two clocks need not share a zero point, so only the span crosses over. With now at 1000
    // and a deadline of 5000 the real host waits 4000; back after 1500, the virtual wait ends at
    // 2500, and back after 4300 it still ends at 5000.
    const uint64_t span = deadlineUs - now;
    const uint64_t realStart = real_->nowUs();
    if (wakeOnInput)
        real_->waitUntil(realStart + span);
    else
        real_->sleepUntil(realStart + span);
    const uint64_t slept = real_->nowUs() - realStart;
    // The virtual clock never runs ahead of the real one: a wait the window
    // ended early (for an event that is no input) moves it only as far as it
    // slept, and a program that was slow to come back simply finds less time
    // gone than passed.
    const uint64_t wokeAt = now + std::clamp<uint64_t>(slept, 1, span);
    // The clock has not reached this moment yet; the caller moves it there next.
    takeRealInput(wokeAt);
    return wokeAt;
}

void RecordingHost::waitUntil(uint64_t deadlineUs) {
    if (!clock_.inputPending()) deadlineUs = waitReal(deadlineUs, true);
    clock_.waitUntil(deadlineUs);
}

void RecordingHost::sleepUntil(uint64_t deadlineUs) {
    clock_.sleepUntil(waitReal(deadlineUs, false));
}

void RecordingHost::present(const Frame& frame) {
    real_->present(frame);
    last_.take(frame);
}

void RecordingHost::setVisible(bool visible) {
    real_->setVisible(visible);
    last_.setVisible(visible);
}

uint64_t RecordingHost::refreshIntervalUs() {
    if (!refreshKnown_) {
        refreshKnown_ = true;
        // The clamped value is both used and written, so a real answer of 0 becomes 1 in the run
        // and in its replay.
        const uint64_t us = std::clamp<uint64_t>(real_->refreshIntervalUs(), 1, 10'000'000);
        clock_.setRefreshIntervalUs(us);
        write("refresh " + std::to_string(us) + "\n");
    }
    return clock_.refreshIntervalUs();
}

bool RecordingHost::displayAvailable() {
    if (!displayKnown_) {
        displayKnown_ = true;
        display_ = real_->displayAvailable();
        write(std::string("display ") + (display_ ? "1" : "0") + "\n");
    }
    return display_;
}

bool RecordingHost::desktopSize(int& width, int& height) {
    int w = 0, h = 0;
    const bool told = real_->desktopSize(w, h) && w > 0 && h > 0 && w <= 65535 && h <= 65535;
    if (!desktopKnown_) {
        desktopKnown_ = true;
        // The first answer settles whether there is a desktop: without a size, 0 0 is written and
        // later calls return false even if the real host finds one.
        noDesktop_ = !told;
        desktopWidth_ = told ? w : 0;
        desktopHeight_ = told ? h : 0;
        clock_.setDesktopSize(desktopWidth_, desktopHeight_);
        write("desktop " + std::to_string(desktopWidth_) + " " + std::to_string(desktopHeight_) + "\n");
    } else if (told && !noDesktop_ && (w != desktopWidth_ || h != desktopHeight_)) {
        // Like input: the program sees the new size from the next moment on.
        desktopWidth_ = w;
        // Remembering the new size keeps the next call from writing the same change again.
        desktopHeight_ = h;
        clock_.resizeDesktop(w, h, clock_.nowUs() + 1);
        write(recordingResizeLine(clock_.nowUs() + 1, w, h));
    }
    if (noDesktop_) return false;
    return clock_.desktopSize(width, height);
}

std::vector<Host::Monitor> RecordingHost::monitors() {
    if (!monitorsKnown_) {
        monitorsKnown_ = true;
        std::vector<Monitor> all = real_->monitors();
        all.erase(std::remove_if(all.begin(), all.end(),
                                 [](const Monitor& m) {
                                     return m.width < 1 || m.height < 1 || m.width > 65535 || m.height > 65535 ||
                                            m.x < -(1 << 20) || m.x > (1 << 20) || m.y < -(1 << 20) || m.y > (1 << 20);
                                 }),
                  all.end());
        if (all.size() > 64) all.resize(64);
        for (const Monitor& m : all)
            write("monitor " + std::to_string(m.x) + " " + std::to_string(m.y) + " " + std::to_string(m.width) + " " +
                  std::to_string(m.height) + "\n");
        clock_.setMonitors(std::move(all));
    }
    return clock_.monitors();
}

bool RecordingHost::adoptWindow(uint64_t windowId) {
    const bool adopted = real_->adoptWindow(windowId);
    // A program adopts one window; a second answer would not replay.
    if (!adoptKnown_) write(std::string("adopt ") + (adopted ? "1" : "0") + "\n");
    adoptKnown_ = true;
    return adopted;
}

int64_t RecordingHost::wallClockSeconds() {
    if (!wallKnown_) {
        wallKnown_ = true;
        // Works back to the calendar at virtual zero: asked 5,000,000 microseconds into the run at
        // wall second 1000, it stores 995.
        const int64_t start = std::clamp<int64_t>(real_->wallClockSeconds(), 0, int64_t{1} << 40) -
                              static_cast<int64_t>(clock_.nowUs() / 1000000);
        clock_.setWallClockStart(std::max<int64_t>(start, 0));
        write("wall " + std::to_string(std::max<int64_t>(start, 0)) + "\n");
    }
    return clock_.wallClockSeconds();
}

}  // namespace host
