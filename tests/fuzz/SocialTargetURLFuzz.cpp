// The social SDK's deferred target URL, parsed and then handed to the deep-link manager: whatever the text,
// the parse gives at most the allowed name and value pairs, none holding a ",", or refuses the text;
// handling it never raises and logs no value of it.
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Deeplink/DeepLinkManager.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "DeepLinkFuzzManager.h"
#include "FuzzCheck.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace {

using FuzzSupport::Check;
using VIDazedize::Managers::DeepLink::DeepLinkFormatException;
using VIDazedize::Managers::DeepLink::DeepLinkManager;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string url(reinterpret_cast<const char*>(data), size);
    FuzzSupport::DeepLinkFuzzManager::Instance();

    std::map<std::string, std::string> parameters;
    bool refused = false;
    try {
        parameters = DeepLinkManager::ParseTargetURLParameters(url);
    } catch (const DeepLinkFormatException&) {
        refused = true;
    } catch (...) {
        FuzzSupport::FailUnexpected("parsing the target URL");
    }
    if (url.size() > DeepLinkManager::MaxLinkLength) {
        Check(refused, "an over-long target URL was taken");
    }
    Check(parameters.size() <= DeepLinkManager::MaxParameters, "too many pairs taken");
    for (const auto& [name, value] : parameters) {
        Check(name.find(',') == std::string::npos && value.find(',') == std::string::npos,
              "a pair runs over a separator");
        Check(name.find('=') == std::string::npos && value.find('=') == std::string::npos,
              "a pair holds a second \"=\"");
    }

    const std::string logged = FuzzSupport::LoggedWhile([&] {
        try {
            VIDazedize::Managers::EventManager::Instance().Trigger(
                VIDazedize::Events::CoreEvents::DeepLink::Trigger_FBTargetURL, url);
        } catch (...) {
            FuzzSupport::FailUnexpected("handling the target URL");
        }
    });
    std::vector<std::string> names;
    for (const auto& pair : parameters) {
        names.push_back(pair.first);
    }
    for (const auto& [name, value] : parameters) {
        // The target URL's own separator: a "&" inside a value is part of it.
        Check(!FuzzSupport::LogShowsValue(logged, value, url, names, ","),
              "a value of the target URL reached the log");
    }
    return 0;
}
