#pragma once
// The standard about box: the program's title picture, name, version, the
// maker, the credits, the maker's logo (which shows the revision while it
// is pressed) and the legal lines; and two scrolling text pages, the
// maker's information and the warranty, which can be printed.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "toolkit/core/Dialog.h"

namespace toolkit {

class Button;
class ScrollBar;
class TextScroller;
class TextView;

enum : uint16_t {
    cmAboutPage = 91,
    cmPrintText = 92,
    cmWarrantyPage = 94,
    cmMakerPage = 95,
};

// A picture for the box: borrowed runs, their count and the picture's size.
struct AboutPicture {
    const uint8_t* runs = nullptr;
    uint16_t runCount = 0;
    int width = 0;
    int height = 0;
};

class AboutBox : public Dialog {
public:
    // The two long texts are borrowed.
    AboutBox(std::string_view programName, std::string_view authorCredit, std::string_view artworkCredit,
             std::span<const std::string> makerText, std::span<const std::string> warrantyText,
             std::string_view version, std::string_view revision, const AboutPicture& title, const AboutPicture& logo);
    ~AboutBox() override;

    void handleEvent(Event& event) override;
    virtual void print();
    virtual void makeTextPage(std::span<const std::string> text);

    TextView* infoLine = nullptr;
    Button* printButton = nullptr;
    Button* aboutButton = nullptr;
    Button* makerButton = nullptr;
    Button* warrantyButton = nullptr;
    Button* continueButton = nullptr;
    std::span<const std::string> makerText;
    std::span<const std::string> warrantyText;
    TextScroller* textScroller = nullptr;
    ScrollBar* textBar = nullptr;

private:
    void showCredits();
    void showText(uint16_t page);
    // Whether the text page is among the box's children.
    bool textPageInserted_ = false;
};

}  // namespace toolkit
