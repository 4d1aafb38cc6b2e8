/*
 * Keeps the password as one libsodium hash string in the profile and answers questions about it.
 * Nothing is cached: each query reads the profile again, so an edited file counts at once. The
 * state query and the verification share one format check, so a damaged entry counts as a set
 * password that no input matches.
 */
#include "platform/win/PasswordStore.h"

#include <sodium.h>

#include <string>

#include "platform/win/Profile.h"
#include "platform/win/ScreenSaver.h"
#include "platform/win/SecretText.h"

namespace win::scrnsave {

namespace {

std::string storedHash() {
    const SaverTexts& t = saverTexts();
    return getPrivateProfileString(t.passwordSection, t.passwordKey, "", t.iniFile);
}

// The string and its terminating NUL must fit in crypto_pwhash_STRBYTES, hence the strict size
// test. A result of 1 means only that the hash was made with other limits; it can still be
// verified.
bool checkable(const std::string& hash) {
    // needs_rehash parses the whole string and answers -1 for one that is
    // no hash of this kind at all.
    return sodiumReady() && hash.size() < crypto_pwhash_STRBYTES && hash.starts_with(crypto_pwhash_STRPREFIX) &&
           crypto_pwhash_str_needs_rehash(hash.c_str(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                          crypto_pwhash_MEMLIMIT_INTERACTIVE) >= 0;
}

}  // namespace

StoredPassword storedPassword() {
    const std::string hash = storedHash();
    if (hash.empty()) return StoredPassword::none;
    return checkable(hash) ? StoredPassword::valid : StoredPassword::damaged;
}

bool hasPassword() { return storedPassword() != StoredPassword::none; }

bool verifyPassword(std::string_view password) {
    const std::string hash = storedHash();
    if (hash.empty()) return password.empty();
    if (!checkable(hash)) return false;
    return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

bool storePassword(std::string_view password) {
    const SaverTexts& t = saverTexts();
    // An empty value reads back as no password, and clearing it needs no libsodium.
    if (password.empty()) return writePrivateProfileString(t.passwordSection, t.passwordKey, "", t.iniFile);
    if (!sodiumReady()) return false;
    char hash[crypto_pwhash_STRBYTES] = {};
    // The resulting string carries its own salt and limits, so verifying needs nothing else
    // stored.
    if (crypto_pwhash_str(hash, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return false;
    return writePrivateProfileString(t.passwordSection, t.passwordKey, hash, t.iniFile);
}

}  // namespace win::scrnsave
