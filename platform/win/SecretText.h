#pragma once
// Text that holds a typed password: kept in memory libsodium guards
// (sodium_malloc: guard pages around it, never swapped out) and wiped when
// cleared or freed, so that no copy of a password outlives its use. It
// never grows: a fixed room set at construction, and a character beyond it
// is refused, because growing would leave the old bytes behind.

#include <cstddef>
#include <string_view>

namespace win {

// libsodium set up, once; false when it cannot be.
bool sodiumReady();

class SecretText {
public:
    static constexpr size_t defaultCapacity = 256;

    explicit SecretText(size_t capacity = defaultCapacity);
    ~SecretText();
    SecretText(const SecretText&) = delete;
    SecretText& operator=(const SecretText&) = delete;

    // False when full (or when the guarded memory could not be had).
    bool push(char c);
    void pop();
    void clear();
    // Replaces the text; false (and empty) when it does not fit.
    bool assign(std::string_view text);

    const char* data() const { return data_; }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    std::string_view view() const { return {data_ != nullptr ? data_ : "", size_}; }
    // Compares in time that does not depend on where the texts differ.
    bool equals(const SecretText& other) const;

private:
    char* data_ = nullptr;
    size_t capacity_ = 0;
    size_t size_ = 0;
};

}  // namespace win
