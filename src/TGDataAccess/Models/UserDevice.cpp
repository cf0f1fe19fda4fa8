/*
 * Makes the random token for new user profiles and supplies the JSON definitions for the device
 * records.
 */
#include "TGDataAccess/Models/UserDevice.h"

#include "Platform/Runtime/Guid.h"

namespace TGDataAccess::Models {

// The token is the text form of a new GUID, so two calls give different values.
std::string UserProfile::NewInternalToken() {
    return ::Platform::Guid::NewGuid().ToString();
}

} // namespace TGDataAccess::Models

namespace TGDataAccess::Models {

JSON_DEFINE(PlayFabEnvironment)
JSON_DEFINE(PlayerLocation)
JSON_DEFINE(DeviceInfo)
JSON_DEFINE(PlayFabDeviceInfo)
JSON_DEFINE(UserProfile)
JSON_DEFINE(UserDevice)
JSON_DEFINE_COPIES(UserDevice)
JSON_DEFINE(UserGameSuspicion)
JSON_DEFINE(GeoData)

} // namespace TGDataAccess::Models
