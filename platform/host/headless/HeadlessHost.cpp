/*
 * Plays a host without window or real time. Injected input waits in a queue sorted by time; waits
 * move the virtual clock forward, and poll hands over what has come due by then. Frames and tones
 * are recorded with the clock's time, so a caller can inspect pixels, gaps and pitches afterwards.
 */
#include "platform/host/headless/HeadlessHost.h"

#include <algorithm>
#include <csignal>
#include <cstring>

#include "platform/host/PngWriter.h"

namespace host {

HeadlessHost::HeadlessHost() = default;

void HeadlessHost::inject(const HostEvent& e) {
    // Searching for the first later event puts equal times behind those already queued, so a press
    // and release injected for the same moment keep their order.
    const auto after = std::upper_bound(pending_.begin(), pending_.end(), e.timeUs,
                                        [](uint64_t t, const HostEvent& p) { return t < p.timeUs; });
    pending_.insert(after, e);
}

void HeadlessHost::poll(std::vector<HostEvent>& out) {
    ++polls_;
    if (polls_ == 1 || nowUs_ != lastPollUs_) pollsThisMoment_ = 0;
    // A program that polls in a loop without waiting would freeze the virtual clock. Once the
    // polls at one moment exceed the limit, time is pushed on by 1000 microseconds and the count
    // starts again.
    if (++pollsThisMoment_ > spinPollLimit) {
        ++spins_;
        nowUs_ += 1000;
        pollsThisMoment_ = 0;
    }
    lastPollUs_ = nowUs_;
    // Only the front is examined, so an entry takes effect after those ahead of it; when several
    // are due, the last one sets the size.
    while (!resizes_.empty() && resizes_.front().atUs <= nowUs_) {
        desktopWidth_ = resizes_.front().width;
        desktopHeight_ = resizes_.front().height;
        resizes_.erase(resizes_.begin());
    }
    for (auto it = signals_.begin(); it != signals_.end();) {
        if (it->first <= nowUs_) {
            const int signal = it->second;
            // Erased before the raise, because a handler runs inside that call and the list must
            // already be without this entry.
            it = signals_.erase(it);
            std::raise(signal);
        } else {
            ++it;
        }
    }
    // The queue is sorted, so the due events are a prefix; one timed exactly now is included.
    size_t due = 0;
    while (due < pending_.size() && pending_[due].timeUs <= nowUs_) ++due;
    out.insert(out.end(), pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(due));
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(due));
}

void HeadlessHost::raiseAt(int signal, uint64_t atUs) { signals_.emplace_back(atUs, signal); }

void HeadlessHost::waitUntil(uint64_t deadlineUs) {
    // With the clock at 500, a deadline of 900 and an event at 700, the wait ends at 700.
    if (!pending_.empty()) deadlineUs = std::min(deadlineUs, pending_.front().timeUs);
    sleepUntil(deadlineUs);
}

void HeadlessHost::sleepUntil(uint64_t deadlineUs) {
    ++waits_;
    uint64_t until = deadlineUs;
    // An overdue signal counts as due now: at clock 500, one set for 300 ends the wait at 500, and
    // the next poll raises it.
    for (const auto& [at, signal] : signals_) until = std::min(until, std::max(at, nowUs_));
    // A deadline already past leaves the clock where it is, so time does not run backwards.
    nowUs_ = std::max(nowUs_, until);
}

void HeadlessHost::present(const Frame& frame) {
    // The first frame has no predecessor and so makes no gap.
    if (presents_ > 0) longestGapUs_ = std::max(longestGapUs_, nowUs_ - lastPresentUs_);
    lastPresentUs_ = nowUs_;
    ++presents_;
    pointer_ = frame.pointer;
    if (frame.palette != nullptr) std::memcpy(palette_.data(), frame.palette, palette_.size());
    // A frame without a usable picture clears size and pixels together, so pixel then answers -1
    // and writePng refuses.
    const bool sized = frame.width > 0 && frame.height > 0 && frame.pixels != nullptr;
    width_ = sized ? frame.width : 0;
    height_ = sized ? frame.height : 0;
    if (sized) {
        pixels_.assign(frame.pixels, frame.pixels + static_cast<size_t>(width_) * static_cast<size_t>(height_));
    } else {
        pixels_.clear();
    }
}

