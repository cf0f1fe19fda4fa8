/*
 * Walks a JSON tree depth-first and rewrites matching strings in place. One call measures them all
 * from the same now, so the distances between them hold.
 */
#include "Platform/Backend/RelativeDates.h"

#include "Platform/Runtime/DateTime.h"

#include <charconv>
#include <nlohmann/json.hpp>
#include <string>

namespace Platform::Backend {

void ResolveRelativeDates(nlohmann::json& node, const DateTime& now) {
    if (node.is_object() || node.is_array()) {
        for (auto& child : node) {
            ResolveRelativeDates(child, now);
        }
        return;
    }
    if (!node.is_string()) {
        return;
    }
    const auto& text = node.get_ref<const std::string&>();
    if (text.size() < 6 || text.compare(0, 3, "now") != 0 || text.back() != 'h' ||
        (text[3] != '+' && text[3] != '-')) {
        return;
    }
    int hours = 0;
    const auto [end, error] = std::from_chars(text.data() + 4, text.data() + text.size() - 1, hours);
    // The number must reach up to the final h: "now-2h" parses 2 and the sign makes it -2, while
    // "now+2xh" stays as it is.
    if (error != std::errc() || end != text.data() + text.size() - 1) {
        return;
    }
    node = now.AddHours(text[3] == '-' ? -hours : hours).ToString("O");
}

} // namespace Platform::Backend
