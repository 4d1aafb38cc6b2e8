// gallery: the toolkit's windows, dialogs and controls in a real window.

#include <cstdio>

#include "examples/gallery/Gallery.h"
#include "platform/Machine.h"
#include "platform/host/sdl/SdlHost.h"
#include "platform/host/sdl/WindowImage.h"
#include "platform/video/Graphics.h"

// Sets up the SDL host and the machine before anything else, since runGallery needs the machine to
// exist. If mode 18 is not available, it prints a message and returns 1.
int main() {
    host::WindowSetup setup;
    setup.title = "Toolkit gallery";
    setup.windowImage = host::sdl::makeX11WindowImage;
    platform::Machine machine(host::makeSdlHost(setup));
    if (!platform::gfx::testMode(18)) {
        std::fprintf(stderr, "gallery: no display to open a window on\n");
        return 1;
    }
    return gallery::runGallery();
}
