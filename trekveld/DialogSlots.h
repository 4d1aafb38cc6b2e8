#pragma once
// The game's own small interface: 30 dialog slots, each a list of panels,
// buttons and texts drawn on the screen in the game's palette, and the
// stack of open dialogs (the button bar at the bottom) whose top one takes
// the clicks and the hot keys. A dialog opened with saving keeps the screen
// under its first panel in page 1 at the same place until it closes.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace trek {

constexpr int SlotCount = 30;
constexpr int MaxOpenDialogs = 4;

enum DialogSlotId : int {
    slotButtonBar = 0,
    slotExit = 1,
    slotRestart = 2,
    slotAbout = 3,
    slotViewer = 4,
    slotPrinting = 5,
    slotRetry = 6,
    slotComplete = 7,
    slotLoading = 8,
};

// Palette indices of the interface.
constexpr uint8_t colFace = 18;
constexpr uint8_t colHighlight = 16;
constexpr uint8_t colShadow = 23;
constexpr uint8_t colHot = 14;
constexpr uint8_t colBlack = 0;
constexpr uint8_t colWhite = 15;
constexpr uint8_t colRetryFace = 12;
constexpr uint8_t colRetryHighlight = 15;
constexpr uint8_t colRetryShadow = 4;

struct Colours {
    uint8_t face = colFace;
    uint8_t highlight = colHighlight;
    uint8_t shadow = colShadow;
};

struct Panel {
    int x = 0, y = 0, w = 0, h = 0;
    int bevel = 2;
    Colours colours;
    bool sunken = false;
};

struct Button {
    int x = 0, y = 0, w = 0, h = 20;
    int bevel = 4;
    Colours colours;
    uint8_t hot = colHot;
    int code = 0;
    bool enabled = true;
    uint8_t hotMask = 0;  // bit i: label character i is a hot key
    std::string label;

    bool contains(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

enum TextStyle : int {
    plainText = 0,
    raisedText = 1,  // shadow at (x, y), text at (x - 1, y - 1)
    shadedText = 2,  // shadow at (x, y), text at (x - 1, y)
};

struct Text {
    int x = 0, y = 0;  // centre
    uint8_t colour = colBlack;
    uint8_t shadow = colBlack;
    int style = plainText;
    std::string s;
};

struct DialogSlot {
    std::vector<Panel> panels;
    std::vector<Button> buttons;
    std::vector<Text> texts;
};

extern std::array<DialogSlot, SlotCount> dialogSlots;

// Start-up: every slot empty, nothing open.
void createSlots();
void addPanel(int slot, const Panel& panel);
void addButton(int slot, const Button& button);
void addText(int slot, const Text& text);
void freeDialog(int slot);

void openDialog(int slot, bool saveBackground);
void closeDialog(bool restoreBackground);
// The slot on top of the stack, or -1 when none is open.
int topDialog();
int openDialogCount();

void drawPanel(const Panel& panel);
void drawButton(const Button& button, bool pressed);
void drawText(const Text& text);
void drawSlot(int slot);

// Hot mask of the first characters of a label, for "F1", "ALT" and the like.
uint8_t leadingHotMask(int count);

}  // namespace trek
