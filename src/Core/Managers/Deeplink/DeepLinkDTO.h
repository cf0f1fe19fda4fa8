#pragma once

#include "Platform/Runtime/Object.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace VIDazedize::Managers::DeepLink {

// One parameter of a link's query; Value is absent for a name written without "=".
struct DeepLinkParameter {
    std::string Name;
    std::optional<std::string> Value;

    bool operator==(const DeepLinkParameter&) const = default;
};

// A link's parameters in the order the link gives them; no name appears twice.
using DeepLinkParameters = std::vector<DeepLinkParameter>;

// The result of parsing one link: the action's name and its parameters, both empty when no action
// matched.
class DeepLinkDTO : public Platform::Object {
public:
    std::string id;
    std::optional<DeepLinkParameters> parameters;

    // The parameter of that name (exact case), or null.
    const DeepLinkParameter* Find(std::string_view name) const {
        if (!parameters) {
            return nullptr;
        }
        for (const auto& parameter : *parameters) {
            if (parameter.Name == name) {
                return &parameter;
            }
        }
        return nullptr;
    }
};

} // namespace VIDazedize::Managers::DeepLink
