#pragma once

#include <compare>
#include <cstddef>
#include <string>
#include <string_view>

namespace Platform {

// A dotted version number of 2 to 4 non-negative parts; Build and Revision are -1 when absent, which
// orders them before 0 (1.2 < 1.2.0).
class Version {
public:
    // 0.0
    Version() = default;
    // ArgumentOutOfRangeException for a negative part.
    Version(int major, int minor);
    Version(int major, int minor, int build);
    Version(int major, int minor, int build, int revision);
    // Parse's rules.
    explicit Version(std::string_view text);

    int Major() const noexcept { return _major; }
    int Minor() const noexcept { return _minor; }
    int Build() const noexcept { return _build; }
    int Revision() const noexcept { return _revision; }
    short MajorRevision() const noexcept { return static_cast<short>(_revision >> 16); }
    short MinorRevision() const noexcept { return static_cast<short>(_revision & 0xFFFF); }

    // "1.2", "1.2.3" or "1.2.3.4", each part an invariant integer (whitespace around it allowed).
    // ArgumentException for the wrong number of parts, ArgumentOutOfRangeException for a negative one,
    // FormatException for one that is not a number, OverflowException for one past int.
    static Version Parse(std::string_view text);
    static bool TryParse(std::string_view text, Version& result);

    int CompareTo(const Version& other) const noexcept;
    friend bool operator==(const Version& a, const Version& b) noexcept { return a.CompareTo(b) == 0; }
    friend std::strong_ordering operator<=>(const Version& a, const Version& b) noexcept {
        return a.CompareTo(b) <=> 0;
    }

    // The parts present.
    std::string ToString() const;
    // The first fieldCount parts (0 to 4); ArgumentException when more are asked for than are present.
    std::string ToString(int fieldCount) const;

    std::size_t GetHashCode() const noexcept;

private:
    int _major = 0;
    int _minor = 0;
    int _build = -1;
    int _revision = -1;
};

} // namespace Platform

template <>
struct std::hash<Platform::Version> {
    std::size_t operator()(const Platform::Version& v) const noexcept { return v.GetHashCode(); }
};
