#pragma once
// The text viewer: 15 lines of a longer text with a scroll bar whose thumb
// stands for the first visible line, and printing of the text's print
// version.

#include <string_view>

#include "trekveld/Texts.h"

namespace trek {

constexpr int ViewerLines = 15;
constexpr int TrackTop = 56;
constexpr int ThumbTravel = 64;  // thumb tops run 56..120
constexpr int ThumbSize = 20;

// Thumb top for first line `first` of `count` lines, rounded to the nearest pixel.
int thumbTop(int first, int count);
// First line for a thumb dropped with its top at `top`; never 0 unless it
// is at the very top.
int lineForThumb(int top, int count);
// PgDn: at most 14 lines on, while a line follows the last visible one.
int pageDown(int first, int count);
int pageUp(int first);

void showTextViewer(std::string_view title, TextLines screenText, TextLines printText);

}  // namespace trek
