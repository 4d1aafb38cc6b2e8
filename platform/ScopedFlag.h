#pragma once
// Sets a flag for the life of a scope and clears it however the scope is
// left: a program may end through exitProgram from inside a timer routine or
// the mouse handler, and the guards around those calls must not stay set.

namespace platform {

class ScopedFlag {
public:
    explicit ScopedFlag(bool& flag) : flag_(flag) { flag_ = true; }
    ~ScopedFlag() { flag_ = false; }
    ScopedFlag(const ScopedFlag&) = delete;
    ScopedFlag& operator=(const ScopedFlag&) = delete;

private:
    bool& flag_;
};

}  // namespace platform
