#pragma once

#include "Platform/Runtime/Color.h"
#include "Platform/Runtime/Delegate.h"
#include "Platform/Runtime/Event.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Runtime/NumberParse.h"
#include "Platform/Tasks/CancellationToken.h"
#include "Platform/Tasks/Task.h"

#include <algorithm>
#include <charconv>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>
#include <version>

#if defined(__cpp_lib_source_location)
#include <source_location>
#endif

namespace Platform {
class SceneObject;
class Transform;
} // namespace Platform

namespace VIDazedize::Utils {

// A code location filled in by the compiler where a default argument asks for it. Built on
// std::source_location where the standard library has it: its function is the full signature, so the type
// can be told. Otherwise (clang 14 over libstdc++, whose <source_location> needs a builtin clang 14 lacks)
// from the compiler's location builtins, which give the function's bare name.
class CallerLocation {
public:
#if defined(__cpp_lib_source_location)
    // True when function_name() is the full signature (scope included).
    static constexpr bool HasSignature = true;
    static constexpr CallerLocation
    current(std::source_location where = std::source_location::current()) noexcept {
        return CallerLocation(where.file_name(), where.function_name(), where.line());
    }
#else
    static constexpr bool HasSignature = false;
    static constexpr CallerLocation current(const char* file = __builtin_FILE(),
                                            const char* function = __builtin_FUNCTION(),
                                            unsigned line = __builtin_LINE()) noexcept {
        return CallerLocation(file, function, line);
    }
#endif

    constexpr CallerLocation() noexcept = default;

    constexpr const char* file_name() const noexcept {
        return _file;
    }
    constexpr const char* function_name() const noexcept {
        return _function;
    }
    constexpr std::uint_least32_t line() const noexcept {
        return _line;
    }

private:
    constexpr CallerLocation(const char* file, const char* function, std::uint_least32_t line) noexcept
        : _file(file), _function(function), _line(line) {}

