/*
 * Keeps typed text in one fixed libsodium allocation; if that cannot be had, capacity stays zero
 * and the object just remains empty.
 */
#include "platform/win/SecretText.h"

#include <sodium.h>

namespace win {

bool sodiumReady() {
    // sodium_init answers 1 when the library was already set up, so only a negative result is a
    // failure.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

SecretText::SecretText(size_t capacity) {
    if (capacity == 0 || !sodiumReady()) return;
    data_ = static_cast<char*>(sodium_malloc(capacity));
    if (data_ != nullptr) capacity_ = capacity;
}

SecretText::~SecretText() {
    // sodium_free wipes before it gives the pages back.
    if (data_ != nullptr) sodium_free(data_);
}

bool SecretText::push(char c) {
    if (size_ >= capacity_) return false;
    data_[size_++] = c;
    return true;
}

void SecretText::pop() {
    if (size_ == 0) return;
    data_[--size_] = '\0';
}

void SecretText::clear() {
    if (data_ != nullptr) sodium_memzero(data_, capacity_);
    size_ = 0;
}

bool SecretText::assign(std::string_view text) {
    // The wipe comes before the copy, so `text` must not view this object's own buffer.
    clear();
    if (text.size() > capacity_) return false;
    for (char c : text) data_[size_++] = c;
    return true;
}

bool SecretText::equals(const SecretText& other) const {
    if (size_ != other.size_) return false;
    // Two empty texts match without reading data_, which may be null.
    return size_ == 0 || sodium_memcmp(data_, other.data_, size_) == 0;
}

}  // namespace win
