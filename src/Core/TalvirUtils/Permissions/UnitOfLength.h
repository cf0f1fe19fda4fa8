#pragma once

namespace PermissionHelper {

// A distance unit, as a factor from miles. The three shared instances are the only ones.
class UnitOfLength {
public:
    static const UnitOfLength Kilometers;
    static const UnitOfLength NauticalMiles;
    static const UnitOfLength Miles;

    double ConvertFromMiles(double input) const noexcept { return input * _fromMilesFactor; }

private:
    explicit constexpr UnitOfLength(double fromMilesFactor) noexcept : _fromMilesFactor(fromMilesFactor) {}

    double _fromMilesFactor;
};

inline constexpr UnitOfLength UnitOfLength::Kilometers{1.609344};
inline constexpr UnitOfLength UnitOfLength::NauticalMiles{0.8684};
inline constexpr UnitOfLength UnitOfLength::Miles{1};

} // namespace PermissionHelper
