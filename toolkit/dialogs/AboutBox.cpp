/*
 * Builds an about box with a credits page and swaps a scrolling text page in and out of it. The
 * buttons send commands that handleEvent turns into showCredits, showText or print. Both long
 * texts share one scroller and bar, made on first use and kept when taken out. The enabled
 * commands record which page is up, so they must change together with the children.
 */
#include "toolkit/dialogs/AboutBox.h"

#include "toolkit/controls/Button.h"
#include "toolkit/controls/ScrollBar.h"
#include "toolkit/controls/TextScroller.h"
#include "toolkit/controls/TextView.h"
#include "toolkit/core/Client.h"
#include "toolkit/core/ProgramViews.h"
#include "toolkit/dialogs/ImageView.h"
#include "toolkit/dialogs/Printing.h"

namespace toolkit {

namespace {

constexpr uint16_t background = 9;
constexpr FrameColours frameColours = {15, 10, 15, 1, 0};
constexpr uint16_t bevelLight = 15;
constexpr uint16_t bevelDark = 10;
constexpr ButtonColours buttonColours = {15, 10, 0, 1, 10, 0, 2};
constexpr TextScrollerColours scrollerColours = {15, 10, 0, 1, 9};
constexpr ScrollBarColours barColours = {15, 10, 15, 10, 0, 15};
constexpr uint16_t logoHotKey = 0x2F00;  // Alt-V

// The maker's own lines.
constexpr const char* makerName = "Quarnel Publishing's";
constexpr const char* productFamily = "Family Puzzle Shelf";
constexpr const char* ownershipNotice = "Copyright (c) 1994 Quarnel Publishing. All rights reserved.";
constexpr const char* trademarkNotice = "Family Puzzle Shelf is a trademark of Quarnel Publishing.";

std::string centred(std::string_view text) { return std::string(1, centringMark) + std::string(text); }

}  // namespace

AboutBox::AboutBox(std::string_view programName, std::string_view authorCredit, std::string_view artworkCredit,
                   std::span<const std::string> maker, std::span<const std::string> warranty, std::string_view version,
                   std::string_view revision, const AboutPicture& titlePicture, const AboutPicture& logo)
    : Dialog(Rect(0, 0, 520, 350), background, "About " + std::string(programName), frameColours),
      makerText(maker),
      warrantyText(warranty) {
    setName("AboutBox");
    options |= opCentreX | opCentreY;
    const int W = titlePicture.width;
    const int H = titlePicture.height;
    insert(new ImageView(Rect(5, 5, W + 4, H + 4), background, bevelLight, bevelDark, titlePicture.runs,
                         titlePicture.runCount, 2, 2));

    // The text column takes what the picture leaves: for W = 200 it starts at 215 and is 304 wide,
    // and x0 + w0 is 519 for any W.
    const int x0 = W + 15;
    const int w0 = 504 - W;
    auto text = [&](int y, int height, std::string_view shown, uint16_t ink, int font) {
        auto* view = new TextView(Rect(x0, y, w0, height), ink, background, centred(shown), font);
        insert(view);
        return view;
    };
    text(8, 16, "Presenting", 10, 14);
    text(26, 20, programName, 0, 0);
    text(51, 10, "Version " + std::string(version), 1, 8);
    // Starts empty and must exist before the LogoView below, which is given it together with the
    // revision text.
    infoLine = new TextView(Rect(x0, 66, w0, 10), 1, background, "", 8);
    insert(infoLine);
    text(89, 16, "From", 10, 14);
    text(107, 20, makerName, 0, 0);
    text(127, 20, productFamily, 0, 0);
    text(157, 10, "Programmed by", 0, 8);
    text(172, 16, authorCredit, 1, 0);
    text(195, 10, "Artwork by", 0, 8);
    text(210, 16, artworkCredit, 1, 0);
    insert(new TextView(Rect(0, 253, 508, 10), 0, background, centred(ownershipNotice), 8));
    insert(new TextView(Rect(0, 265, 508, 10), 0, background, centred(trademarkNotice), 8));

    // The middle row of the divider and logo. For H = 150 it is 210, and the divider's 113 rows
    // run from 154 to 266, 56 on either side.
    const int m = (H + 270) / 2;
    insert(new BevelFrame(Rect(W + 9, m - 56, 6, 113), bevelLight, bevelDark, 1, 1));
    // The + 5 matches the title picture's left offset. With W = 200 and a logo 60 wide, the logo
    // view starts at 75 and is 64 wide, so both pictures have their middle at 107.
    insert(new LogoView(Rect(W / 2 - logo.width / 2 + 5, m - logo.height / 2, logo.width + 4, logo.height + 4),
                        background, bevelLight, bevelDark, logo.runs, logo.runCount, infoLine, centred(revision),
                        logoHotKey, 2, 2));

    auto button = [&](int x, std::string_view caption, uint16_t command) {
        auto* b = new Button(Rect(x, 285, 75, 25), background, caption, command, buttonColours, false, 0);
        insert(b);
        return b;
    };
    // The buttons stand 99 pixels apart and are 75 wide, which leaves gaps of 24.
    aboutButton = button(24, "~A~bout", cmAboutPage);
    makerButton = button(123, "~Q~uarnel", cmMakerPage);
    printButton = button(222, "~P~rint", cmPrintText);
    warrantyButton = button(321, "~W~arranty", cmWarrantyPage);
    continueButton = button(420, "~C~ontinue", cmOk);

    if (theApplicationView != nullptr) {
        // The box is not in the view tree yet, so the application's notices
        // would not reach its buttons: they are told directly.
        for (const uint16_t command : {cmAboutPage, cmPrintText}) {
            // The box opens on the credits, so there is no page to go back to or print. The
            // command set must change as well as the buttons, because showText asks it whether the
            // credits are up.
            theApplicationView->disableCommand(command);
            for (Button* b : {aboutButton, printButton})
                message(b, evBroadcast, cmCommandDisabled, infoNumber(command));
        }
        for (const uint16_t command : {cmMakerPage, cmWarrantyPage}) {
            theApplicationView->enableCommand(command);
            for (Button* b : {makerButton, warrantyButton})
                message(b, evBroadcast, cmCommandEnabled, infoNumber(command));
        }
    }
}

AboutBox::~AboutBox() {
    // Children have gone with the box; a text page taken out has not.
    if (!textPageInserted_) {
        // Either pointer may still be null if no text page was ever made; destroy accepts that.
        destroy(textScroller);
        destroy(textBar);
    }
}

// Only creates the page; showText inserts it. The bar comes first because the scroller's
// constructor takes it. Both are 280 high, ending above the buttons at 285.
void AboutBox::makeTextPage(std::span<const std::string> text) {
    textBar = new ScrollBar(Rect(492, 0, 14, 280), background, barColours);
    textBar->eventMask |= evKeyboard;
    textBar->options |= opPostProcess;
    textScroller = new TextScroller(Rect(0, 0, 490, 280), background, scrollerColours, text, nullptr, textBar, 3, 0);
}

void AboutBox::print() {
    // Prints the page shown last. The namespace is spelled out because the member of the same name
    // hides the free function.
    if (textScroller != nullptr) toolkit::print(*this, textScroller->lines);
}

void AboutBox::showCredits() {
    // With the visible bit off, drawView on the box paints nothing while commands and children
    // change; the client is then drawn once at the end.
    setState(stVisible, false, false);
    disableCommand(cmAboutPage);
    disableCommand(cmPrintText);
    enableCommand(cmMakerPage);
    enableCommand(cmWarrantyPage);
    if (textPageInserted_) {
        // Takes the page out without deleting it, so showText can insert it again. From here until
        // then the destructor is responsible for it.
        remove(textScroller);
        remove(textBar);
        textPageInserted_ = false;
    }
    setState(stVisible, true, false);
    client->drawView();
}

void AboutBox::showText(uint16_t page) {
    const std::span<const std::string> text = page == cmMakerPage ? makerText : warrantyText;
    setState(stVisible, false, false);
    if (textScroller == nullptr) makeTextPage(text);
    // A disabled cmAboutPage means the credits are up. This test has to come before that command
    // is enabled below.
    if (!commandEnabled(cmAboutPage) && !textPageInserted_) {
        insert(textScroller);
        insert(textBar);
        textPageInserted_ = true;
    }
    setState(stVisible, true, false);
    // Keeps the client from drawing itself through drawView until text, bar and buttons are all in
    // their new state.
    client->setState(stVisible, false, false);
    // Needed on each call, as the scroller may still hold the other text.
    textScroller->lines = text;
    // The page on show cannot be asked for again; the other text, the credits and printing can.
    disableCommand(page);
    enableCommand(page == cmMakerPage ? cmWarrantyPage : cmMakerPage);
    enableCommand(cmAboutPage);
    enableCommand(cmPrintText);
    // Back to the top before setLimits, since the new text may be shorter than the old position.
    textScroller->scrollTo(0, 0);
    textBar->value = 0;
    textScroller->setLimits();
    textScroller->show();
    textBar->show();
    for (Button* b : {aboutButton, makerButton, printButton, warrantyButton, continueButton}) b->show();
    client->setState(stVisible, true, false);
    client->drawView();
}

void AboutBox::handleEvent(Event& event) {
    // The base goes first and may use up the event. Window clears a close command before closing,
    // so in that case the check below returns without touching a member.
    Dialog::handleEvent(event);
    if (event.kind != evCommand) return;
    switch (event.code) {
        case cmAboutPage:
            showCredits();
            break;
        case cmPrintText:
            print();
            break;
        case cmMakerPage:
        case cmWarrantyPage:
            showText(event.code);
            break;
        default:
            // Leaves an unknown command uncleared for others to handle.
            return;
    }
    clearEvent(event);
}

}  // namespace toolkit
