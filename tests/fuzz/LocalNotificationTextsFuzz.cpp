// The local-notification texts answer: whatever the body, the read gives a list or nothing, and every text
// of a list can be filled with an argument ("{0}" replaced literally, other braces kept).
#include "Core/Managers/Notification/NotificationService/LocalNotificationsService.h"
#include "FuzzCheck.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using VIDazedize::Managers::Notification::LocalNotificationsService;
    const std::string body(reinterpret_cast<const char*>(data), size);
    try {
        const auto texts = LocalNotificationsService::ParseTexts(body);
        if (!texts) {
            return 0;
        }
        for (const auto& text : *texts) {
            const auto title = LocalNotificationsService::FormatText(text.Title, "Gold {1} {0}");
            FuzzSupport::Check(text.Title.find("{0}") != std::string::npos || title == text.Title,
                               "a title without the placeholder changed");
            (void)LocalNotificationsService::FormatText(text.Text, "");
        }
    } catch (...) {
        FuzzSupport::FailUnexpected("reading the local-notification texts");
    }
    return 0;
}
