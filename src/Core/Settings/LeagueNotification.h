#pragma once

#include "Platform/Json/JsonSerializer.h"

#include <string>

namespace VIDazedize::Settings {

// One league reminder: the day (1 Monday to 7 Sunday, 8 the next Monday) and the local notification's key.
struct LeagueNotification {
    int Day = 0;
    std::string Key;

    JSON_FIELDS(LeagueNotification, Day, Key)
};

} // namespace VIDazedize::Settings
