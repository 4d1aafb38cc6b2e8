#pragma once
// 8.3 names: which host names DOS can show as they are, the short aliases
// of those it cannot, and DOS wildcard matching. Pure text work; nothing
// here touches the host.

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace platform::dosnames {

// ASCII upper case; DOS upper-cased names and paths this way.
std::string upperCase(std::string_view text);

// A character DOS accepts in a file name (after upper-casing).
bool isNameChar(unsigned char c);

// The host name as DOS shows it when it already is a legal 8.3 name
// (letters are upper-cased); empty when it does not fit.
std::string shortForm(std::string_view hostName);

// The alias a host name that is no 8.3 name shows under, "LONG~K3F.TXT":
// the start of its base, '~', a hash of the whole host name, and its
// extension. It depends on the name alone, so siblings coming and going
// do not change it; only a sibling that holds it already moves a name to
// another alias.
std::string preferredAlias(std::string_view hostName);

// DOS names for one directory listing, parallel to `hostNames`, which must
// be sorted (byte order). Names that fit 8.3 keep their upper-cased form;
// when several upper-case to the same name the first one keeps it. Every
// other name gets its preferred alias unless a name that fits shows under
// it or a name earlier in the listing prefers it too; then it tries other
// hashes until one is free. No two names of the listing share a name.
std::vector<std::string> shortNames(const std::vector<std::string>& hostNames);

// A pattern in the form DOS compared it: 8 name and 3 extension positions,
// '?' matching any character (including the padding of a shorter name);
// '*' fills the rest of its part with '?'.
using FcbName = std::array<char, 11>;
FcbName fcbPattern(std::string_view pattern);
// A name split the same way, padded with spaces. "." and ".." stay whole.
FcbName fcbName(std::string_view dosName);
bool matches(const FcbName& pattern, const FcbName& name);
bool matches(std::string_view pattern, std::string_view dosName);

// The name DOS gave a file a program created under `name`: upper case,
// cut to 8.3; empty when DOS would refuse a character of it.
std::string creatableName(std::string_view name);

bool hasWildcards(std::string_view text);

// The reserved device name NUL, with or without an extension.
bool isNulDevice(std::string_view component);
// The printer device names PRN and LPT1, with or without an extension.
bool isPrinterDevice(std::string_view component);

}  // namespace platform::dosnames
