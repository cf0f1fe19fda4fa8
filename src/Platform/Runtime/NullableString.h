#pragma once

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

namespace Platform {

// Text that may be null, as the backend's records carry it: null and "" are different values, a new member
// is null unless given a default, and null travels as JSON null. Read as a string, null reads as "", so
// code that only looks at the text need not tell the two apart.
class NullableString {
public:
    // Boxed into an untyped value (an event's argument) it travels as its text, "" for null, so a
    // listener reading a string gets it.
    using BoxesAsText = void;

    NullableString() = default;
    NullableString(std::nullptr_t) {}
    NullableString(std::string text) : _text(std::move(text)) {}
    NullableString(std::string_view text) : _text(std::string(text)) {}
    // A null pointer is null text, as a null string reference is.
    NullableString(const char* text) {
        if (text) {
            _text = std::string(text);
        }
    }
    NullableString(std::optional<std::string> text) : _text(std::move(text)) {}

    bool IsNull() const noexcept { return !_text.has_value(); }
    bool HasValue() const noexcept { return _text.has_value(); }
    // The text, "" when null.
    const std::string& Value() const noexcept { return _text ? *_text : Empty(); }
    operator const std::string&() const noexcept { return Value(); }
    operator std::string_view() const noexcept { return Value(); }
    const std::optional<std::string>& AsOptional() const noexcept { return _text; }

    // Null or "", as the managed runtime's IsNullOrEmpty.
    bool empty() const noexcept { return !_text || _text->empty(); }
    size_t size() const noexcept { return _text ? _text->size() : 0; }
    const char* c_str() const noexcept { return Value().c_str(); }
    // Reading as text, null as "", for code that only looks at the text.
    size_t length() const noexcept { return size(); }
    const char* data() const noexcept { return Value().data(); }
    std::string::const_iterator begin() const noexcept { return Value().begin(); }
    std::string::const_iterator end() const noexcept { return Value().end(); }
    template <class... Args>
    size_t find(Args&&... args) const {
        return Value().find(std::forward<Args>(args)...);
    }
    template <class... Args>
    size_t rfind(Args&&... args) const {
        return Value().rfind(std::forward<Args>(args)...);
    }
    std::string substr(size_t position = 0, size_t count = std::string::npos) const {
        return Value().substr(position, count);
    }

    friend bool operator==(const NullableString& a, const NullableString& b) { return a._text == b._text; }
    // Null equals no text, "" included.
    friend bool operator==(const NullableString& a, std::string_view b) { return a._text && *a._text == b; }
    friend bool operator==(const NullableString& a, const std::string& b) { return a._text && *a._text == b; }
    friend bool operator==(const NullableString& a, const char* b) {
        return b ? a._text && *a._text == b : !a._text;
    }
    friend bool operator<(const NullableString& a, const NullableString& b) { return a._text < b._text; }
    friend std::string operator+(const NullableString& a, std::string_view b) {
        return a.Value() + std::string(b);
    }
    friend std::string operator+(std::string_view a, const NullableString& b) {
        return std::string(a) + b.Value();
    }
    friend std::ostream& operator<<(std::ostream& out, const NullableString& text) {
        return out << (text._text ? *text._text : std::string("(null)"));
    }

private:
    static const std::string& Empty() noexcept {
        static const std::string empty;
        return empty;
    }

    std::optional<std::string> _text;
};

} // namespace Platform
