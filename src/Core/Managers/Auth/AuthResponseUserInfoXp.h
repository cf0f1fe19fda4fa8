#pragma once

#include "Platform/Json/JsonSerializer.h"
#include "Platform/Runtime/Decimal.h"
#include "Platform/Runtime/Object.h"

#include <cstdint>

namespace VIDazedize::Managers::Authentication {

// The player's experience as the backend's profile carries it.
class AuthResponseUserInfoXp : public Platform::Object {
public:
    AuthResponseUserInfoXp() = default;
    // A copy of the other's five fields.
    AuthResponseUserInfoXp(const AuthResponseUserInfoXp& other) : Platform::Object() { CopyObject(other); }
    AuthResponseUserInfoXp& operator=(const AuthResponseUserInfoXp& other) {
        CopyObject(other);
        return *this;
    }

    int ExperienceLevel = 0;
    Platform::Decimal XPLevelPercentage;
    std::int64_t ExperiencePoints = 0;
    Platform::Decimal nextLevelPercentage;
    std::int64_t nextLevelPoints = 0;

    void CopyObject(const AuthResponseUserInfoXp& other) {
        ExperienceLevel = other.ExperienceLevel;
        XPLevelPercentage = other.XPLevelPercentage;
        ExperiencePoints = other.ExperiencePoints;
        nextLevelPercentage = other.nextLevelPercentage;
        nextLevelPoints = other.nextLevelPoints;
    }

    JSON_FIELDS(AuthResponseUserInfoXp, ExperienceLevel, XPLevelPercentage, ExperiencePoints,
                nextLevelPercentage, nextLevelPoints)
};

} // namespace VIDazedize::Managers::Authentication
