#pragma once
// The text-entry view: a small word-wrapping editor over a text of limited
// length shown on a limited number of lines of 8-pixel characters, with a
// blinking cursor, insert and overwrite modes and word-wise movement. An
// edit that would need more lines than the editor has is undone at once.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/core/View.h"

namespace toolkit {

// Set once a character has been typed into the editor.
enum : uint16_t { stEdited = 0x1000 };

// [0] text, [1] text after an odd number of delimiters, [2] unused, [3] cursor.
using EditorColours = std::array<uint16_t, 4>;
// The editor's four, then [4] bevel highlight and [5] bevel shadow.
using BevelEditorColours = std::array<uint16_t, 6>;

class Editor : public View {
public:
    // A carriage return in the text forces a line break. The delimiter
    // character switches the text colour and is not shown.
    Editor(const Rect& bounds, uint16_t background, const EditorColours& colours, int maxLines, int maxLength,
           char delimiter, int fontHeight, int blinkInterval);
    ~Editor() override;

    bool grabsEnter() override;
    void handleEvent(Event& event) override;
    void draw() override;
    void setState(uint16_t bits, bool on, bool redraw) override;

    virtual void drawLine(int line);
    virtual void showCursor();
    virtual void hideCursor();
    virtual void cursorFromOffset();
    virtual int charsPerLine();
    // Breaks the text into lines; false when it does not fit.
    virtual bool formatLines();

    // The caller keeps the text within the maximum length (longer ones are
    // cut). Returns whether it fits the lines.
    bool setText(std::string_view text);
    // Copies the text out; its length.
    int getText(std::string& destination) const;
    const std::string& text() const { return buffer_; }

    // Which part of the text each line shows: the breaking space or carriage
    // return belongs to neither line.
    int lineStart(int line) const { return lineStart_[static_cast<size_t>(line)]; }
    int lineLength(int line) const { return lineLength_[static_cast<size_t>(line)]; }

    int maxLength = 0;
    int maxLines = 1;
    int lastLine = 0;
    EditorColours colours{};
    char delimiter = 0;
    int16_t fontHeight = 0;
    int cursorColumn = 0;
    int cursorLine = 0;
    int cursorOffset = 0;
    bool cursorShown = false;
    bool insertMode = true;
    int blinkInterval = 9;
    uint32_t nextBlink = 0;

protected:
    int charHeight() const;
    // The cursor's shape at its place; drawing it twice removes it.
    void paintCursor();

private:
    bool handleKey(uint16_t code);
    bool typeCharacter(char ch);
    void moveToLineColumn(int line, int column);
    void markDirty(int line);
    void blink();

    std::string buffer_;
    std::vector<int> lineStart_;
    std::vector<int> lineLength_;
    std::vector<bool> dirty_;
};

// The editor in a sunken bevel: every editor of the program has this form.
class BevelEditor : public Editor {
public:
    BevelEditor(const Rect& bounds, uint16_t background, const BevelEditorColours& colours, int maxLines, int maxLength,
                int bevelThickness, char delimiter, int fontHeight, int blinkInterval);
    ~BevelEditor() override;

    void draw() override;
    void drawLine(int line) override;
    void showCursor() override;
    void hideCursor() override;

    uint16_t bevelLight = 0;
    uint16_t bevelDark = 0;
    int16_t bevelThickness = 0;
};

}  // namespace toolkit
