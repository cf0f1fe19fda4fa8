#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace Platform {

class Decimal;
class TimeSpan;
class DateTime;
class Guid;
class Version;

// One value of a composite format. Class-type values are held by address: a FormatArg lives only as
// long as the call it is built for.
class FormatArg {
public:
    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>) FormatArg(T value)
    noexcept : _bytes(sizeof(T)) {
        if constexpr (std::is_signed_v<T>) {
            _kind = Kind::Signed;
            _signed = value;
        } else {
            _kind = Kind::Unsigned;
            _unsigned = value;
        }
    }
    FormatArg(bool value) noexcept : _kind(Kind::Bool), _unsigned(value ? 1 : 0) {}
    FormatArg(char value) noexcept : _kind(Kind::Char), _unsigned(static_cast<unsigned char>(value)) {}
    FormatArg(double value) noexcept : _kind(Kind::Double), _double(value) {}
    FormatArg(float value) noexcept : _kind(Kind::Float), _float(value) {}
    FormatArg(const Decimal& value) noexcept : _kind(Kind::Decimal), _pointer(&value) {}
    FormatArg(const TimeSpan& value) noexcept : _kind(Kind::TimeSpan), _pointer(&value) {}
    FormatArg(const DateTime& value) noexcept : _kind(Kind::DateTime), _pointer(&value) {}
    FormatArg(const Guid& value) noexcept : _kind(Kind::Guid), _pointer(&value) {}
    FormatArg(const Version& value) noexcept : _kind(Kind::Version), _pointer(&value) {}
    FormatArg(std::string_view value) noexcept : _kind(Kind::String), _text(value) {}
    FormatArg(const std::string& value) noexcept : _kind(Kind::String), _text(value) {}
    FormatArg(const char* value) noexcept : _kind(Kind::String), _text(value ? value : "") {}

    // The value's text for an item's format string (empty: the default text). Strings ignore it.
    std::string Format(std::string_view format) const;

private:
    enum class Kind {
        Signed,
        Unsigned,
        Bool,
        Char,
        Double,
        Float,
        Decimal,
        TimeSpan,
        DateTime,
        Guid,
        Version,
        String
    };
    Kind _kind;
    union {
        std::int64_t _signed;
        std::uint64_t _unsigned;
        double _double;
        float _float;
        const void* _pointer;
    };
    std::string_view _text;
    std::size_t _bytes = 0;
};

// The managed runtime's numeric format strings in the invariant culture ('.' decimal point, ','
// group separator, "NaN", "Infinity", "-Infinity", "n %" percent pattern):
//   standard: "D"/"Dn" and "X"/"Xn" (integers), "F"/"Fn", "N"/"Nn", "P"/"Pn", "E"/"En", "C"/"Cn",
//             "G"/"Gn", "R" (floating point);
//   custom:   '0', '#', '.', ',', '%', "E0"/"E+0", ';' sections, quoted text and backslash escapes.
// Floating-point values are formatted from their exact binary value; standard formats round it correctly
// (an exact tie goes to the even digit), custom formats first take 15 significant digits (7 for float) and
// then round half away from zero. Decimals and integers round half away from zero.
struct NumberFormat {
    template <std::integral T>
    requires(!std::same_as<T, bool>) static std::string Format(T value, std::string_view format = {}) {
        if constexpr (std::is_signed_v<T>) {
            return FormatSigned(static_cast<std::int64_t>(value), format, sizeof(T));
        } else {
            return FormatUnsigned(static_cast<std::uint64_t>(value), format, sizeof(T));
        }
    }
    // "G" (and ""), the default, is the shortest text that reads back to the same value.
    static std::string Format(double value, std::string_view format = {});
    static std::string Format(float value, std::string_view format = {});
    static std::string Format(const Decimal& value, std::string_view format = {});

    // What JSON writers put out: the shortest text that reads back to the same value, with ".0" added
    // when it has neither a point nor an exponent ("1.0", "0.1", "1e+20"); "NaN", "Infinity" and
    // "-Infinity" for the values JSON cannot carry.
    static std::string ToRoundTripString(double value);
    static std::string ToRoundTripString(float value);

    // The managed runtime's composite format: "{index[,alignment][:format]}" items, "{{" and "}}" for
    // braces. A malformed text or a missing argument throws FormatException.
    template <class... T>
    static std::string Composite(std::string_view format, const T&... values) {
        if constexpr (sizeof...(T) == 0) {
            return CompositeArgs(format, nullptr, 0);
        } else {
            const FormatArg args[] = {FormatArg(values)...};
            return CompositeArgs(format, args, sizeof...(T));
        }
    }
    static std::string CompositeArgs(std::string_view format, const FormatArg* args, std::size_t count);

    // bytes: the integer type's size, for the width of "X" on negative values.
    static std::string FormatSigned(std::int64_t value, std::string_view format, std::size_t bytes = 8);
    static std::string FormatUnsigned(std::uint64_t value, std::string_view format, std::size_t bytes = 8);
};

} // namespace Platform