    const char* _file = "";
    const char* _function = "";
    std::uint_least32_t _line = 0;
};

namespace Detail {

// The callback kinds the safe dispatch takes: a multicast event, one delegate, one std::function.
template <class Action>
struct ActionTraits {
    static constexpr bool IsAction = false;
};
template <class... A>
struct ActionTraits<Platform::Event<A...>> {
    static constexpr bool IsAction = true;
    static constexpr bool IsMulticast = true;
    using Args = std::tuple<A...>;
};
template <class... A>
struct ActionTraits<Platform::Delegate<void(A...)>> {
    static constexpr bool IsAction = true;
    static constexpr bool IsMulticast = false;
    using Args = std::tuple<A...>;
};
template <class... A>
struct ActionTraits<std::function<void(A...)>> {
    static constexpr bool IsAction = true;
    static constexpr bool IsMulticast = false;
    using Args = std::tuple<A...>;
};

template <class Action, std::size_t N>
concept ActionOfArity =
    ActionTraits<Action>::IsAction && std::tuple_size_v<typename ActionTraits<Action>::Args>
== N;

template <class Action, std::size_t I>
using ActionArg = std::tuple_element_t<I, typename ActionTraits<Action>::Args>;

// A 32-bit colour: four byte channels r, g, b, a.
template <class C>
concept ByteColour = requires(const C& c) {
    requires std::same_as<std::remove_cvref_t<decltype(c.r)>, std::uint8_t>;
    requires std::same_as<std::remove_cvref_t<decltype(c.g)>, std::uint8_t>;
    requires std::same_as<std::remove_cvref_t<decltype(c.b)>, std::uint8_t>;
    requires std::same_as<std::remove_cvref_t<decltype(c.a)>, std::uint8_t>;
};

// Member names of an enumeration, read from the compiler's text for a template instantiated on each
// value in a window around zero (the values enumerations of this code base use).
template <auto V>
constexpr std::string_view EnumValueSignature() {
    return __PRETTY_FUNCTION__;
}

// The member name in a signature such as "... [with auto V = Ns::Fruit::Apple; ...]", or empty when the
// value names no member ("(Ns::Fruit)7").
constexpr std::string_view EnumMemberName(std::string_view signature) {
    constexpr std::string_view marker = "V = ";
    auto start = signature.find(marker);
    if (start == std::string_view::npos) {
        return {};
    }
    start += marker.size();
    auto end = signature.find_first_of(";]", start);
    auto text = signature.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (text.empty() || text.front() == '(' || text.front() == '-' ||
        (text.front() >= '0' && text.front() <= '9')) {
        return {};
    }
    auto lastScope = text.rfind("::");
    return lastScope == std::string_view::npos ? text : text.substr(lastScope + 2);
}

template <class E>
struct EnumScanWindow {
    using Underlying = std::underlying_type_t<E>;
    static constexpr long long Low = std::max<long long>(-128, std::numeric_limits<Underlying>::min());
    static constexpr long long High = std::min<long long>(255, std::numeric_limits<Underlying>::max());
};

template <class E, long long... I>
std::vector<std::pair<std::string_view, E>> EnumMembers(std::integer_sequence<long long, I...>) {
    constexpr long long low = EnumScanWindow<E>::Low;
    // An array rather than a fold over the comma operator: clang nests a fold one level per value and
    // stops at 256.
    constexpr std::string_view names[] = {EnumMemberName(EnumValueSignature<static_cast<E>(low + I)>())...};
    std::vector<std::pair<std::string_view, E>> members;
    for (std::size_t i = 0; i < sizeof...(I); ++i) {
        if (!names[i].empty()) {
            members.emplace_back(names[i], static_cast<E>(low + static_cast<long long>(i)));
        }
    }
    return members;
}

template <class E>
const std::vector<std::pair<std::string_view, E>>& EnumMemberTable() {
    static const auto table = EnumMembers<E>(
        std::make_integer_sequence<long long, EnumScanWindow<E>::High - EnumScanWindow<E>::Low + 1>{});
    return table;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) noexcept;
std::string_view TrimWhitespace(std::string_view text) noexcept;

} // namespace Detail

// Helpers shared by several subsystems; no state.
class GeneralUtils {
public:
    // ---- safe dispatch
    // Calls every subscriber of the action separately with the values, in subscription order. A
    // subscriber's error is logged and the next one still runs; nothing reaches the caller. An absent
    // action (an event without subscribers, an empty delegate or function) logs an error and does nothing.
    // The caller's location is filled in by the compiler; it names the dispatching code in the log line.
    template <Detail::ActionOfArity<0> Action>
    static void InvokeSafely(const Action& action, CallerLocation caller = CallerLocation::current()) {
        Dispatch(action, caller);
    }
    template <Detail::ActionOfArity<1> Action>
    static void InvokeSafely(const Action& action, Detail::ActionArg<Action, 0> value1,
                             CallerLocation caller = CallerLocation::current()) {
        Dispatch(action, caller, value1);
    }
    template <Detail::ActionOfArity<2> Action>
    static void InvokeSafely(const Action& action, Detail::ActionArg<Action, 0> value1,
                             Detail::ActionArg<Action, 1> value2,
                             CallerLocation caller = CallerLocation::current()) {
        Dispatch(action, caller, value1, value2);
    }
    template <Detail::ActionOfArity<3> Action>
    static void InvokeSafely(const Action& action, Detail::ActionArg<Action, 0> value1,
                             Detail::ActionArg<Action, 1> value2, Detail::ActionArg<Action, 2> value3,
                             CallerLocation caller = CallerLocation::current()) {
        Dispatch(action, caller, value1, value2, value3);
    }

    // "Type:Method:Line" of a code location (the type dotted, "N/A" for a free function or when the
    // location knows only the function's bare name); empty when the location carries no function.
    static std::string LocationText(const CallerLocation& location);

    // ---- colours
    // True when the four byte channels of two 32-bit colours are equal.
    template <Detail::ByteColour TColor32>
    static bool IsEqual(const TColor32& first, const TColor32& second) {
        return first.r == second.r && first.g == second.g && first.b == second.b && first.a == second.a;
    }

    // An HTML hex colour ("#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA"; the "#" is added when missing). Throws
    // ArgumentException "Invalid hex color code: " + the text as tried.
    static Platform::Color ToColor(std::string_view hex);

    // ---- sorting layers
    // The position of the layer with that id in the renderer's list; 0 when no layer has it.
    static int GetSortingLayerIndexById(int layerId);
    // The id of the layer at a position; std::out_of_range outside the list.
    static int GetSortingLayerIdByIndex(int index);
    // The name of the layer with that id; the first layer's name when no layer has it.
    static std::string GetSortingLayerNameById(int layerId);

