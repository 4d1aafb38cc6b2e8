#pragma once
// Views for the toolkit tests: they record what reaches them, in order.

#include <string>
#include <vector>

#include "toolkit/core/Group.h"

namespace toolkit::test {

struct Delivery {
    std::string view;
    uint16_t phase;  // the owner's phase when the event arrived
    uint16_t kind;
    uint16_t code;
    bool operator==(const Delivery&) const = default;
};

class Log {
public:
    std::vector<Delivery> deliveries;
    std::vector<std::string> drawn;
    int destroyed = 0;
};

// Records every event it is given and consumes the ones it is told to.
class RecordingView : public View {
public:
    RecordingView(Log& log, std::string label, const Rect& bounds = Rect(0, 0, 50, 50), uint16_t opts = 0)
        : View(bounds, 1), log_(log), label_(std::move(label)) {
        options = opts;
        eventMask |= evKeyboard;
    }
    ~RecordingView() override { ++log_.destroyed; }

    void handleEvent(Event& event) override {
        View::handleEvent(event);
        if (event.kind == evNothing) return;
        log_.deliveries.push_back({label_, owner != nullptr ? owner->phase : uint16_t(0xFFFF), event.kind, event.code});
        if (consumeKind & event.kind) clearEvent(event);
    }
    void drawView() override {
        if (state & stVisible) log_.drawn.push_back(label_);
    }

    uint16_t consumeKind = 0;

private:
    Log& log_;
    std::string label_;
};

}  // namespace toolkit::test
