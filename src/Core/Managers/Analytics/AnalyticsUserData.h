#pragma once

#include "Platform/Json/JsonSerializer.h"
#include "Platform/Runtime/Object.h"

#include <optional>
#include <string>

namespace VIDazedize::Managers::Analytics {

// The analytics user record: kept by the manager (one object for every event, never copied per event) and
// stored on the backend as JSON with these keys in this order. Country and City are never filled here.
class AnalyticsUserData : public Platform::Object {
public:
    std::string _id;
    std::string Device;
    std::optional<std::string> Country;
    std::optional<std::string> City;
    std::string AppVersion;
    std::string ConnectionType;

    JSON_FIELDS(AnalyticsUserData, _id, Device, Country, City, AppVersion, ConnectionType)
};

} // namespace VIDazedize::Managers::Analytics
