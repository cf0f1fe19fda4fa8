#pragma once

#include "Platform/Json/JsonSerializer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace CrashTests {

// A record large enough that a kill often lands in the middle of writing it, with fields that check each
// other, so a record put together from two saves would show.
struct SavedCounter {
    std::int64_t Counter = 0;
    std::int64_t Check = 3;
    std::vector<std::int64_t> Payload;
    std::string Text;

    static SavedCounter For(std::int64_t counter);
    bool IsWhole() const;

    JSON_FIELDS(SavedCounter, Counter, Check, Payload, Text)
};

inline constexpr const char* SaveName = "SessionDataV3.json";

// The child: loads what is there (exit code 3 when a file exists but nothing loads), then saves an
// increasing counter through the normal save path for ever, writing each counter to stdout once its save
// is on disk.
int RunSaveLoop(const std::string& folder);

} // namespace CrashTests