int HeadlessHost::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return -1;
    return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

bool HeadlessHost::writePng(const std::string& path) const {
    if (pixels_.empty()) return false;
    return writeIndexedPng(path, width_, height_, pixels_.data(), palette_.data());
}

void HeadlessHost::setTone(uint32_t frequencyHz) {
    // A new pitch or silence ends the sounding tone first: started at 1000 and changed at 1500, it
    // gets length 500. Repeating the same pitch also begins a new record.
    if (!tones_.empty() && tones_.back().sounding) {
        tones_.back().lengthUs = nowUs_ - tones_.back().startUs;
        tones_.back().sounding = false;
    }
    if (frequencyHz != 0) tones_.push_back({frequencyHz, nowUs_, 0, true});
}

const std::vector<ToneRecord>& HeadlessHost::tones() {
    // Brings a tone that still sounds up to the present without ending it, so its length keeps
    // growing in later queries.
    if (!tones_.empty() && tones_.back().sounding) tones_.back().lengthUs = nowUs_ - tones_.back().startUs;
    return tones_;
}

namespace {
HostEvent keyEvent(HostEventType type, uint8_t scan, uint8_t text, uint16_t mods, uint64_t atUs, bool extended,
                   bool repeat) {
    HostEvent e;
    e.type = type;
    e.timeUs = atUs;
    e.scan = scan;
    e.text = text;
    e.mods = mods;
    e.extended = extended;
    e.repeat = repeat;
    return e;
}

HostEvent pointerEvent(HostEventType type, int button, int x, int y, uint64_t atUs) {
    HostEvent e;
    e.type = type;
    e.timeUs = atUs;
    e.button = button;
    e.x = x;
    e.y = y;
    return e;
}
}  // namespace

void HeadlessHost::keyDown(uint8_t scan, uint8_t text, uint16_t mods, uint64_t atUs, bool extended, bool repeat) {
    inject(keyEvent(HostEventType::keyDown, scan, text, mods, atUs, extended, repeat));
}

void HeadlessHost::keyUp(uint8_t scan, uint16_t mods, uint64_t atUs, bool extended) {
    inject(keyEvent(HostEventType::keyUp, scan, 0, mods, atUs, extended, false));
}

void HeadlessHost::typeKey(uint8_t scan, uint8_t text, uint16_t mods, uint64_t atUs, bool extended) {
    // Both events carry the same time; the press must be injected first to be delivered first.
    keyDown(scan, text, mods, atUs, extended);
    keyUp(scan, mods, atUs, extended);
}

void HeadlessHost::mouseMove(int x, int y, uint64_t atUs) {
    inject(pointerEvent(HostEventType::mouseMove, 0, x, y, atUs));
}

void HeadlessHost::mouseDown(int button, int x, int y, uint64_t atUs) {
    inject(pointerEvent(HostEventType::mouseDown, button, x, y, atUs));
}

void HeadlessHost::mouseUp(int button, int x, int y, uint64_t atUs) {
    inject(pointerEvent(HostEventType::mouseUp, button, x, y, atUs));
}

// Queued like other input, so it also ends a waitUntil and arrives behind events injected earlier
// for the same time.
void HeadlessHost::requestQuit(uint64_t atUs) {
    HostEvent e;
    e.type = HostEventType::quit;
    e.timeUs = atUs;
    inject(e);
}

void HeadlessHost::requestClose(uint64_t atUs) {
    HostEvent e;
    e.type = HostEventType::close;
    e.timeUs = atUs;
    inject(e);
}

void HeadlessHost::wheel(int notches, uint64_t atUs) {
    HostEvent e;
    e.type = HostEventType::wheel;
    e.y = notches;
    e.timeUs = atUs;
    inject(e);
}

}  // namespace host
