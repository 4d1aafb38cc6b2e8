/*
 * Keeps a bounded queue of text lines and paints it as a panel of lines_ + 1 rows, with the status
 * text in row 0. A new line pushes out the oldest ones beyond the limit and repaints every row,
 * while a changed status repaints row 0 alone.
 */
#include "examples/platformdemo/EventLog.h"

#include "platform/video/Graphics.h"

namespace demo {

namespace gfx = platform::gfx;

EventLog::EventLog(int x, int y, int width, int lines, int fontHeight, int ink, int paper)
    : x_(x), y_(y), width_(width), lines_(lines), fontHeight_(fontHeight), ink_(ink), paper_(paper) {}

void EventLog::add(const std::string& line) {
    entries_.push_back(line);
    while (static_cast<int>(entries_.size()) > lines_) entries_.pop_front();
    draw();
}

void EventLog::setStatus(const std::string& status) {
    if (status == status_) return;
    status_ = status;
    drawLine(0, status_);
}

void EventLog::drawLine(int row, const std::string& text) const {
    const int top = y_ + row * fontHeight_;
    gfx::setColour(paper_);
    gfx::fillRect(x_, top, x_ + width_ - 1, top + fontHeight_ - 1);
    gfx::setFont(fontHeight_);
    gfx::setColour(ink_);
    gfx::setJustify(-1, 1);
    gfx::moveTo(x_ + 2, top);
    // Allows 8 pixels a character and 2 pixels of margin on each side: a width of 320 fits (320 -
    // 4) / 8 = 39 characters, and the rest is cut.
    const size_t fits = static_cast<size_t>((width_ - 4) / 8);
    gfx::text(std::string_view(text).substr(0, fits));
}

void EventLog::draw() const {
    drawLine(0, status_);
    // add() keeps no more entries than there are lines.
    for (int i = 0; i < lines_; ++i) {
        const size_t at = static_cast<size_t>(i);
        drawLine(i + 1, at < entries_.size() ? entries_[at] : std::string());
    }
}

}  // namespace demo
