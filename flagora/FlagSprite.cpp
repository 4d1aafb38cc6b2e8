/*
 * Creates, moves and animates the flags of a singly linked list. create() appends through tail_,
 * and updateSprite() advances one sprite by a tick, first its picture and then its position. The
 * previous position and picture stay in the sprite because drawSprite() needs them for flags not
 * yet redrawn.
 */
#include "flagora/FlagSprite.h"

#include <new>

namespace flagora {

namespace {

int16_t narrow(int v) { return static_cast<int16_t>(v); }

// The bounce rule for one axis.
void moveAxis(int16_t& pos, int16_t& velocity, int step, int limit, const Random& random) {
    pos = narrow(pos + velocity);
    if (pos < 0) {
        // The move that crossed the edge is undone, so the sprite keeps its place on this axis for
        // one tick and then leaves at a new speed of 1 to step.
        pos = narrow(pos - velocity);
        velocity = narrow(random() % step + 1);
    }
    if (pos > limit) {
        pos = narrow(pos - velocity);
        velocity = narrow(-(random() % step + 1));
    }
}

}  // namespace

FlagList::~FlagList() { clear(); }

int FlagList::size() const {
    int n = 0;
    for (const FlagSprite* s = head(); s != nullptr; s = s->next.get()) ++n;
    return n;
}

void FlagList::clear() {
    // Unlinked one by one: a recursive release of a long list could run deep.
    while (head_) head_ = std::move(head_->next);
    tail_ = nullptr;
}

FlagSprite* FlagList::create(int step, int maxX, int maxY, const Random& random) {
    std::unique_ptr<FlagSprite> s(new (std::nothrow) FlagSprite());
    if (!s) return nullptr;
    s->x = narrow(maxX > 0 ? random() % maxX : 0);
    s->y = narrow(maxY > 0 ? random() % maxY : 0);
    s->px = s->x;
    s->py = s->y;
    // With step 11, r runs from 0 to 22 and step - r from 11 to -11. The 0 at r = 11 is replaced,
    // so no flag starts motionless on an axis.
    const int span = 2 * step + 1;
    const int r = random() % span;
    s->dx = narrow(r == step ? 1 : step - r);
    const int r2 = random() % span;
    s->dy = narrow(r2 == step ? -1 : step - r2);
    s->period = narrow(random() % 5);
    s->count = 0;
    s->frame = s->pframe = narrow(random() % pictureCount);
    FlagSprite* raw = s.get();
    if (tail_ == nullptr) {
        head_ = std::move(s);
    } else {
        tail_->next = std::move(s);
    }
    tail_ = raw;
    return raw;
}

int16_t nextFrame(int16_t frame, int16_t previous) {
    if (frame <= 0) return narrow(frame + 1);
    if (frame >= pictureCount - 1) return narrow(frame - 1);
    // Equal values, as a new sprite has, count as swinging down: picture 2 goes to 1.
    return frame > previous ? narrow(frame + 1) : narrow(frame - 1);
}

void updateSprite(FlagSprite& s, int step, int maxX, int maxY, const Random& random) {
    // count is raised before the test, so periods 0 and 1 both change the picture on every tick.
    s.count = narrow(s.count + 1);
    if (s.count >= s.period) {
        s.count = 0;
        const int16_t previous = s.pframe;
        s.pframe = s.frame;
        s.frame = nextFrame(s.frame, previous);
    }
    s.px = s.x;
    s.py = s.y;
    moveAxis(s.x, s.dx, step, maxX, random);
    moveAxis(s.y, s.dy, step, maxY, random);
}

}  // namespace flagora
