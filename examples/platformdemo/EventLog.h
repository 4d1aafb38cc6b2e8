#pragma once
// The demo's scrolling record of what it received: the newest lines at
// the bottom of a panel, redrawn whole when a line arrives.

#include <deque>
#include <string>

namespace demo {

class EventLog {
public:
    // The panel: top-left corner, width in pixels, number of lines, the font
    // the lines are set in and the colours of text and background.
    EventLog(int x, int y, int width, int lines, int fontHeight, int ink, int paper);

    void add(const std::string& line);
    // A line above the record that is rewritten rather than scrolled (the
    // held keys and the pointer position).
    void setStatus(const std::string& status);
    void draw() const;

private:
    void drawLine(int row, const std::string& text) const;

    int x_, y_, width_, lines_, fontHeight_, ink_, paper_;
    std::deque<std::string> entries_;
    std::string status_;
};

}  // namespace demo
