#include "platform/win/PasswordStore.h"

#include <sodium.h>

#include "platform/win/Profile.h"
#include "platform/win/ScreenSaver.h"

namespace win::scrnsave {

namespace {

bool sodiumReady() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

std::string storedHash() {
    const SaverTexts& t = saverTexts();
    return getPrivateProfileString(t.passwordSection, t.passwordKey, "", t.iniFile);
}

}  // namespace

bool hasPassword() { return !storedHash().empty(); }

bool verifyPassword(const std::string& password) {
    const std::string hash = storedHash();
    if (hash.empty()) return password.empty();
    if (!sodiumReady() || hash.size() >= crypto_pwhash_STRBYTES) return false;
    return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

bool storePassword(const std::string& password) {
    const SaverTexts& t = saverTexts();
    if (password.empty()) return writePrivateProfileString(t.passwordSection, t.passwordKey, "", t.iniFile);
    if (!sodiumReady()) return false;
    char hash[crypto_pwhash_STRBYTES] = {};
    if (crypto_pwhash_str(hash, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return false;
    return writePrivateProfileString(t.passwordSection, t.passwordKey, hash, t.iniFile);
}

}  // namespace win::scrnsave
