#pragma once

#include <nlohmann/json_fwd.hpp>

namespace Platform {
class DateTime;
} // namespace Platform

namespace Platform::Backend {

// The stand-in's fixtures write dates relative to the moment they are served: every string "now+26h" or
// "now-2h" anywhere in the tree becomes that instant in ISO 8601 ("O"); every other value stays.
void ResolveRelativeDates(nlohmann::json& node, const DateTime& now);

} // namespace Platform::Backend
