#pragma once
// The checks the file dialog makes of typed names, and the short form of a
// long path that its path editor shows.

#include <string>

namespace toolkit {

// A name of DOS's characters: digits, letters and ! # $ & ' - . _ ~, ending
// at the first space when only spaces follow (the text is cut there). A
// full stop only with `extensions`, once, with at most three characters
// after it. An empty name passes.
bool validFileName(std::string& text, bool extensions);
// The same space rule over digits, letters and ! # $ & - . : \ _ ~, with a
// colon only as the second character.
bool validPath(std::string& text);
// A path longer than 33 characters as its drive and root, "...", and its
// last directory: "C:\...\NEW\".
std::string shortenedPath(const std::string& path);

}  // namespace toolkit
