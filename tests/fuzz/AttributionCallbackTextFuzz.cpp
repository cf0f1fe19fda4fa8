// The attribution SDK's callback texts: whatever the text, the conversion-data and response reads give a
// map or a FormatException, and a deep-link result reads into a status and text parameters.
#include "Core/Managers/Analytics/AnalyticsService/AppsFlyerService.h"
#include "FuzzCheck.h"
#include "Platform/Runtime/ArithmeticExceptions.h"
#include "Platform/Sdk/AttributionSdk.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using VIDazedize::Managers::Analytics::AppsFlyerService;
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        (void)Platform::AttributionSdk::ParseCallbackText(text);
    } catch (const Platform::FormatException&) {
        // Not an object: the callback logs it.
    } catch (...) {
        FuzzSupport::FailUnexpected("reading a callback text");
    }
    try {
        const auto result = AppsFlyerService::ParseDeepLinkResult(text);
        const auto parameters = AppsFlyerService::DeepLinkParameters(result);
        FuzzSupport::Check(parameters.size() == result.DeepLink.size(), "a deep-link parameter was lost");
    } catch (const Platform::FormatException&) {
    } catch (...) {
        FuzzSupport::FailUnexpected("reading a deep-link result");
    }
    try {
        (void)AppsFlyerService::ParseRevenue(text);
    } catch (const Platform::FormatException&) {
    } catch (...) {
        FuzzSupport::FailUnexpected("reading a revenue text");
    }
    return 0;
}