    // ---- text
    // The text without the suffix when it ends with it, else the text unchanged.
    static std::string RemoveFromEnd(std::string_view text, std::string_view suffix);
    // The text without the prefix when it starts with it, else unchanged. An empty text or prefix logs
    // "missing or null string in RemoveFromStart" and gives the empty text.
    static std::string RemoveFromStart(std::string_view text, std::string_view prefix);

    // ---- templates
    // Loads the template at the address and instantiates it under the parent (a root when null). Completes
    // with the instance, or with null when the load fails (logged), when the token was cancelled by the
    // time the load completed (not logged), or when any step fails (logged). The task never fails.
    static Platform::Task<std::shared_ptr<Platform::SceneObject>>
    LoadAndInstantiateTemplateAsync(std::string address, Platform::Transform* parent,
                                    Platform::CancellationToken cancellationToken);
    static Platform::Task<std::shared_ptr<Platform::SceneObject>>
    LoadAndInstantiateTemplateAsyncGlobal(std::string address, Platform::Transform* parent);

    // ---- choice
    // An index chosen with probability proportional to its weight from a draw of 0..99 of a new
    // generator; -1 when no index qualifies (every weight 0, an empty list).
    static int GetWeightedRandomIndex(const std::vector<int>& weights);
    // The same for a given draw (0..99): the first index whose running share exceeds draw / 100.
    static int GetWeightedRandomIndex(const std::vector<int>& weights, int draw);
    // The same for a drawn share r in [0, 1): the running shares weight / sum are added in single precision,
    // as the server's roll does, over a sum taken in 64 bits (server weights may add past an int).
    static int GetWeightedIndexAtShare(const std::vector<int>& weights, float r);

    // ---- enumerations
    // The member of T named by the text, ignoring case, or the value of a decimal integer text; the
    // fallback for an empty text and for text that names nothing.
    template <class T>
    requires std::is_enum_v<T>
    static T ToEnum(std::string_view text, T fallback) {
        auto trimmed = Detail::TrimWhitespace(text);
        if (trimmed.empty()) {
            return fallback;
        }
        for (const auto& [name, value] : Detail::EnumMemberTable<T>()) {
            if (Detail::EqualsIgnoreCase(name, trimmed)) {
                return value;
            }
        }
        std::underlying_type_t<T> number{};
        if (Platform::Text::ParseNumber(trimmed, number, Platform::Text::WhiteSpace) ==
            Platform::Text::NumberParse::Ok) {
            return static_cast<T>(number);
        }
        return fallback;
    }

    // ---- dictionaries
    // Removes the entries whose (key, value) pair satisfies the predicate; the keys are collected first,
    // so the dictionary is not changed while it is walked.
    template <class Dictionary, class Predicate>
    static void RemoveWhere(Dictionary& dictionary, Predicate predicate) {
        std::vector<typename Dictionary::key_type> keys;
        for (const auto& entry : dictionary) {
            if (predicate(entry)) {
                keys.push_back(entry.first);
            }
        }
        for (const auto& key : keys) {
            dictionary.erase(key);
        }
    }

private:
    template <class Action, class... V>
    static void Dispatch(const Action& action, const CallerLocation& caller, V&... values) {
        try {
            if constexpr (Detail::ActionTraits<Action>::IsMulticast) {
                auto invocationList = action.GetInvocationList();
                if (invocationList.empty()) {
                    LogNullAction();
                    return;
                }
                for (const auto& callback : invocationList) {
                    CallOne(callback, caller, values...);
                }
            } else {
                if (!action) {
                    LogNullAction();
                    return;
                }
                CallOne(action, caller, values...);
            }
        } catch (...) {
            LogDispatchFailure(std::current_exception());
        }
    }

    template <class Callback, class... V>
    static void CallOne(const Callback& callback, const CallerLocation& caller, V&... values) {
        if constexpr (requires { callback.IsOwnerFreed(); }) {
            // Same rule as a plain raise: a subscriber whose owner is gone is not called.
            if (callback.IsOwnerFreed()) {
                return;
            }
        }
        try {
            callback(values...);
        } catch (...) {
            LogCallbackFailure(std::current_exception(), caller);
        }
    }

    static void LogNullAction();
    static void LogCallbackFailure(const std::exception_ptr& error, const CallerLocation& caller);
    static void LogDispatchFailure(const std::exception_ptr& error);
};

} // namespace VIDazedize::Utils
