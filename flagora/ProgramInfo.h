#pragma once
// What flagora prints without opening anything: its usage and its version.
// The old module had no such switches (Windows never asked); a Linux user
// and a packager do.

#include <optional>
#include <string>
#include <vector>

namespace flagora {

std::string usageText();
std::string versionText();

// The text to print for "--help", "-h", "/?" or "--version" (the first met),
// or nothing when the arguments ask the saver to run or configure.
std::optional<std::string> printingSwitchText(const std::vector<std::string>& args);

}  // namespace flagora
