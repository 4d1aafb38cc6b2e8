#pragma once
// The screen saver's password, kept in the profile as a salted slow hash
// (libsodium's password hashing, Argon2id), never in the clear. Where it is
// kept (file, section, key) comes from the saver's texts. Passwords come in
// as views of the caller's guarded buffers (SecretText); nothing here keeps
// a copy.

#include <string_view>

namespace win::scrnsave {

enum class StoredPassword {
    none,  // no hash stored: no password set
    valid,
    damaged,  // something is stored that is no hash this library can check
};

StoredPassword storedPassword();
// Whether a password is set (something is stored, damaged or not).
bool hasPassword();
// True when `password` is the one stored; with none stored, only the empty
// password is; a damaged hash matches nothing.
bool verifyPassword(std::string_view password);
// Stores the hash of `password`; the empty password removes protection's
// secret (an empty value). False when hashing or writing the profile fails;
// the profile is then as it was.
bool storePassword(std::string_view password);

}  // namespace win::scrnsave
