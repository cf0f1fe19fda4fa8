/*
 * Converts date values between local time and UTC and packs them into 64 bits and back. A tick
 * count goes to OffsetAtUtc or OffsetAtLocal, depending on which clock it was read from, and the
 * offset is then added to get local time or subtracted to get UTC. ToBinary and FromBinary must
 * agree on the bit layout: local values carry the top bit and a UTC tick count, and other values
 * carry their own ticks with the kind above them.
 */
#include "Platform/Runtime/DateTime.h"

#include "Platform/Runtime/ClockSource.h"
#include "Platform/Runtime/DateTimeInternal.h"
#include "Platform/Runtime/RangeExceptions.h"

// Local time: the offsets ClockSource::Current() gives, the conversions and the binary form that
// stores local times as UTC.
namespace Platform {

namespace Detail {

TimeSpan OffsetAtUtc(std::int64_t utcTicks) {
    return ClockSource::Current()->LocalUtcOffset(DateTime(ClampTicks(utcTicks), DateTimeKind::Utc));
}

// The offset in force at a local wall-clock time: guess with the offset at that reading taken as UTC,
// then ask again at the UTC instant the guess gives.
TimeSpan OffsetAtLocal(std::int64_t localTicks) {
    auto clock = ClockSource::Current();
    TimeSpan guess = clock->LocalUtcOffset(DateTime(ClampTicks(localTicks), DateTimeKind::Utc));
    return clock->LocalUtcOffset(DateTime(ClampTicks(localTicks - guess.Ticks()), DateTimeKind::Utc));
}

} // namespace Detail

namespace {

using Detail::ClampTicks;
using Detail::kTicksPerDay;
using Detail::OffsetAtLocal;
using Detail::OffsetAtUtc;

constexpr std::int64_t kTicksCeiling = 0x4000000000000000;
constexpr std::uint64_t kLocalMask = 0x8000000000000000;
constexpr std::uint64_t kTicksMask = 0x3FFFFFFFFFFFFFFF;

} // namespace

// Any kind other than Utc is read as local time here, while ToLocalTime reads any kind other than
// Local as UTC.
DateTime DateTime::ToUniversalTime() const {
    if (Kind() == DateTimeKind::Utc) {
        return *this;
    }
    return DateTime(RawTag{}, ClampTicks(Ticks() - OffsetAtLocal(Ticks()).Ticks()), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
    if (Kind() == DateTimeKind::Local) {
        return *this;
    }
    return DateTime(RawTag{}, ClampTicks(Ticks() + OffsetAtUtc(Ticks()).Ticks()), DateTimeKind::Local);
}

std::int64_t DateTime::ToBinary() const {
    if (Kind() == DateTimeKind::Local) {
        // Not clamped, unlike ToUniversalTime, so the reader can undo the subtraction exactly.
        // Tick 0 at offset +1 h gives -36,000,000,000, which is stored as 2^62 minus that amount
        // to keep the low 62 bits usable.
        std::int64_t stored = Ticks() - OffsetAtLocal(Ticks()).Ticks();
        if (stored < 0) {
            stored += kTicksCeiling;
        }
        return static_cast<std::int64_t>(static_cast<std::uint64_t>(stored) | kLocalMask);
    }
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(Ticks()) |
                                     (static_cast<std::uint64_t>(Kind()) << 62));
}

DateTime DateTime::FromBinary(std::int64_t dateData) {
    const auto raw = static_cast<std::uint64_t>(dateData);
    const char* const kBadBinary =
        "The binary data must result in a DateTime with ticks between "
        "DateTime.MinValue.Ticks and DateTime.MaxValue.Ticks. (Parameter 'dateData')";
    if ((raw & kLocalMask) != 0) {
        auto ticks = static_cast<std::int64_t>(raw & kTicksMask);
        // The last day below 2^62 is where ToBinary puts negative UTC counts, so values there are
        // turned negative again before the offset is added.
        if (ticks > kTicksCeiling - kTicksPerDay) {
            ticks -= kTicksCeiling;
        }
        ticks += OffsetAtUtc(ticks).Ticks();
        if (ticks < 0) {
            ticks += kTicksPerDay;
        }
        if (ticks < 0 || ticks > MaxTicks) {
            throw ArgumentException(kBadBinary);
        }
        return DateTime(RawTag{}, ticks, DateTimeKind::Local);
    }
    auto ticks = static_cast<std::int64_t>(raw & kTicksMask);
    if (ticks > MaxTicks) {
        throw ArgumentException(kBadBinary);
    }
    // The top bit is clear on this path, so the shift yields 0 or 1.
    return DateTime(RawTag{}, ticks, static_cast<DateTimeKind>(raw >> 62));
}

} // namespace Platform
