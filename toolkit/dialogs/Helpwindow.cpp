/*
 * Lays out a scrolling text with two buttons and prints the text on command. Positions come from
 * the client's extent, and the scroll bar is built before the scroller, which is given it. The
 * lines are only a view of the caller's strings, which must outlive the window.
 */
#include "toolkit/dialogs/Helpwindow.h"

#include "toolkit/core/Client.h"
#include "toolkit/dialogs/Printing.h"

namespace toolkit {

Helpwindow::Helpwindow(const Rect& bounds, uint16_t background, std::string_view titleText,
                       const FrameColours& frameColours, std::span<const std::string> text,
                       const ButtonColours& buttonColours, const ScrollBarColours& scrollBarColours,
                       const TextScrollerColours& textScrollerColours, int margin, int fontHeight)
    : Dialog(bounds, background, titleText, frameColours), lines(text) {
    setName("Helpwindow");
    options |= opSelectable | opCentreX | opCentreY;
    winFlags |= wfMove;
    const Point e = client->extent;

    bar = new ScrollBar(Rect(e.x - 14, 3, 14, e.y - 44), background, scrollBarColours);
    bar->eventMask |= evKeyboard;
    bar->options |= opPostProcess;
    insert(bar);
    scroller = new TextScroller(Rect(0, 3, e.x - 18, e.y - 44), background, textScrollerColours, lines, nullptr, bar,
                                margin, fontHeight);
    insert(scroller);

    // The 65-wide buttons are centred on one and two thirds of the width: for e.x = 300 they start
    // at 68 and 168.
    auto* printButton = new Button(Rect(e.x / 3 - 32, e.y - 38, 65, 32), background, "~P~rint", cmPrintHelp,
                                   buttonColours, false, fontHeight);
    printButton->helpCtx = 2;
    insert(printButton);
    auto* ok =
        new Button(Rect(2 * e.x / 3 - 32, e.y - 38, 65, 32), background, "O~K~", cmOk, buttonColours, true, fontHeight);
    ok->helpCtx = 1;
    insert(ok);
}

Helpwindow::~Helpwindow() = default;

void Helpwindow::handleEvent(Event& event) {
    Dialog::handleEvent(event);
    // Dialog goes first; the command is printed only if it is still uncleared.
    if (event.kind == evCommand && event.code == cmPrintHelp) {
        print();
        clearEvent(event);
    }
}

// The qualifier is needed: plain print would find this member instead of the free function.
void Helpwindow::print() { toolkit::print(*this, lines); }

}  // namespace toolkit
