#pragma once
// Switches: each exchanges two equally sized rectangles of cells, marked
// in the `link` layer with the switch id plus 100.

namespace trek {

// Fills levelMap.regions from the link layer (ids 1..MaxSwitchId).
void computeRegions();

// The exchange for the switch id in link[cell], redrawing the first
// rectangle when it lies near the view. A second call restores both.
void applySwitch(int cell);

}  // namespace trek
