#pragma once
// What the demo reports of the keyboard and the mouse: each key word as
// it is read, and the changes of the held keys, the pointer and the
// buttons, found by polling the platform the way the old programs did.

#include <cstdint>
#include <string>

#include "examples/platformdemo/EventLog.h"

namespace demo {

// "key 1E61 'a' shift 00": the BIOS key word, its character and the flags.
std::string describeKey(uint16_t word, uint8_t shiftFlags);

class InputWatch {
public:
    // `narrow`: a 40-column screen, where the status line is abbreviated.
    InputWatch(EventLog& log, bool narrow) : log_(log), narrow_(narrow) {}

    void keyRead(uint16_t word);
    // Looks at the held keys and the mouse and logs what changed.
    void poll();

private:
    EventLog& log_;
    bool narrow_;
};

}  // namespace demo
