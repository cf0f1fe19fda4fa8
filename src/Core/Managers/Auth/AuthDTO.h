#pragma once

#include "Platform/Json/JsonSerializer.h"

#include <optional>
#include <string>

namespace VIDazedize::Managers::Authentication {

// The body of the backend authentication call: the login service's session ticket (a secret) and who
// the player is there and here.
struct AuthDTO {
    std::optional<std::string> PlayfabToken;
    std::optional<std::string> DeviceId;
    // The remembered backend id; null on a first login.
    std::optional<std::string> UserId;
    std::optional<std::string> PlayfabId;
    std::optional<std::string> AppVersion;

    JSON_FIELDS(AuthDTO, PlayfabToken, DeviceId, UserId, PlayfabId, AppVersion)
};

} // namespace VIDazedize::Managers::Authentication
