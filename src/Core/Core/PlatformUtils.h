#pragma once

#include "Platform/Scene/Component.h"

#include <cstdint>

namespace VIDazedize::Core {

struct PlatformEnums {
    enum class Platform : std::int32_t { None = -1, Both = 0, Android = 1, iOS = 2 };
};

// The platform the build is made for. As a scene component it does nothing.
class PlatformUtils : public ::Platform::Component {
public:
    // Android: the iOS paths of this system compile and do nothing.
    static constexpr PlatformEnums::Platform CurrentPlatform() noexcept {
        return PlatformEnums::Platform::Android;
    }
};

} // namespace VIDazedize::Core
