#pragma once

#include <map>
#include <optional>
#include <string>

namespace VIDazedize::Managers::Analytics {

// The attribution SDK's deep-link parameters as text, as the analytics manager hands them on: a value the
// SDK gave as null stays null.
using NativeDeepLinkParameters = std::map<std::string, std::optional<std::string>>;

} // namespace VIDazedize::Managers::Analytics
