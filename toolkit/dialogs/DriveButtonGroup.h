#pragma once
// The file dialog's row of drive buttons: one radio button per drive, Left
// and Right moving along the row. A pressed button's command reaches the
// whole application, and so the dialog.

#include <cstdint>

#include "toolkit/controls/ControlGroup.h"

namespace toolkit {

// Set while the group is being taken down: its items' notices then mean nothing.
enum : uint16_t { stShuttingDown = 0x8000 };

class DriveButtonGroup : public ControlGoup {
public:
    DriveButtonGroup(const Rect& bounds, uint16_t background, uint16_t bevelLight, uint16_t bevelDark,
                     uint16_t titleColour);
    ~DriveButtonGroup() override;

    void shutDown() override;
    void handleEvent(Event& event) override;
    void draw() override;
};

}  // namespace toolkit
