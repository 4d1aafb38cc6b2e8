#pragma once
// The screen saver's password, kept in the profile as a salted slow hash
// (libsodium's password hashing, Argon2id), never in the clear. Where it is
// kept (file, section, key) comes from the saver's texts.

#include <string>

namespace win::scrnsave {

// Whether a password is set (a hash is stored).
bool hasPassword();
// True when `password` is the one stored; with none stored, only the empty
// password is.
bool verifyPassword(const std::string& password);
// Stores the hash of `password`; the empty password removes protection's
// secret (an empty value). False when hashing or writing the profile fails.
bool storePassword(const std::string& password);

}  // namespace win::scrnsave
