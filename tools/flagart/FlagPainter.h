#pragma once
// Paints a flag on a pole, waving, into an indexed bitmap with its mask.

#include "platform/win/Bitmap.h"

namespace flagart {

// One picture into `colour` (flag on black) and `mask` (white where the
// background shows, black under the flag and pole), both cell x cell, at
// (ox, oy). `phase` 0..3 is the picture's place in the wave; `scale` 1 for
// the 64-pixel pictures, 0.5 for the icon.
void paintFlag(win::Bitmap& colour, int colourX, win::Bitmap& mask, int maskX, int oy, int phase, double scale);

}  // namespace flagart
