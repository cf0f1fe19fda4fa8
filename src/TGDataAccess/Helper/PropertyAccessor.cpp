/*
 * Walks a JSON tree one path step at a time, with a pointer that moves from the root to the named
 * property. At a "[Path=Value]" step GetValue calls itself twice over: on each element in turn to
 * read the filter's path, then on the first match to read the rest. Matches compares through
 * TextOf first and as numbers second. Failures come back as an empty optional, not as an
 * exception.
 */
#include "TGDataAccess/Helper/PropertyAccessor.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace TGDataAccess::Helper {

namespace {

// A list whose elements are objects, texts or nothing: a list of numbers or flags takes no filter.
bool IsSequenceOfObjects(const ::Platform::JsonValue& value) {
    // Without this check Elements() would be called on a value that is no list.
    if (!value.IsArray()) {
        return false;
    }
    // One number or flag disqualifies the whole list. An empty list passes, so a filter on it
    // finds nothing instead of returning the list.
    return std::none_of(value.Elements().begin(), value.Elements().end(),
                        [](const ::Platform::JsonValue& e) { return e.IsNumber() || e.IsBoolean(); });
}

// Strips whole runs of single quotes at both ends, so ''Bob' also gives Bob. Quotes inside the
// text stay. The result is a view into the caller's text.
std::string_view TrimQuotes(std::string_view text) {
    while (!text.empty() && text.front() == '\'') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == '\'') {
        text.remove_suffix(1);
    }
    return text;
}

// The filter's value against an element's: the same text, or for a number the same number (1 is 1.0).
bool Matches(const ::Platform::JsonValue& value, std::string_view wanted) {
    if (PropertyAccessor::TextOf(value) == wanted) {
        return true;
    }
    // Text such as "1" against a stored 1.0 gets past this point; a non-number has had its one
    // chance above.
    if (!value.IsNumber() || wanted.empty()) {
        return false;
    }
    double number = 0;
    const auto [end, error] = std::from_chars(wanted.data(), wanted.data() + wanted.size(), number);
    // The parse must use up the whole text: "1x" stops at the x and does not match, though its
    // start reads as 1.
    return error == std::errc() && end == wanted.data() + wanted.size() && number == value.AsDouble();
}

} // namespace

std::string PropertyAccessor::TextOf(const ::Platform::JsonValue& value) {
    if (value.IsString()) {
        return value.AsString();
    }
    if (value.IsBoolean()) {
        return value.AsBool() ? "True" : "False";
    }
    if (value.IsNumber()) {
        return value.NumberText();
    }
    // Objects, lists and null compare as their dumped JSON. A null reached through GetValue does
    // not get this far, since GetValue reports it as nothing.
    return value.Dump();
}

std::optional<::Platform::JsonValue> PropertyAccessor::GetValue(const ::Platform::JsonValue& root,
                                                                std::string_view path) {
    const ::Platform::JsonValue* target = &root;
    while (!target->IsNull() && !path.empty()) {
        // The nearer of "." and "[" ends the name, so a dot inside a filter does not split it.
        // "Users[Un='Bob'].A" gives the name "Users" and the rest "[Un='Bob'].A".
        const auto cut = path.find_first_of(".[");
        const auto name = path.substr(0, cut);
        const auto rest = cut == std::string_view::npos ? std::string_view() : path.substr(cut);
        const auto* property = target->IsObject() ? target->FindExact(name) : nullptr;
        if (!property) {
            return std::nullopt;
        }
        target = property;
        // Leaves path non-empty on purpose: the check after the loop takes an empty path to mean
        // that no property was named.
        if (rest.empty()) {
            break;
        }
        if (rest.front() == '[' && IsSequenceOfObjects(*target)) {
            const auto close = rest.find(']');
            if (close == std::string_view::npos) {
                return std::nullopt;
            }
            const auto filter = rest.substr(1, close - 1);
            const auto equals = filter.find('=');
            // A second "=" is refused, so a filter value cannot contain one.
            if (equals == std::string_view::npos || filter.find('=', equals + 1) != std::string_view::npos) {
                return std::nullopt;
            }
            const auto filterPath = filter.substr(0, equals);
            const auto wanted = TrimQuotes(filter.substr(equals + 1));
            for (const auto& element : target->Elements()) {
                auto value = GetValue(element, filterPath);
                if (value && Matches(*value, wanted)) {
                    // Skips "]" and the one character after it: in "[Un='Bob'].A" close is 9, so
                    // reading resumes at 11 with "A". The min keeps the start within the text.
                    if (close + 1 < rest.size()) {
                        // The first match decides. If it lacks the remaining path the answer is
                        // nothing, and later matching elements are not tried.
                        return GetValue(element, rest.substr(std::min(close + 2, rest.size())));
                    }
                    return element;
                }
            }
            return std::nullopt;
        }
        // A "[" after something that takes no filter ends the walk here, and the property itself
        // is returned whole with the filter ignored.
        if (rest.front() != '.') {
            break;
        }
        path = rest.substr(1);
    }
    // Catches an empty path, a path ending in "." such as "A.", and a property whose value is JSON
    // null.
    if (target->IsNull() || path.empty()) {
        return std::nullopt;
    }
    return *target;
}

} // namespace TGDataAccess::Helper
