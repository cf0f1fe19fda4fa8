#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace VIDazedize::Managers {

// A bus key: its text and a hash computed once (at compile time for constants), so a trigger with a
// catalogue key looks its lists up without hashing the text again. Only borrows the text.
class EventKey {
public:
    constexpr EventKey(const char* text) : _text(text), _hash(HashOf(_text)) {}
    constexpr EventKey(std::string_view text) : _text(text), _hash(HashOf(text)) {}
    EventKey(const std::string& text) : _text(text), _hash(HashOf(_text)) {}

    constexpr std::string_view Text() const noexcept { return _text; }
    constexpr std::size_t Hash() const noexcept { return _hash; }
    constexpr operator std::string_view() const noexcept { return _text; }

    static constexpr std::size_t HashOf(std::string_view text) noexcept {
        std::uint64_t hash = 14695981039346656037ull;
        for (char c : text) {
            hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        }
        return static_cast<std::size_t>(hash);
    }

private:
    std::string_view _text;
    std::size_t _hash;
};

} // namespace VIDazedize::Managers
