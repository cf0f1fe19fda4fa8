#pragma once

#include <cstdint>

namespace VIDazedize::Managers::DeviceRange {

// The device's performance tier, decided from its memory.
enum class DeviceRange : std::int32_t { Low = 0, Medium = 1, High = 2 };

} // namespace VIDazedize::Managers::DeviceRange
