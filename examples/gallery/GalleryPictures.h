#pragma once
// The about box's pictures for the gallery, drawn here in code: a small
// landscape with a window in it for the title, and four tiles in a ring
// for the logo.

#include "toolkit/core/RunImage.h"

namespace gallery {

toolkit::RunImage titlePicture();  // 200 x 60
toolkit::RunImage logoPicture();   // 100 x 100

}  // namespace gallery
