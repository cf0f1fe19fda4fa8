#pragma once

#include "Platform/Runtime/Guid.h"

#include <atomic>
#include <cstdint>
#include <memory>

namespace Platform {

// Where Guid::NewGuid takes its values. Tests put a SequentialGuidSource there.
class GuidSource {
public:
    virtual ~GuidSource() = default;
    virtual Guid NewGuid() = 0;

    // The process-wide source (random version 4 unless a test set another). Thread-safe.
    static std::shared_ptr<GuidSource> Current();
    // nullptr puts the random source back.
    static void SetCurrent(std::shared_ptr<GuidSource> source);
    static void Reset();
};

// Version 4 identifiers from the operating system's secure random bytes, as the managed runtime makes them.
class RandomGuidSource final : public GuidSource {
public:
    Guid NewGuid() override;
};

// 00000000-0000-0000-0000-000000000001, ...0002, ...: readable, repeatable identifiers for tests.
// Thread-safe.
class SequentialGuidSource final : public GuidSource {
public:
    explicit SequentialGuidSource(std::uint64_t first = 1) : _next(first) {}
    Guid NewGuid() override;

private:
    std::atomic<std::uint64_t> _next;
};

} // namespace Platform
