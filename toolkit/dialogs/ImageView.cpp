/*
 * Composes a bevelled picture on a hidden page and copies it to the screen in one step, and lets a
 * logo show and hide a text in another view. reveal and conceal keep `shown` in step with that
 * text; the hot key toggles it, while the mouse shows it only as long as the button is held over
 * the logo.
 */
#include "toolkit/dialogs/ImageView.h"

#include "platform/video/Graphics.h"
#include "toolkit/controls/TextView.h"
#include "toolkit/core/Drawing.h"
#include "toolkit/core/Group.h"
#include "toolkit/core/Pointer.h"
#include "toolkit/core/RunImage.h"

namespace gfx = platform::gfx;

namespace toolkit {

ImageView::ImageView(const Rect& bounds, uint16_t background, uint16_t light, uint16_t dark, const uint8_t* imageRuns,
                     uint16_t count, int style, int thickness)
    : View(bounds, background),
      runs(imageRuns),
      runCount(count),
      bevelLight(light),
      bevelDark(dark),
      bevelStyle(static_cast<int16_t>(style)),
      bevelThickness(static_cast<int16_t>(thickness)) {}

ImageView::~ImageView() = default;

void ImageView::draw() {
    hidePointer();
    const int savedColour = gfx::getColour();
    const Point at = owner != nullptr ? owner->makeGlobal(origin) : origin;
    // Composed on the hidden page at the same place within a byte, so the
    // copy to the screen moves whole bytes.
    const int x = ((at.x % 8) + 8) % 8;
    const int t = bevelThickness;
    gfx::setPage(1);
    gfx::resetClip();
    gfx::setColour(colour);
    gfx::fillRect(x, 0, x + extent.x, extent.y);
    if (bevelStyle != 0) drawBevel(bevelLight, bevelDark, bevelStyle, x, 0, x + extent.x, extent.y, t);
    // Run data longer than the view says stays inside the bevel.
    gfx::setClip(x + t, t, x + extent.x - t, extent.y - t);
    // extent is one less than the view's width, hence the + 1: an extent of 99 and a thickness of
    // 2 give a picture 96 wide.
    if (runs != nullptr) drawRuns(runs, runCount, extent.x + 1 - 2 * t, x + t, extent.y - t);
    gfx::resetClip();
    // The clip used for composing was in hidden page coordinates; the view's own must be in place
    // before the copy.
    setClip();
    copyRect(*this, x, 0, x + extent.x, extent.y, at.x, at.y, 1, 0);
    gfx::setPage(0);
    gfx::setColour(savedColour);
    showPointer();
}

LogoView::LogoView(const Rect& bounds, uint16_t background, uint16_t light, uint16_t dark, const uint8_t* imageRuns,
                   uint16_t count, TextView* targetView, std::string_view hiddenText, uint16_t key, int style,
                   int thickness)
    : ImageView(bounds, background, light, dark, imageRuns, count, style, thickness),
      target(targetView),
      hotKey(key),
      text(hiddenText) {
    setName("LogoView");
    options |= opPreProcess;
    eventMask |= evKeyboard;
}

LogoView::~LogoView() = default;

void LogoView::reveal() {
    // The mouse loop calls this for every event over the logo, so the test avoids redrawing the
    // target each time.
    if (shown) return;
    if (target != nullptr) {
        target->setText(text);
        target->drawView();
    }
    shown = true;
}

void LogoView::conceal() {
    if (!shown) return;
    if (target != nullptr) {
        target->setText("");
        target->drawView();
    }
    shown = false;
}

void LogoView::handleEvent(Event& event) {
    View::handleEvent(event);
    if (event.kind == evKeyboard) {
        if (event.code != hotKey) return;
        if (shown)
            conceal();
        else
            reveal();
        clearEvent(event);
    } else if (event.kind == evMouse) {
        if (!(event.code & msLeftPressed) || !containsPoint(event.where)) return;
        reveal();
        Event fetched;
        for (;;) {
            getEventOfKind(fetched, evMouse);
            if (containsPoint(fetched.where))
                reveal();
            else
                conceal();
            if (fetched.kind == evMouse && (fetched.code & msLeftReleased)) break;
            // A release the full queue dropped: the button is up all the same.
            if (fetched.kind == evNothing && !(fetched.infoWord() & mbLeft)) break;
        }
        // The text ends hidden after a mouse press, even if the hot key had revealed it before.
        conceal();
        clearEvent(event);
    }
}

}  // namespace toolkit
