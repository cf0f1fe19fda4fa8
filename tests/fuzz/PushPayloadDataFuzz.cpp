// A push's data as the push SDK hands it over (a JSON object of values): whatever the text, reading it gives
// a map or a standard exception, and the payload the manager receives keeps every entry.
#include "Core/Managers/Notification/NotificationService/OneSignalNotificationService.h"
#include "FuzzCheck.h"
#include "Platform/Json/JsonSerializer.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <map>
#include <optional>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using VIDazedize::Managers::Notification::OneSignalNotificationService;
    const std::string body(reinterpret_cast<const char*>(data), size);
    try {
        Platform::PushNotificationData push;
        push.NotificationId = "n-1";
        push.AdditionalData =
            Platform::JsonSerializer::Deserialize<std::optional<std::map<std::string, Platform::Value>>>(
                body);
        const auto notification = OneSignalNotificationService::FromPush(push);
        FuzzSupport::Check(notification->Payload.AdditionalData.has_value() ==
                                   push.AdditionalData.has_value() &&
                               (!push.AdditionalData ||
                                notification->Payload.AdditionalData->size() == push.AdditionalData->size()),
                           "the payload lost data entries");
    } catch (const std::exception&) {
        // Not an object of values: the SDK hands no such data over.
    } catch (...) {
        FuzzSupport::FailUnexpected("reading a push's data");
    }
    return 0;
}
