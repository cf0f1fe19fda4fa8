/*
 * Keeps one process-wide GuidSource in a mutex-guarded slot and implements the random and the
 * sequential source. Current, SetCurrent and Reset touch the slot only under that lock, while the
 * identifiers themselves are made outside it.
 */
#include "Platform/Runtime/GuidSource.h"

#include <array>
#include <cerrno>
#include <mutex>
#include <random>
#include <sys/random.h>

namespace Platform {

namespace {

// Never destroyed, so that code running during static destruction still finds a source.
std::mutex& CurrentMutex() {
    static auto* mutex = new std::mutex();
    return *mutex;
}

std::shared_ptr<GuidSource>& CurrentSlot() {
    static auto* slot = new std::shared_ptr<GuidSource>(std::make_shared<RandomGuidSource>());
    return *slot;
}

void SecureBytes(std::uint8_t* data, std::size_t count) {
    std::size_t filled = 0;
    while (filled < count) {
        // getrandom may deliver fewer bytes than asked or be interrupted by a signal, so the loop
        // goes on from what is already filled; any other error leaves the rest to
        // std::random_device.
        ssize_t n = getrandom(data + filled, count - filled, 0);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            break;
        }
        filled += static_cast<std::size_t>(n);
    }
    if (filled < count) {
        std::random_device device;
        for (; filled < count; ++filled) {
            data[filled] = static_cast<std::uint8_t>(device());
        }
    }
}

} // namespace

std::shared_ptr<GuidSource> GuidSource::Current() {
    std::lock_guard lock(CurrentMutex());
    // Returns a copy made under the lock, so the caller's source stays alive even if SetCurrent
    // replaces it meanwhile.
    return CurrentSlot();
}

void GuidSource::SetCurrent(std::shared_ptr<GuidSource> source) {
    if (!source) {
        source = std::make_shared<RandomGuidSource>();
    }
    std::lock_guard lock(CurrentMutex());
    CurrentSlot() = std::move(source);
}

void GuidSource::Reset() {
    SetCurrent(nullptr);
}

Guid RandomGuidSource::NewGuid() {
    std::array<std::uint8_t, 16> bytes{};
    SecureBytes(bytes.data(), bytes.size());
    // Version 4 in the high nibble of the third field, variant 10xx in the first of the eight bytes.
    bytes[7] = static_cast<std::uint8_t>((bytes[7] & 0x0F) | 0x40);
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);
    return Guid(bytes);
}

Guid SequentialGuidSource::NewGuid() {
    const std::uint64_t n = _next.fetch_add(1);
    // The counter fills the last eight bytes highest first, so the texts count upwards: 256 ends
    // in 0100.
    return Guid(0, 0, 0, static_cast<std::uint8_t>(n >> 56), static_cast<std::uint8_t>(n >> 48),
                static_cast<std::uint8_t>(n >> 40), static_cast<std::uint8_t>(n >> 32),
                static_cast<std::uint8_t>(n >> 24), static_cast<std::uint8_t>(n >> 16),
                static_cast<std::uint8_t>(n >> 8), static_cast<std::uint8_t>(n));
}

} // namespace Platform
