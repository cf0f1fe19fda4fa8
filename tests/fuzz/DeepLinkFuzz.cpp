// A deep link, parsed and then opened while the game runs: whatever the text, the parse gives an action with
// at most the allowed parameters, none named twice, or nothing, or a refusal; an over-long link or one with a
// control character is always refused; opening it never raises, logs no value of it, and injects at most
// one CRM item, as a JSON array of one element.
#include "Core/Managers/Deeplink/DeepLinkManager.h"
#include "DeepLinkFuzzManager.h"
#include "FuzzCheck.h"
#include "Platform/Json/JsonValue.h"

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace {

using FuzzSupport::Check;
using VIDazedize::Managers::DeepLink::DeepLinkActions;
using VIDazedize::Managers::DeepLink::DeepLinkManager;
using Outcome = DeepLinkManager::ParseResult::Outcome;

const DeepLinkManager::MatchTable kTable = {{DeepLinkActions::AppsFlyer, "af"},
                                            {DeepLinkActions::TestStartingTheme, "TestStartingTheme"},
                                            {DeepLinkActions::OneSignalDeepLink, "osdl"}};

bool HasControl(const std::string& text) {
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            return true;
        }
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string link(reinterpret_cast<const char*>(data), size);
    auto& fuzz = FuzzSupport::DeepLinkFuzzManager::Instance();

    DeepLinkManager::ParseResult result;
    try {
        result = DeepLinkManager::ParseDeepLink(link, kTable);
    } catch (...) {
        FuzzSupport::FailUnexpected("parsing the link");
    }
    if (link.size() > DeepLinkManager::MaxLinkLength || HasControl(link)) {
        Check(result.outcome == Outcome::Refused,
              "an over-long link or one with a control character was taken");
    }
    Check(result.dto != nullptr, "the parse gave no DTO");
    if (result.outcome == Outcome::Parsed) {
        Check(result.dto->parameters.has_value(), "a parsed link without parameters");
        Check(result.dto->parameters->size() <= DeepLinkManager::MaxParameters, "too many parameters taken");
        std::set<std::string> names;
        for (const auto& parameter : *result.dto->parameters) {
            Check(names.insert(parameter.Name).second, "a parameter named twice was taken");
        }
    } else {
        Check(!result.dto->parameters.has_value() && result.dto->id.empty(), "an unparsed link has a DTO");
    }

    fuzz.injected.clear();
    const std::string logged = FuzzSupport::LoggedWhile([&] {
        fuzz.links->OpenLink(link);
        FuzzSupport::Loop().RunFrames(1);
    });
    if (result.outcome == Outcome::Parsed) {
        std::vector<std::string> names;
        for (const auto& parameter : *result.dto->parameters) {
            names.push_back(parameter.Name);
        }
        for (const auto& parameter : *result.dto->parameters) {
            if (parameter.Value) {
                Check(!FuzzSupport::LogShowsValue(logged, *parameter.Value, link, names),
                      "a value of the link reached the log");
            }
        }
    }
    Check(fuzz.injected.size() <= 1, "one link injected more than one item");
    for (const auto& text : fuzz.injected) {
        Platform::JsonValue array;
        try {
            array = Platform::JsonValue::Parse(text);
        } catch (...) {
            FuzzSupport::FailUnexpected("reading the injected item");
        }
        Check(array.IsArray() && array.Size() == 1, "the injection is not an array of one item");
    }
    return 0;
}
